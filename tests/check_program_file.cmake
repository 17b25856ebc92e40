# Checks the file of the shipped program: at most MAX_KIB KiB, stripped, and importing only DLLs
# of the system, none of them among those it loads when first used (DELAYED), and none of the
# functions that Windows 7 lacks, which it looks up when it runs.
#
#     cmake -DPROGRAM=Prismonth.exe -DOBJDUMP=objdump [-DMAX_KIB=200] [-DDELAYED=comdlg32,shell32]
#           -P check_program_file.cmake
#
# Run as a test (tests/windows_tests.cmake) and by bench/run.sh. Prints what it found either way.

if(NOT DEFINED MAX_KIB)
    set(MAX_KIB 200)
endif()
if(NOT DEFINED DELAYED)
    set(DELAYED comdlg32,shell32)
endif()
string(REPLACE "," ";" DELAYED "${DELAYED}")
# The DLLs of Windows the program may import; a MinGW runtime DLL (libstdc++-6, libgcc_s_dw2-1,
# libwinpthread-1) would mean the program is not static.
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 uxtheme
                version)

set(problems "")
file(SIZE "${PROGRAM}" size)
math(EXPR limit "${MAX_KIB} * 1024")
math(EXPR kib_tenths "(${size} * 10 + 512) / 1024")
math(EXPR kib "${kib_tenths} / 10")
math(EXPR tenth "${kib_tenths} % 10")
message("${PROGRAM}: ${size} bytes (${kib}.${tenth} KiB, at most ${MAX_KIB} KiB)")
if(size GREATER limit)
    list(APPEND problems "larger than ${MAX_KIB} KiB: the link map (-Wl,-Map) shows what grew (cmake/lean_program.cmake says what was cut)")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
if(NOT headers MATCHES "symbols stripped")
    list(APPEND problems "not stripped")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(names "")
foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: *" "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" name)
    string(REGEX REPLACE "\\.(dll|drv)$" "" name "${name}")
    list(APPEND names ${name})
    list(FIND system_dlls ${name} system_at)
    list(FIND DELAYED ${name} delayed_at)
    if(system_at EQUAL -1)
        list(APPEND problems "imports ${name}, which is not a DLL of the system")
    elseif(delayed_at GREATER -1)
        list(APPEND problems "imports ${name} at start: a function of it is not among those delay-loaded (system_services/CMakeLists.txt)")
    endif()
endforeach()
list(JOIN names " " names)
message("imports at start: ${names}")

# An import of one of these would keep the program from starting on Windows 7 and 8.1
# (system_services/display_scale.cpp looks them up instead).
foreach(function GetDpiForWindow GetSystemMetricsForDpi AdjustWindowRectExForDpi)
    if(headers MATCHES "[0-9a-f]+[ \t]+[0-9]+[ \t]+${function}\n")
        list(APPEND problems "imports ${function}, which Windows 7 lacks: look it up when the program runs")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "${PROGRAM}:\n  ${problems}")
endif()
