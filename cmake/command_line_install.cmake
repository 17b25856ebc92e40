# What a Linux user gets with prismonth-cli besides the program: its manual page, made from its
# own help, and the completion scripts of bash, zsh and fish, each where that shell looks.

include(GNUInstallDirs)
# /usr/local/share/zsh/site-functions is in zsh's search path; Debian's zsh looks in
# /usr/share/zsh/vendor-completions for what its packages bring (the package tree says so).
set(PRISMONTH_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
    "Where the zsh completion function is installed, below the prefix")

set(folder ${PROJECT_SOURCE_DIR}/command_line)
find_program(PRISMONTH_HELP2MAN help2man)
find_program(PRISMONTH_GZIP gzip)
if(PRISMONTH_HELP2MAN AND PRISMONTH_GZIP)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/prismonth-cli.1.gz)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:prismonth-cli> -DHELP2MAN=${PRISMONTH_HELP2MAN}
                -DGZIP=${PRISMONTH_GZIP} -DEXTRA=${folder}/manual/prismonth-cli.h2m -DOUTPUT=${page}
                -P ${folder}/manual/man_page.cmake
        DEPENDS prismonth-cli ${folder}/manual/man_page.cmake ${folder}/manual/prismonth-cli.h2m
        COMMENT "Manual page prismonth-cli(1) from the tool's help")
    add_custom_target(prismonth-cli-manual ALL DEPENDS ${page})
    set_property(GLOBAL PROPERTY PRISMONTH_MANUAL_PAGE ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "prismonth-cli(1) is not made: it needs help2man and gzip (scripts/install-deps.sh)")
endif()

install(FILES ${folder}/completion/prismonth-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME prismonth-cli)
install(FILES ${folder}/completion/_prismonth-cli DESTINATION ${PRISMONTH_ZSH_COMPLETION_DIR})
install(FILES ${folder}/completion/prismonth-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
unset(folder)
