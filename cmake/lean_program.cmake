# prismonth_lean_program(TARGET): what keeps the window's program small and quick to start with
# MinGW. The figures come from link maps (-Wl,-Map) and from bench/run.sh.
#
# - --gc-sections drops unreferenced sections, such as the thousands of GUIDs in libuuid.
# - The verbose terminate handler prints the name of an uncaught exception's type on stderr and
#   brings libstdc++'s demangler and MinGW's printf with it (about 75 KiB). A GUI program has no
#   stderr to print on: abort at once instead.
# - libstdc++ raises its logic errors (an index past the end, a length past max_size(), a null
#   pointer for a string) through helpers that construct std::logic_error and its kind, whose
#   copy-on-write strings bring both of the library's std::string instantiations with them (about
#   80 KiB). In this program they are reached only by a broken precondition, which nothing
#   catches and which would end the program anyway: end it at once, without the library's
#   exception classes. Only these helpers change; operator new still throws std::bad_alloc.
#   Should anything in the program use a throwing library function these do not cover (std::stoi
#   and the like), the whole set comes back and the program grows by those 80 KiB again: the
#   program-file test reports it.
function(prismonth_lean_program target)
    if(NOT MINGW)
        return()
    endif()
    # 32-bit x86 puts an underscore before every C and C++ symbol name.
    set(u "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(u "_")
    endif()
    set(abort_early
        _ZN9__gnu_cxx27__verbose_terminate_handlerEv  # __gnu_cxx::__verbose_terminate_handler()
        _ZSt17__throw_bad_allocv                      # std::__throw_bad_alloc()
        _ZSt28__throw_bad_array_new_lengthv           # std::__throw_bad_array_new_length()
        _ZSt19__throw_logic_errorPKc                  # std::__throw_logic_error(const char*)
        _ZSt20__throw_length_errorPKc                 # std::__throw_length_error(const char*)
        _ZSt24__throw_out_of_range_fmtPKcz            # std::__throw_out_of_range_fmt(const char*, ...)
    )
    # The link options come before the objects and libraries on the command line, so that these
    # names are already defined when the libraries are searched.
    foreach(symbol IN LISTS abort_early)
        target_link_options(${target} PRIVATE "LINKER:--defsym,${u}${symbol}=${u}abort")
    endforeach()
    target_link_options(${target} PRIVATE LINKER:--gc-sections)
endfunction()
