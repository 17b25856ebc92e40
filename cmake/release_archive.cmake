# The release a user downloads: dist/Prismonth-<version>-win32.zip, made by scripts/package.sh
# (the target release_archive), holding Prismonth.exe, prismonth-cli.exe when the tool is built,
# and README.md, LICENSE and CHANGELOG.md. The target and its test are defined once the whole
# project has been read, so that they find the command-line tool wherever it is defined.

set(PRISMONTH_RELEASE_ARCHIVE ${PROJECT_SOURCE_DIR}/dist/Prismonth-${PRISMONTH_RELEASE_VERSION}-win32.zip)

function(prismonth_add_release_archive)
    set(programs Prismonth)
    if(TARGET prismonth-cli)
        list(APPEND programs prismonth-cli)
    endif()
    # Lists of files go to the scripts with "|" between them: ";" would split the argument.
    set(program_files "")
    foreach(program IN LISTS programs)
        list(APPEND program_files $<TARGET_FILE:${program}>)
    endforeach()
    list(JOIN program_files "|" program_files)
    set(documents ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    list(JOIN documents "|" documents)

    add_custom_target(release_archive
        COMMAND ${CMAKE_COMMAND} -DARCHIVE=${PRISMONTH_RELEASE_ARCHIVE} "-DFILES=${program_files}|${documents}"
                -DSTAGING=${PROJECT_BINARY_DIR}/release -P ${PROJECT_SOURCE_DIR}/cmake/make_release_archive.cmake
        VERBATIM)
    add_dependencies(release_archive ${programs})

    # The archive's own check reads the version block back with windres.
    if(PRISMONTH_TESTS AND CMAKE_RC_COMPILER MATCHES "windres")
        add_test(NAME ReleaseArchive
                 COMMAND ${CMAKE_COMMAND} -DARCHIVE=${PRISMONTH_RELEASE_ARCHIVE} "-DPROGRAMS=${program_files}"
                         "-DDOCUMENTS=${documents}" -DVERSION=${PROJECT_VERSION}
                         -DRESOURCE_COMPILER=${CMAKE_RC_COMPILER} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                         -DWORK=${PROJECT_BINARY_DIR}/release_check
                         -P ${PROJECT_SOURCE_DIR}/tests/check_release_archive.cmake)
    endif()
endfunction()
cmake_language(DEFER CALL prismonth_add_release_archive)
