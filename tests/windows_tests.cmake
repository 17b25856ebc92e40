# Tests that need the platform: they run on the 32-bit build under Wine.

prismonth_test_executable(services_tests
    SOURCES
        support/dialog_watcher.cpp
        support/dialog_watcher_test.cpp
        support/module_fixture.cpp
        system_services/colour_chooser_test.cpp
        system_services/file_dialog_test.cpp
        system_services/file_exists_test.cpp
    LIBRARIES prismonth_services GTest::gtest_main
)

prismonth_test_executable(window_tests
    SOURCES
        main_window/interaction_test.cpp
        main_window/main_window_test.cpp
        main_window/module_editing_test.cpp
        main_window/program_exit_test.cpp
        main_window/resources_test.cpp
        main_window/window_test_main.cpp
        support/dialog_watcher.cpp
        support/module_fixture.cpp
        support/program_path.cpp
        support/test_data_object.cpp
        support/window_fixture.cpp
    LIBRARIES prismonth_window GTest::gtest version
    # Interaction moves the real mouse and sends real input; TabOrder sets the keyboard state.
    SERIAL_SUITES Interaction TabOrder
)
add_dependencies(window_tests Prismonth)  # the resource and exit tests use the built program

# The month names come from the user's locale: the same test under two more of them.
foreach(locale de_DE fr_FR)
    string(SUBSTRING ${locale} 0 2 language)
    add_test(NAME MonthNamesIn_${locale}
             COMMAND window_tests --gtest_filter=MainWindowStart.NamesTheMonthsInTheUsersLocale)
    set_tests_properties(MonthNamesIn_${locale} PROPERTIES
        ENVIRONMENT "LANG=${locale}.UTF-8;LC_ALL=${locale}.UTF-8;PRISMONTH_TEST_LANGUAGE=${language}"
        RESOURCE_LOCK desktop)
endforeach()

# The shipped program's file: its size, its symbols and the DLLs it imports at start.
if(CMAKE_OBJDUMP AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    get_property(delayed GLOBAL PROPERTY PRISMONTH_DELAY_LOADED_DLLS)
    string(REPLACE ";" "," delayed "${delayed}")
    add_test(NAME ProgramFile
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:Prismonth> -DOBJDUMP=${CMAKE_OBJDUMP}
                     -DDELAYED=${delayed} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_program_file.cmake)
endif()
