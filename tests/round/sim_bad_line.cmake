# An unknown command stops round-sim with status 2 and a message naming the line.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "t1\n\nt2\njump\n"
                COMMAND ${SIM}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "expected exit status 2, got ${status}")
endif()
if(NOT err MATCHES "line 4: unknown command \"jump\"")
    message(FATAL_ERROR "message does not name the line: ${err}")
endif()
