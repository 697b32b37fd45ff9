# Precompiled headers for every library, test and program, without a line in their own
# CMakeLists.txt: suite_precompile_headers() runs once every folder is added (after the fuzzing
# instrumentation is chosen) and gives each target the precompiled header of its group. A group is
# the targets whose compile flags a precompiled header must match: libraries, test programs (with
# GoogleTest) or other programs (benchmarks, fuzz targets, tools); without Qt, with Qt Core or
# with Qt Gui (what the target sees through what it links); with or without the fuzzing coverage.
# Each group's header is compiled once, by a small owner target SuitePch_<group>, and reused by all
# its targets (REUSE_FROM).
#
# A target whose only option of its own is an optimisation level (the sanitizer build's -O1
# libraries) shares a header made at that level with the others of its group; a target that sets
# other compile options (one without the fuzzing coverage) keeps its own flags and compiles without
# a precompiled header, as does one that sets DISABLE_PRECOMPILE_HEADERS. A new library, test or
# program needs nothing: add_library(), suite_add_tests() and suite_add_fuzzer() are enough. The
# headers are cmake/pch/*.h: the standard library, Qt, GoogleTest and the platform layer's headers
# that nearly every source includes anyway (its base types for all, its window and drawing headers
# for the targets that link Qt Gui), so that a change in them rebuilds little more than before.
# Without precompiled headers (gcc's release tree) each source must still include what it uses:
# `scripts/run` builds that tree.
#
# With ccache, the header is made without its inputs' time stamps and the compiler launcher allows
# ccache to take precompiled headers (CCACHE_SLOPPINESS in the top CMakeLists.txt): a build in the
# same folder hits the cache. A checkout in another folder misses for the sources that use a
# precompiled header, which records the paths of its inputs; CI builds cold in any case.
# -DSUITE_PCH=OFF builds without them and shares the cache between folders as before.

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(suite_pch_default ON)
else()
  # gcc's precompiled headers take hundreds of MB each and are refused silently on a flag mismatch.
  set(suite_pch_default OFF)
endif()
option(SUITE_PCH "Precompiled headers for the libraries and test programs (clang)" ${suite_pch_default})

# Every target defined in <dir> and its subfolders.
function(_suite_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _suite_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What of Qt <target>'s sources see: none, core or gui. Its own link libraries and, through them,
# what they pass on to it (their interface), as the include folders follow.
function(_suite_qt_seen target out)
  set(level none)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "^\\$<LINK_ONLY:" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${lib}")
    if(lib MATCHES "^Qt6::(Core|Concurrent|Network|Sql|Xml)$")
      if(level STREQUAL "none")
        set(level core)
      endif()
    elseif(lib MATCHES "^Qt6::")
      set(level gui)
    endif()
    if(NOT TARGET "${lib}")
      continue()
    endif()
    get_target_property(aliased "${lib}" ALIASED_TARGET)
    if(aliased)
      list(APPEND pending "${aliased}")
      continue()
    endif()
    get_target_property(more "${lib}" INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

function(_suite_pch_owner kind qt fuzzed level out)
  set(owner SuitePch_${kind}_${qt})
  set(header Std)
  if(qt STREQUAL "core")
    set(header QtCore)
  elseif(qt STREQUAL "gui")
    set(header QtGui)
  endif()
  if(kind STREQUAL "test")
    string(APPEND header Test)
  endif()
  if(fuzzed)
    string(APPEND owner _fuzzed)
  endif()
  if(level)
    string(REGEX REPLACE "^-" "_" suffix "${level}")
    string(APPEND owner ${suffix})
  endif()
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Owner.cpp)
    target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header}.h)
    target_include_directories(${owner} PRIVATE ${PROJECT_SOURCE_DIR})
    # The header's inputs are checked by content, not by time stamp: a clone or another build tree
    # may take it from ccache.
    target_compile_options(${owner} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    if(qt STREQUAL "core")
      target_link_libraries(${owner} PRIVATE Qt6::Core)
    elseif(qt STREQUAL "gui")
      target_link_libraries(${owner} PRIVATE Qt6::Gui)
    endif()
    if(kind STREQUAL "test")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
    endif()
    if(fuzzed)
      target_compile_options(${owner} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    if(level)
      target_compile_options(${owner} PRIVATE ${level})
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# suite_precompile_headers()
# Called once every folder is added, after suite_instrument_fuzzed_libraries().
function(suite_precompile_headers)
  if(NOT SUITE_PCH)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY SUITE_TEST_TARGETS)
  # Every target starts with the top folder's options, as the owners do.
  get_property(common DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  _suite_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^SuitePch_")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(target IN_LIST tests)
      set(kind test)
    elseif(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      set(kind lib)
    elseif(type STREQUAL "EXECUTABLE")
      set(kind exe)
    else()
      continue()
    endif()
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    if(disabled)
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(fuzzed OFF)
    set(level "")
    if(options AND common)
      list(REMOVE_ITEM options ${common})
    endif()
    if(options)
      if("-fsanitize=fuzzer-no-link" IN_LIST options)
        set(fuzzed ON)
        list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
      endif()
      list(LENGTH options count)
      if(count EQUAL 1 AND options MATCHES "^-O[0-3sg]$")
        set(level ${options})
      elseif(options)
        continue()
      endif()
    endif()
    _suite_qt_seen(${target} qt)
    _suite_pch_owner(${kind} ${qt} ${fuzzed} "${level}" owner)
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${owner})
    if(NOT kind STREQUAL "lib")
      # Position-independent like the libraries, whose flags the header was made with.
      set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -fPIC)
    endif()
  endforeach()
endfunction()
