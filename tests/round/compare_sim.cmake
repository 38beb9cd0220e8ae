# Runs round-sim on INPUT and compares its standard output with EXPECTED.
execute_process(COMMAND ${SIM} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "round-sim exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "round-sim output differs from ${EXPECTED}:\n${actual}")
endif()
