# Helpers shared by every folder of the suite.

# Every test starts through testsupport/with-own-folders: its temporary folder, home and XDG
# folders are its own, so that no two tests, of one run or of two runs on one machine, share a
# file, a settings file, a socket or a lock. The launcher sets TMPDIR, HOME and XDG_* after
# CTest's ENVIRONMENT: a test does not set them there.
set(SUITE_TEST_LAUNCHER "${PROJECT_SOURCE_DIR}/testsupport/with-own-folders")

# suite_add_test(NAME <name> COMMAND <program or executable target> [arguments...])
# add_test() with the command started through SUITE_TEST_LAUNCHER; every test of the tree is
# added by it, or by suite_add_tests().
function(suite_add_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_COMMAND OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "suite_add_test(NAME <name> COMMAND <command...>)")
  endif()
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program "$<TARGET_FILE:${program}>")
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${SUITE_TEST_LAUNCHER} ${program} ${ARG_COMMAND})
endfunction()

# suite_add_tests(<target> [QT_MAIN | NO_MAIN] [EACH_SUITE_ALONE] [IN <program>]
#                 SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per library, its small test suites run a few together in one CTest
# test (cmake/SuiteDiscover.cmake), each long one alone; EACH_SUITE_ALONE: every suite a test of its
# own (the sessions, whose suites start the real programs). The shared
# test helpers (testsupport/) are at hand. Window and drawing tests run headless on Qt's offscreen
# platform. QT_MAIN: the main creates Qt's application object first. NO_MAIN: the sources bring
# their own main.
# IN <program>: the tests join the test program <program> (another suite_add_tests target, with
# the same main), compiled with its sources in one batch and linked once: tests over the same
# headers and fixtures (the editor's view, its panes, its dialogs) compile in half the time
# together, and each program costs a link and a listing of its tests. <target> keeps its CTest
# tests and their names, and stays a target for what its folder sets on it (definitions,
# dependencies), which the program takes (suite_join_test_programs()). Its sources' file-local
# names may not repeat in the program.
function(suite_add_tests target)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT_MAIN;NO_MAIN;EACH_SUITE_ALONE" "IN" "SOURCES;LIBS" ${ARGN})
  set(main gtest)
  if(ARG_QT_MAIN)
    set(main qt)
  elseif(ARG_NO_MAIN)
    set(main own)
  endif()
  set(sources "")
  foreach(source IN LISTS ARG_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND sources "${source}")
  endforeach()
  set(ARG_SOURCES ${sources})
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  if(ARG_IN)
    if(ARG_EACH_SUITE_ALONE)
      message(FATAL_ERROR "suite_add_tests(${target}): a program of sessions joins no other")
    endif()
    # A target of its own for the folder's settings, compiling nothing: its sources are the
    # program's.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_joined.cpp")
    file(CONFIGURE OUTPUT "${stub}" CONTENT "// ${target} compiles in ${ARG_IN}.\n")
    add_library(${target} OBJECT "${stub}")
    set_source_files_properties("${stub}" PROPERTIES HEADER_FILE_ONLY ON)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    set_target_properties(${target} PROPERTIES SUITE_TEST_SOURCES "${ARG_SOURCES}"
      SUITE_TEST_MAIN ${main} SUITE_TEST_SUITES "${suites}" SUITE_TEST_PROGRAM ${ARG_IN})
    set_property(GLOBAL APPEND PROPERTY SUITE_TEST_MEMBERS_${ARG_IN} ${target})
    set_property(GLOBAL APPEND PROPERTY SUITE_JOINED_TEST_PROGRAMS ${ARG_IN})
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES SUITE_TEST_SOURCES "${ARG_SOURCES}"
    SUITE_TEST_MAIN ${main} SUITE_TEST_SUITES "${suites}" SUITE_TEST_PROGRAM ${target})
  # Test sources are many small files over the same headers: larger batches than the libraries'
  # parse those headers fewer times.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 32)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_FLAGS_DEBUG MATCHES "-gline-tables-only")
    # Where the tree keeps line tables only (ci), the test code keeps none: its batches compile
    # about a sixth faster. GoogleTest's failures still name file and line, and a sanitizer's
    # report gives the libraries' frames with their lines, the test code's by function. A flag of
    # the target (COMPILE_FLAGS) rather than a compile option: the level of debug information
    # does not enter the precompiled header, which the program shares with its group's others.
    set_property(TARGET ${target} APPEND_STRING PROPERTY COMPILE_FLAGS " -g0")
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_TEST_TARGETS ${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} SuiteTestSupport GTest::gtest)
  if(ARG_QT_MAIN)
    # A test that needs Qt's application object uses Qt itself: it links Qt's Gui, not through the main.
    target_link_libraries(${target} PRIVATE SuiteQtTestMain Qt6::Gui)
  elseif(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # lld's threads cost more CPU than they save in time where the build runs a link per core.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND LLD_PROGRAM)
    target_link_options(${target} PRIVATE -Wl,--threads=1)
  endif()
  target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_EACH_SUITE_ALONE)
    set(group OFF)
  else()
    set(group ON)
  endif()
  # Which test of which folder each source's suites belong to: the program's own, and those of the
  # tests that join it (suite_join_test_programs() adds theirs).
  set(members "${CMAKE_CURRENT_BINARY_DIR}/${target}_members.txt")
  set_target_properties(${target} PROPERTIES SUITE_TEST_MEMBERS_FILE "${members}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DMEMBERS=${members} -DLAUNCHER=${SUITE_TEST_LAUNCHER}
            -DGROUP=${group} -DCOSTS=${PROJECT_SOURCE_DIR}/cmake/TestCosts.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/SuiteDiscover.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
endfunction()

# suite_join_test_programs()
# Called once every folder is added, before suite_precompile_headers(): gives each test program
# the sources, libraries, definitions, include folders and dependencies of the tests that join it
# (suite_add_tests(... IN <program>)), compiles it in one batch, and writes the file from which
# its listing of tests is split into each one's CTest tests (cmake/SuiteDiscover.cmake).
function(suite_join_test_programs)
  get_property(tests GLOBAL PROPERTY SUITE_TEST_TARGETS)
  get_property(joined GLOBAL PROPERTY SUITE_JOINED_TEST_PROGRAMS)
  foreach(program IN LISTS tests)
    get_property(members GLOBAL PROPERTY SUITE_TEST_MEMBERS_${program})
    get_target_property(main ${program} SUITE_TEST_MAIN)
    get_target_property(sources ${program} SUITE_TEST_SOURCES)
    set(table "")
    _suite_test_member_lines(${program} "${sources}" table)
    set(seen ${sources})
    foreach(member IN LISTS members)
      get_target_property(member_main ${member} SUITE_TEST_MAIN)
      if(NOT member_main STREQUAL main)
        message(FATAL_ERROR "${member} joins ${program}, whose main is another")
      endif()
      get_target_property(member_sources ${member} SUITE_TEST_SOURCES)
      _suite_test_member_lines(${member} "${member_sources}" table)
      foreach(source IN LISTS member_sources)
        if(NOT source IN_LIST seen)
          list(APPEND seen ${source})
          target_sources(${program} PRIVATE ${source})
        endif()
      endforeach()
      foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES MANUALLY_ADDED_DEPENDENCIES)
        get_target_property(${property} ${member} ${property})
        if(NOT ${property})
          set(${property} "")
        endif()
      endforeach()
      target_link_libraries(${program} PRIVATE ${LINK_LIBRARIES})
      target_include_directories(${program} PRIVATE ${INCLUDE_DIRECTORIES})
      if(MANUALLY_ADDED_DEPENDENCIES)
        add_dependencies(${program} ${MANUALLY_ADDED_DEPENDENCIES})
      endif()
      # One batch sees every definition: two tests may not give one name two values.
      get_target_property(definitions ${member} COMPILE_DEFINITIONS)
      get_target_property(program_definitions ${program} COMPILE_DEFINITIONS)
      if(NOT definitions)
        set(definitions "")
      endif()
      foreach(definition IN LISTS definitions)
        if(definition IN_LIST program_definitions)
          continue()
        endif()
        string(REGEX REPLACE "=.*" "" name "${definition}")
        foreach(other IN LISTS program_definitions)
          if(other MATCHES "^${name}(=|$)")
            message(FATAL_ERROR "${member} joins ${program} with ${definition}, which has ${other}")
          endif()
        endforeach()
        target_compile_definitions(${program} PRIVATE ${definition})
      endforeach()
    endforeach()
    if(members)
      set_target_properties(${program} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    endif()
    get_target_property(members_file ${program} SUITE_TEST_MEMBERS_FILE)
    file(CONFIGURE OUTPUT "${members_file}" CONTENT "${table}")
  endforeach()
  foreach(program IN LISTS joined)
    if(NOT program IN_LIST tests)
      message(FATAL_ERROR "Tests join ${program}, which is no test program")
    endif()
  endforeach()
endfunction()

# Appends to <out> a line "<test target>|<its suites file>|<source>" per source of <target>.
function(_suite_test_member_lines target sources out)
  get_target_property(suites ${target} SUITE_TEST_SUITES)
  set(lines "${${out}}")
  foreach(source IN LISTS sources)
    string(APPEND lines "${target}|${suites}|${source}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# suite_add_test_without_quarantine(<target> <test suite>)
# Runs the cases of one test suite of <target> again as CTest's <test suite>.WithoutQuarantine,
# with the address sanitizer's freed-memory quarantine off: freed memory is handed out again at
# once, as in a build without sanitizers, so that a fault that depends on an address being
# reused shows there too. Without the sanitizer it is a plain second run.
# intercept_tls_get_addr=0 as in the ci test preset: the leak checker of this toolchain crashes on
# the C library's dynamic thread-local blocks once enough shared libraries carry them.
function(suite_add_test_without_quarantine target suite)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(program ${target} SUITE_TEST_PROGRAM)
  suite_add_test(NAME ${suite}.WithoutQuarantine COMMAND ${program} --gtest_filter=${suite}.*)
  set_tests_properties(${suite}.WithoutQuarantine PROPERTIES ENVIRONMENT
    "ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0:intercept_tls_get_addr=0;QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_add_library_part(<name> <library> SOURCES <files...>)
# A topic folder's share of a larger shared library <library> that a folder above it defines (a
# program or a floor in one library, so that a program maps fewer of them at each start). The
# sources compile as the object library <name>Objs, in batches of their own and with their own
# flags and dependencies (set on <name>Objs). <name> is what the others link: <library> with what
# <name>Objs shows (its public folders, definitions and dependencies), no more than the folder's
# own library showed; its property SUITE_LIBRARY names <library>. The folders of one library link
# each other by their <name>Objs.
function(suite_add_library_part name library)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name}Objs OBJECT ${ARG_SOURCES})
  target_link_libraries(${library} PRIVATE ${name}Objs)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${name}Objs ${library})
  set_property(TARGET ${name} PROPERTY SUITE_LIBRARY ${library})
