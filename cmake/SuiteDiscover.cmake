# Run after a test executable is linked: lists its GoogleTest cases and writes the CTest tests that
# run them. Each process costs about a quarter of a CPU second (the loader over the shared
# libraries, the sanitizer runtime, the leak check at its end), more than most suites take: the
# small suites of one executable run together, several in one process (one `--gtest_filter`), so
# that the start-up is paid once for them. A suite that runs long (named in the test costs file)
# stays a test of its own, as does every suite of an executable that asks for it (GROUP=OFF: the
# sessions, which start the real programs). A group is named after the executable and its first
# and last suite; GoogleTest's summary in its output names the cases that failed.
# -DEXE=<executable> -DOUT=<file to write> -DTARGET=<name for messages> -DGROUP=<ON|OFF>
# -DCOSTS=<file of the tests known to be long: a name first on each line>
cmake_policy(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET}: listing its tests failed (${result}):\n${errors}")
endif()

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

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot; cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      set(suite "")
      continue()
    endif()
    list(APPEND suites "${suite}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    set(cases_${key} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    math(EXPR cases_${key} "${cases_${key}} + 1")
  endif()
endforeach()
list(LENGTH suites count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TARGET}: no test suites listed")
endif()

set(content "")
set(members "")
set(member_cases 0)
macro(suite_discover_flush)
  list(LENGTH members member_count)
  if(member_count EQUAL 1)
    set(name "${members}")
  elseif(member_count GREATER 1)
    list(GET members 0 first)
    list(GET members -1 last)
    set(name "${TARGET}:${first}..${last}")
  endif()
  if(member_count GREATER 0)
    list(TRANSFORM members APPEND ".*")
    list(JOIN members ":" filter)
    string(APPEND content
      "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
  set(members "")
  set(member_cases 0)
endmacro()
foreach(suite IN LISTS suites)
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
file(WRITE "${OUT}.new" "${content}")
file(RENAME "${OUT}.new" "${OUT}")
