# Tests that need the platform: they run on the 32-bit build under Wine.

prismonth_test_executable(services_tests
    SOURCES
        support/dialog_watcher.cpp
        support/dialog_watcher_test.cpp
        support/module_fixture.cpp
        system_services/colour_chooser_test.cpp
        system_services/file_dialog_test.cpp
        system_services/file_exists_test.cpp
        system_services/message_box_test.cpp
    LIBRARIES prismonth_system_services GTest::gtest_main
)

prismonth_test_executable(window_tests
    SOURCES
        main_window/accessibility_test.cpp
        main_window/clipboard_test.cpp
        main_window/dpi_test.cpp
        main_window/interaction_test.cpp
        main_window/keyboard_test.cpp
        main_window/main_window_test.cpp
        main_window/palette_exchange_test.cpp
        main_window/module_editing_test.cpp
        main_window/program_exit_test.cpp
        main_window/start_path_test.cpp
        main_window/swatch_grid_test.cpp
        main_window/undo_test.cpp
        main_window/window_test_main.cpp
        support/dialog_watcher.cpp
        support/module_fixture.cpp
        support/program_path.cpp
        support/running_program.cpp
        support/test_data_object.cpp
        support/window_fixture.cpp
    LIBRARIES prismonth_window prismonth_test_version GTest::gtest version oleacc oleaut32
    # Interaction moves the real mouse and sends real input; TabOrder sets the keyboard state;
    # Clipboard and Pasting use the one clipboard of the desktop.
    SERIAL_SUITES Interaction TabOrder Clipboard Texts/Pasting
)
add_dependencies(window_tests Prismonth)  # the exit tests use the built program
# The program's icon, which the window loads from the program it runs in.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_tests.rc
     CONTENT "#include \"resource_ids.h\"\nIDI_PRISMONTH ICON \"${PROJECT_SOURCE_DIR}/resources/prismonth.ico\"\n")
target_sources(window_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/window_tests.rc)
target_include_directories(window_tests PRIVATE ${PROJECT_SOURCE_DIR}/resources)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/window_tests.rc PROPERTIES
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/resources/prismonth.ico)

# The month names come from the user's locale: the same test under two more of them.
foreach(locale de_DE fr_FR)
    string(SUBSTRING ${locale} 0 2 language)
    add_test(NAME MonthNamesIn_${locale}
             COMMAND window_tests --gtest_filter=MainWindowStart.NamesTheMonthsInTheUsersLocale)
    set_tests_properties(MonthNamesIn_${locale} PROPERTIES
        ENVIRONMENT "LANG=${locale}.UTF-8;LC_ALL=${locale}.UTF-8;PRISMONTH_TEST_LANGUAGE=${language}"
        RESOURCE_LOCK desktop)
endforeach()

# The window at the scales of today's screens: 125 %, 150 % and 200 % (100 % is every other run).
# Each run sets the Wine prefix's dots per inch for the programs it starts, and puts it back. The
# raster face's suite runs in a process of its own (see dpi_test.cpp).
foreach(dots_per_inch 120 144 192)
    foreach(run "Window;WindowAtDpi.*:ProgramAtDpi.*" "RasterFace;RasterFace.*")
        list(GET run 0 name)
        list(GET run 1 filter)
        add_test(NAME ${name}At${dots_per_inch}Dpi
                 COMMAND ${CMAKE_COMMAND} -DDPI=${dots_per_inch} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}
                         "-DCOMMAND=$<TARGET_FILE:window_tests>;--gtest_filter=${filter}"
                         -P ${CMAKE_CURRENT_SOURCE_DIR}/run_at_dpi.cmake)
        set_tests_properties(${name}At${dots_per_inch}Dpi PROPERTIES RESOURCE_LOCK desktop
                             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endforeach()
endforeach()

# What Windows reads from the programs' files: their manifests, version blocks and the icon.
prismonth_test_executable(resources_tests
    SOURCES
        resources/icon_test.cpp
        resources/manifest_test.cpp
        resources/program_resources.cpp
        resources/version_block_test.cpp
        support/program_path.cpp
    LIBRARIES prismonth_module_files prismonth_test_version GTest::gtest_main version
    WINDOWLESS
)
add_dependencies(resources_tests Prismonth)
if(TARGET prismonth-cli)
    add_dependencies(resources_tests prismonth-cli)
    target_compile_definitions(resources_tests PRIVATE PRISMONTH_TEST_COMMAND_LINE)
endif()

if(TARGET prismonth-cli)
    # The console program as a process: a round trip through files and pipes.
    prismonth_test_executable(command_line_windows_tests
        SOURCES
            command_line/cli_windows_test.cpp
            support/module_fixture.cpp
            support/program_path.cpp
            support/quantised_module.cpp
        LIBRARIES prismonth_module_files prismonth_test_version GTest::gtest_main
    )
    add_dependencies(command_line_windows_tests prismonth-cli Prismonth)
endif()

# Not a test: the scene of the README's second picture, which scripts/screenshot.sh captures. It
# carries the program's resources, so that its window has the program's icon and manifest.
add_executable(loaded_window_scene scenes/loaded_window_scene.cpp support/module_fixture.cpp
               ${PROJECT_BINARY_DIR}/prismonth.rc)
target_include_directories(loaded_window_scene PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)
target_link_libraries(loaded_window_scene PRIVATE prismonth_window prismonth_build_flags)

# The shipped program's file: its size, its symbols and the DLLs it imports at start.
if(CMAKE_OBJDUMP AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    get_property(delayed GLOBAL PROPERTY PRISMONTH_DELAY_LOADED_DLLS)
    string(REPLACE ";" "," delayed "${delayed}")
    add_test(NAME ProgramFile
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:Prismonth> -DOBJDUMP=${CMAKE_OBJDUMP}
                     -DDELAYED=${delayed} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_program_file.cmake)
endif()
