# Helpers shared by every folder of the suite.

# suite_add_tests(<target> [QT_MAIN | NO_MAIN] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per library, its cases registered with CTest one by one; the shared
# test helpers (testsupport/) are at hand. Window and drawing tests run headless on Qt's offscreen
# platform. QT_MAIN: the main creates Qt's application object first. NO_MAIN: the sources bring
# their own main.
function(suite_add_tests target)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT_MAIN;NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} SuiteTestSupport GTest::gtest)
  if(ARG_QT_MAIN)
    target_link_libraries(${target} PRIVATE SuiteQtTestMain)
  elseif(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_add_benchmark(<target> SOURCES <files...> LIBS <targets...>)
function(suite_add_benchmark target)
  if(NOT SUITE_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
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
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZERS ${name})
endfunction()
