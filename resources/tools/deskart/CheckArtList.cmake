# Runs DeskArt on a scratch copy of the resource folder and fails when the list it writes differs
# from the committed art.txt: a picture added to the list by hand is lost at the next run.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}")
execute_process(COMMAND "${DESKART}" "${WORK}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "DeskArt failed: ${result}")
endif()
file(READ "${SOURCE}/art.txt" committed)
file(READ "${WORK}/art.txt" drawn)
if(NOT committed STREQUAL drawn)
  message(FATAL_ERROR "art.txt differs from what DeskArt writes; run DeskArt on resources/deskres and commit its output")
endif()
file(REMOVE_RECURSE "${WORK}")
