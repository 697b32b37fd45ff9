# Run after a test executable is linked: lists its GoogleTest cases and writes the CTest tests that
# run them. Each process costs about a quarter of a CPU second (the loader over the shared
# libraries, the sanitizer runtime, the leak check at its end), more than most suites take: the
# small suites of one executable run together, several in one process (one `--gtest_filter`), so
# that the start-up is paid once for them. A suite that runs long (named in the test costs file)
# stays a test of its own, as does every suite of an executable that asks for it (GROUP=OFF: the
# sessions, which start the real programs). A group is named after the test target and its first
# and last suite; GoogleTest's summary in its output names the cases that failed.
# A program may hold the tests of several targets (suite_add_tests(... IN <program>)): the members
# file names the target of each source, and each suite goes to the target whose source defines it,
# into that target's file of tests, named and grouped as in a program of its own.
# -DEXE=<executable> -DMEMBERS=<file of lines "<target>|<its file of tests>|<source>">
# -DGROUP=<ON|OFF> -DCOSTS=<file of the tests known to be long: a name first on each line>
# -DLAUNCHER=<the command each test starts through (SUITE_TEST_LAUNCHER)>
cmake_policy(VERSION 3.20)
file(STRINGS "${MEMBERS}" member_lines)
set(targets "")
foreach(line IN LISTS member_lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 member)
  list(GET fields 1 out)
  list(GET fields 2 source)
  if(NOT member IN_LIST targets)
    list(APPEND targets "${member}")
    set(out_${member} "${out}")
    set(suites_${member} "")
  endif()
  string(MD5 key "${source}")
  set(owner_${key} "${member}")
endforeach()
list(GET targets 0 program)
list(LENGTH targets target_count)

set(listing_file "${out_${program}}.json")
file(REMOVE "${listing_file}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          "${EXE}" --gtest_list_tests "--gtest_output=json:${listing_file}"
  OUTPUT_QUIET
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT EXISTS "${listing_file}")
  message(FATAL_ERROR "${program}: listing its tests failed (${result}):\n${errors}")
endif()
file(READ "${listing_file}" listing)
file(REMOVE "${listing_file}")

# A group ends when it holds this many suites or cases: small enough that two cores still share
# the run evenly and that no group becomes the long tail of it.
set(group_suites 12)
set(group_cases 60)

set(long_tests "")
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines)
  foreach(line IN LISTS cost_lines)
    if(line MATCHES "^([^ ]+) ")
      list(APPEND long_tests "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

# The target whose source defines a case of a suite (<suite>: the suite's part of the listing).
function(suite_discover_owner suite case out)
  string(JSON file GET "${suite}" testsuite ${case} file)
  cmake_path(NORMAL_PATH file)
  string(MD5 key "${file}")
  if(NOT DEFINED owner_${key})
    message(FATAL_ERROR "${program}: a case of ${name} is in ${file}, which no test names")
  endif()
  set(${out} "${owner_${key}}" PARENT_SCOPE)
endfunction()

string(JSON suite_count LENGTH "${listing}" testsuites)
if(suite_count EQUAL 0)
  message(FATAL_ERROR "${program}: no test suites listed")
endif()
math(EXPR last_suite "${suite_count} - 1")
foreach(index RANGE ${last_suite})
  # Each look-up parses the text it is given: the whole listing once per suite, then the suite's.
  string(JSON suite GET "${listing}" testsuites ${index})
  string(JSON name GET "${suite}" name)
  if(name MATCHES "^DISABLED_")
    continue()
  endif()
  string(JSON cases GET "${suite}" tests)
  set(member "${program}")
  if(target_count GREATER 1)
    # Each suite's cases belong to one target: one name in two targets' sources would move cases
    # from one's tests to the other's.
    math(EXPR last_case "${cases} - 1")
    suite_discover_owner("${suite}" 0 member)
    foreach(case RANGE ${last_case})
      suite_discover_owner("${suite}" ${case} other)
      if(NOT other STREQUAL member)
        message(FATAL_ERROR "${program}: the suite ${name} is in both ${member} and ${other}")
      endif()
    endforeach()
  endif()
  list(APPEND suites_${member} "${name}")
  string(MAKE_C_IDENTIFIER "${name}" key)
  set(cases_${key} ${cases})
endforeach()

macro(suite_discover_flush)
  list(LENGTH members member_count)
  if(member_count EQUAL 1)
    set(name "${members}")
  elseif(member_count GREATER 1)
    list(GET members 0 first)
    list(GET members -1 last)
    set(name "${target}:${first}..${last}")
  endif()
  if(member_count GREATER 0)
    list(TRANSFORM members APPEND ".*")
    list(JOIN members ":" filter)
    string(APPEND content
      "add_test([==[${name}]==] [==[${LAUNCHER}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
  set(members "")
  set(member_cases 0)
endmacro()
foreach(target IN LISTS targets)
  if(NOT suites_${target})
    message(FATAL_ERROR "${target}: no test suites listed in ${program}")
  endif()
  set(content "")
  set(members "")
  set(member_cases 0)
  foreach(suite IN LISTS suites_${target})
    string(MAKE_C_IDENTIFIER "${suite}" key)
    if(NOT GROUP OR suite IN_LIST long_tests)
      suite_discover_flush()
      set(members "${suite}")
      suite_discover_flush()
      continue()
    endif()
    list(APPEND members "${suite}")
    math(EXPR member_cases "${member_cases} + ${cases_${key}}")
    list(LENGTH members member_count)
    if(member_count GREATER_EQUAL group_suites OR member_cases GREATER_EQUAL group_cases)
      suite_discover_flush()
    endif()
  endforeach()
  suite_discover_flush()
  file(WRITE "${out_${target}}.new" "${content}")
  file(RENAME "${out_${target}}.new" "${out_${target}}")
endforeach()
