# prismonth_add_test_suites(TARGET [WINDOWLESS] [SERIAL_SUITES suite...]): one CTest test per
# GoogleTest suite of TARGET, each running the program once with a filter for that suite. A
# cross-built program can only be listed under its emulator, so the suites are listed when the
# tests run, as gtest_discover_tests(... DISCOVERY_MODE PRE_TEST) lists cases, and again whenever
# the program or these settings have changed since.
#
# Suites show windows and dialogs and expect them to become active, which a window of another
# test program could prevent: they take the desktop one at a time (CTest's resource lock
# "desktop"). WINDOWLESS says that no suite of the program shows anything, so that they all run
# beside any other test. The suites named in SERIAL_SUITES (the suite's own name, or its full
# name with the prefix of INSTANTIATE_TEST_SUITE_P) run alone: they move the real mouse, set the
# keyboard state or use the clipboard, which any test running beside them could disturb.
function(prismonth_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWLESS" "" "SERIAL_SUITES")
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(prefix [==[${target}.]==])
set(emulator [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(serial_suites [==[${arg_SERIAL_SUITES}]==])
set(windowless [==[${arg_WINDOWLESS}]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(list_file [==[${list_file}]==])
set(settings_file [==[${include_file}]==])
include([==[${PRISMONTH_TEST_SUITES_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

set(PRISMONTH_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake)