endfunction()

# suite_add_benchmark(<target> [NO_MAIN] SOURCES <files...> LIBS <targets...>)
# NO_MAIN: the sources bring their own main (to create the Qt application object first).
function(suite_add_benchmark target)
  if(NOT SUITE_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(SUITE_BENCH_CHECK_ONLY)
    # Their sources are compiled against the libraries' headers but make no code: a tree of
    # tests (CI's, with the sanitizers) keeps them compiling without building programs it never
    # runs. The release build makes and links them. The target stays for what the folder sets on
    # it (include folders, definitions, dependencies); its sources are checked with the folder's
    # other benchmarks' in one source (_suite_check_benchmarks), which parses their headers once.
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    get_property(checked DIRECTORY PROPERTY SUITE_CHECKED_BENCHMARKS)
    if(NOT checked)
      cmake_language(DEFER CALL _suite_check_benchmarks)
    endif()
    set_property(DIRECTORY APPEND PROPERTY SUITE_CHECKED_BENCHMARKS ${target})
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main)
  endif()
endfunction()

# Run at the end of a folder of benchmarks that are only checked: one object library
# SuiteBenchCheck_<folder> compiles (-fsyntax-only, cmake/CheckOnly.sh) one source over every
# source of the folder's benchmarks, with what each benchmark's target was given; those targets
# compile nothing themselves. The headers the sources include come first, once; then each source
# in a namespace of its own, so that the benchmarks' file-local names and their mains, written
# for programs of their own, do not meet (but for one that replaces the global allocation
# functions, which stays outside).
function(_suite_check_benchmarks)
  get_property(benches DIRECTORY PROPERTY SUITE_CHECKED_BENCHMARKS)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(check SuiteBenchCheck_${id})
  set(headers "")
  set(bodies "")
  set(count 0)
  add_library(${check} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${check}.cpp)
  foreach(bench IN LISTS benches)
    get_target_property(sources ${bench} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE)
      if(NOT path MATCHES "\\.(cpp|cxx|cc)$")
        continue()
      endif()
      get_filename_component(dir ${path} DIRECTORY)
      file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS includes)
        # A header beside the source is named by its path: the checked source is elsewhere.
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
          set(header "${CMAKE_MATCH_1}")
          if(EXISTS "${dir}/${header}")
            set(line "#include \"${dir}/${header}\"")
          endif()
        endif()
        string(APPEND headers "${line}\n")
      endforeach()
      file(STRINGS ${path} allocation REGEX "operator (new|delete)")
      if(allocation)
        # The global allocation functions it replaces cannot be declared in a namespace.
        string(APPEND bodies "#include \"${path}\"\n")
      else()
        string(APPEND bodies "namespace SuiteCheckedBenchmark${count} {\n#include \"${path}\"\n}\n")
      endif()
      math(EXPR count "${count} + 1")
      set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_DEFINITIONS MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(${property} ${bench} ${property})
      if(NOT ${property})
        set(${property} "")
      endif()
    endforeach()
    target_link_libraries(${check} PRIVATE ${LINK_LIBRARIES})
    target_include_directories(${check} PRIVATE ${INCLUDE_DIRECTORIES})
    target_compile_definitions(${check} PRIVATE ${COMPILE_DEFINITIONS})
    if(MANUALLY_ADDED_DEPENDENCIES)
      add_dependencies(${check} ${MANUALLY_ADDED_DEPENDENCIES})
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${check}.cpp @ONLY
    CONTENT "// The benchmarks of ${folder}, checked together (cmake/Suite.cmake).\n${headers}\n${bodies}")
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF
    CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/CheckOnly.sh)
