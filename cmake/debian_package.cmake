# The Debian package of prismonth-cli, made by CPack from what the tree installs:
# prismonth-cli_<version>_<architecture>.deb with the tool, its manual page, the completions of
# bash, zsh and fish, and the copyright file and the changelog where Debian keeps them.

include(GNUInstallDirs)
set(PRISMONTH_PACKAGE_MAINTAINER "Quandrel <quandrel@prismonth.invalid>" CACHE STRING
    "The Maintainer field of the Debian package: a name and an address")

set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/prismonth-cli)
set(generated ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${generated})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                                ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# Words of text in lines of at most width characters, each starting with indent (and the first
# with first_indent).
function(wrap_words variable text first_indent indent width)
    string(REGEX REPLACE "[ \n]+" ";" words "${text}")
    set(result "")
    set(line "${first_indent}")
    set(line_has_words FALSE)
    foreach(word IN LISTS words)
        string(REPLACE "@semicolon@" "." candidate "${line} ${word}")  # one character, as it will be
        string(LENGTH "${candidate}" length)
        if(line_has_words AND length GREATER width)
            string(APPEND result "${line}\n")
            set(line "${indent}${word}")
        elseif(line_has_words)
            string(APPEND line " ${word}")
        else()
            string(APPEND line "${word}")
        endif()
        set(line_has_words TRUE)
    endforeach()
    string(APPEND result "${line}\n")
    set(${variable} "${result}" PARENT_SCOPE)
endfunction()

# ---- copyright, in Debian's machine-readable form, from LICENSE
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${license}")
set(holder "${CMAKE_MATCH_1}")
if(NOT license MATCHES "^MIT License\n" OR holder STREQUAL "")
    message(FATAL_ERROR "LICENSE is no longer the MIT licence this file describes: update cmake/debian_package.cmake")
endif()
# The licence's own text: what follows the copyright line, a paragraph a block.
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" terms "${license}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(WRITE ${generated}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Prismonth

Files: *
Copyright: ${holder}
License: Expat
${terms}
")

# A release date of CHANGELOG.md, YYYY-MM-DD, as a Debian changelog's trailer gives it: "Fri, 25
# Dec 2026 00:00:00 +0000". The weekday by Sakamoto's rule, which counts January and February with
# the year before.
function(debian_date variable year month day)
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${month} - 1")
    list(GET month_offsets ${month_index} month_offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${month_offset} + ${day}) % 7")
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${month_index} month_name)
    set(${variable} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# ---- changelog.gz, Debian's form of CHANGELOG.md: one entry a version, one item a point, each
# entry dated as its heading is ("## 1.0.0 - 2026-12-25"), so that a rebuild and a later release
# both keep the dates of the releases before
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md lines)
# Semicolons would split CMake's lists: they travel as a mark of their own until written.
string(REPLACE ";" "@semicolon@" lines "${lines}")
string(REPLACE "\n" ";" lines "${lines}")
string(REGEX REPLACE " <.*" "" maintainer_name "${PRISMONTH_PACKAGE_MAINTAINER}")
set(date "")
set(changelog "")
set(version "")
set(item "")
macro(end_item)
    if(NOT item STREQUAL "")
        string(REGEX REPLACE "[`*]" "" item "${item}")
        wrap_words(wrapped "${item}" "  * " "    " 79)
        string(REPLACE "@semicolon@" ";" wrapped "${wrapped}")
        string(APPEND changelog "${wrapped}")
        set(item "")
    endif()
endmacro()
macro(end_version)
    end_item()
    if(NOT version STREQUAL "")
        string(APPEND changelog "\n -- ${PRISMONTH_PACKAGE_MAINTAINER}  ${date}\n\n")
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*)")
        set(next ${CMAKE_MATCH_1})
        if(NOT line MATCHES "^## [0-9.]+ - ([0-9][0-9][0-9][0-9])-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$")
            message(FATAL_ERROR "CHANGELOG.md: \"${line}\" has no release date; write it as \"## ${next} - YYYY-MM-DD\"")
        endif()
        set(released ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
        end_version()  # the version before, with its own date
        debian_date(date ${released})
        set(version ${next})
        string(APPEND changelog "prismonth-cli (${version}) unstable; urgency=medium\n\n")
    elseif(version STREQUAL "")
        continue()
    elseif(line MATCHES "^- (.*)")
        set(next "${CMAKE_MATCH_1}")  # ending the item before matches again
        end_item()
        set(item "${next}")
    elseif(line MATCHES "^  +(.*)" AND NOT item STREQUAL "")
        string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "")
        end_item()
        set(item "${line}")  # a paragraph of its own under the version
        end_item()
    endif()
endforeach()
end_version()
if(NOT changelog MATCHES "^prismonth-cli \\(${PRISMONTH_RELEASE_VERSION}\\)")
    message(FATAL_ERROR "CHANGELOG.md's first version is not ${PRISMONTH_RELEASE_VERSION}, the project's")
endif()
string(STRIP "${changelog}" changelog)
file(WRITE ${generated}/changelog "${changelog}\n")
find_program(PRISMONTH_GZIP gzip REQUIRED)
execute_process(COMMAND ${PRISMONTH_GZIP} -9nc ${generated}/changelog OUTPUT_FILE ${generated}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)

install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${doc_folder})

# ---- the package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prismonth-cli)
set(CPACK_PACKAGE_VERSION ${PRISMONTH_RELEASE_VERSION})
set(CPACK_PACKAGE_CONTACT "${PRISMONTH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show and change the month colours of a vshmain.prx module")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "prismonth-cli shows the text colour and the context/options menu colour
of each month stored in a vshmain.prx module, exports them as a GIMP,
Paint.NET or JSON palette, imports such a palette and sets single colours.
It recognises the two known builds of the module by their exact length and
writes only the bytes of the two colour tables, in place.")
# Directories as Debian has them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
