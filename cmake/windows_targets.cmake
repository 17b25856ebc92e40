# Windows-only targets: the services over the platform, the window and the program.

include(${CMAKE_CURRENT_LIST_DIR}/delay_load.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/lean_program.cmake)

# Used only once the window is up (the Open dialog, the colour chooser, a drop): loaded then.
prismonth_delay_loaded_library(prismonth_delayed_comdlg32 comdlg32
    FUNCTIONS ChooseColorW@4 CommDlgExtendedError@0 GetOpenFileNameW@4 GetSaveFileNameW@4)
prismonth_delay_loaded_library(prismonth_delayed_shell32 shell32 FUNCTIONS DragQueryFileW@16)

add_library(prismonth_services STATIC
    system_services/locale_months.cpp
    system_services/message_box.cpp
    system_services/file_dialog.cpp
    system_services/colour_chooser.cpp
    system_services/file_exists.cpp
    system_services/file_drop_target.cpp
    system_services/clipboard.cpp
    system_services/accessibility_library.cpp
)
target_link_libraries(prismonth_services PUBLIC prismonth_core prismonth_delayed_comdlg32 comctl32 ole32 uuid
                                                 prismonth_delayed_shell32 gdi32
                                          PRIVATE prismonth_build_flags)

add_library(prismonth_window STATIC
    main_window/control_layout.cpp
    main_window/main_window.cpp
    main_window/main_window_editing.cpp
    main_window/main_window_keyboard.cpp
    main_window/main_window_palettes.cpp
    main_window/message_loop.cpp
    main_window/swatch.cpp
    main_window/swatch_accessible.cpp
    main_window/swatch_grid.cpp
    main_window/swatch_tips.cpp
    main_window/window_class.cpp
)
target_include_directories(prismonth_window PRIVATE ${PROJECT_SOURCE_DIR}/resources)
target_link_libraries(prismonth_window PUBLIC prismonth_services prismonth_document PRIVATE prismonth_build_flags)

include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
set(PRISMONTH_EXE_NAME Prismonth.exe)
set(PRISMONTH_MANIFEST ${PROJECT_BINARY_DIR}/prismonth.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/prismonth.manifest.in ${PRISMONTH_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/prismonth.rc.in ${PROJECT_BINARY_DIR}/prismonth.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/prismonth.rc PROPERTIES
    OBJECT_DEPENDS "${PRISMONTH_MANIFEST};${PROJECT_SOURCE_DIR}/resources/prismonth.ico")
add_executable(Prismonth WIN32 main_window/main.cpp ${PROJECT_BINARY_DIR}/prismonth.rc)
target_include_directories(Prismonth PRIVATE ${PROJECT_SOURCE_DIR}/resources)
target_link_libraries(Prismonth PRIVATE prismonth_window prismonth_build_flags)
if(MSVC)
    # The manifest comes from the resource script; the linker must not add one of its own.
    target_link_options(Prismonth PRIVATE /MANIFEST:NO)
endif()
if(MINGW)
    # wWinMain; and no symbols in the shipped file.
    target_link_options(Prismonth PRIVATE -municode $<$<CONFIG:Release,MinSizeRel>:-s>)
    # Everything in the program is optimised for size: none of it is busy for long. And all of it
    # runs on the window's one thread, so a function's static needs no lock, and libstdc++'s
    # guard for one stays out of the file (2 KiB).
    foreach(part prismonth_colour_tables prismonth_core prismonth_document prismonth_services prismonth_window Prismonth)
        target_compile_options(${part} PRIVATE "$<$<CONFIG:Release>:-Os;-fno-threadsafe-statics>")
    endforeach()
endif()
prismonth_lean_program(Prismonth)

include(${CMAKE_CURRENT_LIST_DIR}/release_archive.cmake)
