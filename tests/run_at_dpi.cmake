# Runs a Windows program under Wine with the prefix's dots per inch set, as the display settings
# set them, then puts the prefix's setting back:
#
#     cmake -DDPI=144 -DWINE=wine -DCOMMAND=program.exe;argument... -P run_at_dpi.cmake
#
# Each process that Wine starts meanwhile reads the new setting (HKCU\Control Panel\Desktop,
# LogPixels); so the test that runs this takes the desktop, which every other test that shows a
# window takes too. The program learns the scale it must check from PRISMONTH_TEST_DPI.

set(key "HKCU\\Control Panel\\Desktop")
execute_process(COMMAND ${WINE} reg query ${key} /v LogPixels OUTPUT_VARIABLE before ERROR_QUIET)
set(restore ${WINE} reg delete ${key} /v LogPixels /f)
if(before MATCHES "LogPixels[ \t]+REG_DWORD[ \t]+(0x[0-9a-fA-F]+)")
    math(EXPR value "${CMAKE_MATCH_1}")
    set(restore ${WINE} reg add ${key} /v LogPixels /t REG_DWORD /d ${value} /f)
endif()

execute_process(COMMAND ${WINE} reg add ${key} /v LogPixels /t REG_DWORD /d ${DPI} /f
                OUTPUT_QUIET RESULT_VARIABLE set_result)
if(NOT set_result EQUAL 0)
    message(FATAL_ERROR "cannot set the prefix's LogPixels to ${DPI}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PRISMONTH_TEST_DPI=${DPI} ${WINE} ${COMMAND} RESULT_VARIABLE result)
execute_process(COMMAND ${restore} OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed at ${DPI} dots per inch (${result})")
endif()