endfunction()

# suite_add_resource_library(<name> [FOLDER <dir>])
# A program's resource library lib<name>.so from a folder of source files (default: the current
# folder): strings.txt and strings-*.txt (the string tables), the other *.txt (icons, bitmaps, cursors, menus,
# accelerators, dialog layouts) and the pictures they name. The build checks the sources first
# and stops at the first fault, with its file and line. A program loads the library by name.
function(suite_add_resource_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  if(ARG_FOLDER)
    get_filename_component(folder "${ARG_FOLDER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  else()
    set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE "${folder}"
    "${folder}/*.txt" "${folder}/*.png" "${folder}/*.bmp" "${folder}/*.ico" "${folder}/*.cur")
  list(REMOVE_ITEM sources CMakeLists.txt)
  list(TRANSFORM sources PREPEND "${folder}/" OUTPUT_VARIABLE paths)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:ResourceCheck> "${folder}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ResourceCheck ${paths}
    COMMENT "Checking the resources of ${name}"
    VERBATIM)
  add_library(${name} SHARED "${stamp}")
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  qt_add_resources(${name} ${name} PREFIX "/resources/${name}" BASE "${folder}" FILES ${paths})
endfunction()

# suite_add_fuzzer(<name> IN <program> [INITIALIZE] SOURCES <files...> LIBS <targets...>)
# A libFuzzer target fuzz-<name> (built with SUITE_FUZZ only) over one reader of outside input;
# its seeds are fuzz/seeds/<name>/. scripts/fuzz finds it through the list this adds it to.
# Its sources define `int Fuzz<Name>(const uint8_t* data, size_t size)` (<Name>: the target's name
# in CamelCase, `FuzzDstFile` for dst-file), with INITIALIZE also
# `int Fuzz<Name>Initialize(int* argc, char*** argv)`, called once before the first input.
# The targets of one <program> compile together, in unity batches (a file-local name may not
# repeat within one program), and link as one executable Fuzz<Program> in <build>/fuzz/, which
# is started as build/<preset>/fuzz/fuzz-<name>, a link to it: the name it is started under
# chooses the target. Each target's own sources and the libraries it links are what its inputs
# reach, so libFuzzer's coverage guides it as in a program of its own. suite_add_fuzz_programs()
# makes the programs once every target of the folder is added.
function(suite_add_fuzzer name)
  if(NOT SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "INITIALIZE" "IN" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_IN)
    message(FATAL_ERROR "suite_add_fuzzer(${name}): IN <program> is missing")
  endif()
  _suite_fuzz_camel(${name} entry)
  _suite_fuzz_camel(${ARG_IN} program)
  set(program Fuzz${program})
  get_property(programs GLOBAL PROPERTY SUITE_FUZZ_PROGRAMS)
  if(NOT program IN_LIST programs)
    set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_PROGRAMS ${program})
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_${program}_SOURCES ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_${program}_LIBS ${ARG_LIBS})
  if(ARG_INITIALIZE)
    set(entry "SUITE_FUZZ_INITIALIZED_TARGET(\"${name}\", Fuzz${entry}, Fuzz${entry}Initialize)")
  else()
    set(entry "SUITE_FUZZ_TARGET(\"${name}\", Fuzz${entry})")
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_${program}_ENTRIES "${entry}")
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_${program}_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZERS ${name})
endfunction()

