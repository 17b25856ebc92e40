# prismonth_delay_loaded_library(TARGET DLL FUNCTIONS name@n...): an interface target that links
# the named functions of a system DLL so that the DLL is loaded when one of them is first called,
# not when the program starts. Under Wine, comdlg32 alone brings winspool and the printing
# support with it.
#
# MSVC delay-loads the whole DLL with its linker option. MinGW needs a delay-import library, made
# here with dlltool for the functions named (with their stdcall decoration, as the import library
# spells them). GNU ld drops an import library's call stub when only its __imp_ pointer is used,
# as it is for every function the headers declare dllimport, and a delay-loaded call goes through
# that stub: each stub is therefore asked for by name. A function of the DLL that is not named
# here still links, as an ordinary import (the program-file test reports it).
function(prismonth_delay_loaded_library target dll)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FUNCTIONS")
    add_library(${target} INTERFACE)
    set_property(GLOBAL APPEND PROPERTY PRISMONTH_DELAY_LOADED_DLLS ${dll})
    if(MSVC)
        target_link_libraries(${target} INTERFACE ${dll} delayimp)
        target_link_options(${target} INTERFACE /DELAYLOAD:${dll}.dll)
        return()
    endif()

    find_library(PRISMONTH_IMPORT_LIBRARY_${dll} ${dll} REQUIRED)
    execute_process(COMMAND ${CMAKE_NM} -g ${PRISMONTH_IMPORT_LIBRARY_${dll}}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # 32-bit x86 puts an underscore before every symbol name.
    set(u "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(u "_")
    endif()
    set(exports "")
    foreach(function IN LISTS arg_FUNCTIONS)
        if(NOT symbols MATCHES " T ${u}${function}\n")
            message(FATAL_ERROR "${dll} has no function ${function}: name it as its import library does")
        endif()
        string(APPEND exports "${function}\n")
        target_link_options(${target} INTERFACE "LINKER:-u,${u}${function}")
    endforeach()

    set(folder ${PROJECT_BINARY_DIR}/delay_load)
    set(definitions ${folder}/${dll}.def)
    set(delay_library ${folder}/lib${dll}_delayed.a)
    # Written only when it changes, so that the library is not made again at every configure.
    file(WRITE ${definitions}.new "LIBRARY ${dll}.dll\nEXPORTS\n${exports}")
    configure_file(${definitions}.new ${definitions} COPYONLY)
    # -k: the DLL's own names have no @n.
    add_custom_command(OUTPUT ${delay_library}
                       COMMAND ${CMAKE_DLLTOOL} -k --dllname ${dll}.dll --input-def ${definitions}
                               --output-delaylib ${delay_library}
                       DEPENDS ${definitions}
                       COMMENT "Delay-import library for ${dll}")
    add_custom_target(${target}_library DEPENDS ${delay_library})
    add_dependencies(${target} ${target}_library)
    target_link_libraries(${target} INTERFACE ${delay_library})
endfunction()
