# Qt, found once. Each folder asks for the Qt modules it uses, and every find_package(Qt6 ...)
# reads Qt's package files again with all their own look-ups (OpenGL, Vulkan, pkg-config): about
# a tenth of a second a call, some ninety calls, two thirds of the configure step. The modules the
# suite uses are found here once, in the top folder, whose imported targets every folder sees; a
# folder's later find_package(Qt6 [REQUIRED] COMPONENTS ...) of those modules then has nothing
# left to do and returns at once. Any other call goes to CMake's own find_package.
set(SUITE_QT_MODULES Core Gui Widgets Network PrintSupport Svg)
if(SUITE_TESTS)
  list(APPEND SUITE_QT_MODULES Test)
endif()
find_package(Qt6 REQUIRED COMPONENTS ${SUITE_QT_MODULES})

# Whether find_package(<arguments>) asks only for Qt modules found above.
function(_suite_qt_found_already out package)
  set(${out} OFF PARENT_SCOPE)
  if(NOT package STREQUAL "Qt6")
    return()
  endif()
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "REQUIRED" OR arg STREQUAL "COMPONENTS")
      continue()
    endif()
    if(NOT arg IN_LIST SUITE_QT_MODULES)
      return()
    endif()
  endforeach()
  set(${out} ON PARENT_SCOPE)
endfunction()

macro(find_package)
  _suite_qt_found_already(_suite_qt_found ${ARGV})
  if(NOT _suite_qt_found)
    _find_package(${ARGV})
  endif()
endmacro()