# dst-file -> DstFile
function(_suite_fuzz_camel name out)
  string(REPLACE "-" ";" words "${name}")
  set(camel "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND camel "${first}${rest}")
  endforeach()
  set(${out} ${camel} PARENT_SCOPE)
endfunction()

# suite_add_fuzz_programs()
# Makes the programs of the targets suite_add_fuzzer() added, each with its main
# (fuzz/support/FuzzMain.cpp) over the table of its targets and the links fuzz-<name> to it,
# and writes <build>/fuzz/programs.txt: each target and its program, the build target that
# scripts/fuzz builds for it. The program's own main hands the chosen target to libFuzzer's
# driver (the library without its main), so nothing has to remember the choice.
function(suite_add_fuzz_programs)
  get_property(programs GLOBAL PROPERTY SUITE_FUZZ_PROGRAMS)
  if(NOT programs)
    return()
  endif()
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a
    OUTPUT_VARIABLE driver OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${driver}" OR NOT EXISTS "${driver}")
    message(FATAL_ERROR "libFuzzer's library without its main is not found (${driver})")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/fuzz)
  set(table "")
  foreach(program IN LISTS programs)
    foreach(field SOURCES LIBS ENTRIES TARGETS)
      get_property(${field} GLOBAL PROPERTY SUITE_FUZZ_${program}_${field})
    endforeach()
    list(REMOVE_DUPLICATES LIBS)
    list(JOIN ENTRIES "\n" entries)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/entries/${program})
    file(CONFIGURE OUTPUT ${generated}/FuzzEntries.inc
      CONTENT "// The fuzz targets of ${program}, made by suite_add_fuzz_programs().\n${entries}\n")
    add_executable(${program} ${SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/support/FuzzMain.cpp)
    # Whole, as clang links libFuzzer itself: its hooks that the sanitizers call are weak.
    target_link_libraries(${program} PRIVATE ${LIBS} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${driver}>")
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR} ${generated})
    target_compile_definitions(${program} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_compile_options(${program} PRIVATE -fsanitize=fuzzer-no-link)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
    set(links "")
    set(commands "")
    foreach(name IN LISTS TARGETS)
      list(APPEND links ${dir}/fuzz-${name})
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E create_symlink ${program} fuzz-${name})
    endforeach()
    add_custom_command(TARGET ${program} POST_BUILD ${commands} WORKING_DIRECTORY ${dir}
      BYPRODUCTS ${links} VERBATIM)
    foreach(name IN LISTS TARGETS)
      string(APPEND table "${name} ${program}\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${dir}/programs.txt CONTENT "${table}")
endfunction()

# suite_instrument_fuzzed_libraries()
# Called once every folder is added: gives coverage instrumentation to the libraries that the fuzz
# targets link, directly or through other libraries. The rest (tests, benchmarks, programs and the
# libraries only they link) compile and run faster without it.
function(suite_instrument_fuzzed_libraries)
  get_property(programs GLOBAL PROPERTY SUITE_FUZZ_PROGRAMS)
  set(pending "")
  foreach(program IN LISTS programs)
    get_target_property(libs ${program} LINK_LIBRARIES)
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endforeach()
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${lib}")
    get_target_property(imported "${lib}" IMPORTED)
    get_target_property(aliased "${lib}" ALIASED_TARGET)
    if(aliased)
      list(APPEND pending "${aliased}")
      continue()
    endif()
    if(imported)
      continue()
    endif()
    get_target_property(type "${lib}" TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      set_property(TARGET "${lib}" APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
        continue()
      endif()
      get_target_property(more "${lib}" ${property})
      if(more)
        list(APPEND pending ${more})
      endif()
    endforeach()
  endwhile()
endfunction()
