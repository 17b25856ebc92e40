# The program's version in the forms its files show, all from the project's version (the one
# place it is set, in CMakeLists.txt):
#   PRISMONTH_VERSION_QUAD     1.0.0.0  the version block's numbers and the manifest's identity
#   PRISMONTH_VERSION_COMMAS   1,0,0,0  the same, as the resource script writes them
#   PRISMONTH_VERSION_TEXT     1.00     the version block's strings: major, then minor in two
#                                       digits, then the patch when it is not 0 (1.02.3)
#   PRISMONTH_RELEASE_VERSION  1.0.0    the release archive's name, as prismonth-cli --version
foreach(part MAJOR MINOR PATCH TWEAK)
    set(${part} "${PROJECT_VERSION_${part}}")
    if(${part} STREQUAL "")
        set(${part} 0)
    endif()
endforeach()
set(PRISMONTH_VERSION_QUAD "${MAJOR}.${MINOR}.${PATCH}.${TWEAK}")
set(PRISMONTH_VERSION_COMMAS "${MAJOR},${MINOR},${PATCH},${TWEAK}")
set(PRISMONTH_RELEASE_VERSION "${MAJOR}.${MINOR}.${PATCH}")
set(minor_two_digits "0${MINOR}")
string(REGEX REPLACE "^0([0-9][0-9])" "\\1" minor_two_digits "${minor_two_digits}")
set(PRISMONTH_VERSION_TEXT "${MAJOR}.${minor_two_digits}")
if(NOT PATCH EQUAL 0)
    string(APPEND PRISMONTH_VERSION_TEXT ".${PATCH}")
endif()
unset(minor_two_digits)
foreach(part MAJOR MINOR PATCH TWEAK)
    unset(${part})
endforeach()
