# Helpers shared by every folder of the suite.

# suite_add_tests(<target> [QT_MAIN | NO_MAIN] [EACH_SUITE_ALONE] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per library, its small test suites run a few together in one CTest
# test (cmake/SuiteDiscover.cmake), each long one alone; EACH_SUITE_ALONE: every suite a test of its
# own (the sessions, whose suites start the real programs). The shared
# test helpers (testsupport/) are at hand. Window and drawing tests run headless on Qt's offscreen
# platform. QT_MAIN: the main creates Qt's application object first. NO_MAIN: the sources bring
# their own main.
function(suite_add_tests target)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT_MAIN;NO_MAIN;EACH_SUITE_ALONE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  # Test sources are many small files over the same headers: larger batches than the libraries'
  # parse those headers fewer times.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 32)
  set_property(GLOBAL APPEND PROPERTY SUITE_TEST_TARGETS ${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} SuiteTestSupport GTest::gtest)
  if(ARG_QT_MAIN)
    # A test that needs Qt's application object uses Qt itself: it links Qt's Gui, not through the main.
    find_package(Qt6 REQUIRED COMPONENTS Gui)
    target_link_libraries(${target} PRIVATE SuiteQtTestMain Qt6::Gui)
  elseif(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  if(ARG_EACH_SUITE_ALONE)
    set(group OFF)
  else()
    set(group ON)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DOUT=${suites} -DTARGET=${target}
            -DGROUP=${group} -DCOSTS=${PROJECT_SOURCE_DIR}/cmake/TestCosts.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/SuiteDiscover.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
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
  add_test(NAME ${suite}.WithoutQuarantine COMMAND ${target} --gtest_filter=${suite}.*)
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
    # runs. The release build makes and links them.
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(${target} PROPERTIES
      CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/CheckOnly.sh)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main)
  endif()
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
  find_package(Qt6 REQUIRED COMPONENTS Core)
  add_library(${name} SHARED "${stamp}")
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  qt_add_resources(${name} ${name} PREFIX "/resources/${name}" BASE "${folder}" FILES ${paths})
endfunction()

# suite_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target fuzz-<name> (built with SUITE_FUZZ only) over one reader of outside input;
# its seeds are fuzz/seeds/<name>/. scripts/fuzz finds it through the list this adds it to.
function(suite_add_fuzzer name)
  if(NOT SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target fuzz-${name})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZERS ${name})
endfunction()

# suite_instrument_fuzzed_libraries()
# Called once every folder is added: gives coverage instrumentation to the libraries that the fuzz
# targets link, directly or through other libraries. The rest (tests, benchmarks, programs and the
# libraries only they link) compile and run faster without it.
function(suite_instrument_fuzzed_libraries)
  get_property(fuzzers GLOBAL PROPERTY SUITE_FUZZERS)
  set(pending "")
  foreach(name IN LISTS fuzzers)
    get_target_property(libs fuzz-${name} LINK_LIBRARIES)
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
