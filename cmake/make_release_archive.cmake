# Makes the release archive from files given with "|" between them (see release_archive.cmake):
#     cmake -DARCHIVE=dist/x.zip -DFILES=a|b -DSTAGING=folder -P make_release_archive.cmake
# The files lie side by side at the archive's top.

string(REPLACE "|" ";" FILES "${FILES}")
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}")
set(names "")
foreach(path IN LISTS FILES)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing")
    endif()
    get_filename_component(name "${path}" NAME)
    file(COPY "${path}" DESTINATION "${STAGING}")
    list(APPEND names "${name}")
endforeach()

get_filename_component(folder "${ARCHIVE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(REMOVE "${ARCHIVE}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip -- ${names}
                WORKING_DIRECTORY "${STAGING}" COMMAND_ERROR_IS_FATAL ANY)
list(JOIN names ", " names)
message("Made ${ARCHIVE}: ${names}")
