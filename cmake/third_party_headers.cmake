# Header-only libraries from a system folder such as /usr/include. Only each library's own folder
# goes on the include path, through a link in the build tree: the whole of /usr/include would hide a
# cross compiler's own headers.
set(PRISMONTH_THIRD_PARTY_HEADERS ${PROJECT_BINARY_DIR}/third_party)

# prismonth_link_header_folder(NAME FOLDER): makes PRISMONTH_THIRD_PARTY_HEADERS/NAME lead to
# FOLDER, so that `#include <NAME/...>` finds it.
function(prismonth_link_header_folder name folder)
    set(link ${PRISMONTH_THIRD_PARTY_HEADERS}/${name})
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} linked_to)
        if(NOT linked_to STREQUAL folder)
            file(REMOVE ${link})  # the link alone: the folder it named is left as it is
        endif()
    endif()
    if(NOT EXISTS ${link})
        file(MAKE_DIRECTORY ${PRISMONTH_THIRD_PARTY_HEADERS})
        file(CREATE_LINK ${folder} ${link} RESULT linked SYMBOLIC)
        if(NOT linked EQUAL 0)  # a system without symbolic links gets a copy
            file(COPY ${folder}/ DESTINATION ${link})
        endif()
    endif()
endfunction()
