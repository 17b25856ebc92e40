# The compiler and linker settings of the project's own targets, each an interface target that a
# target links, so that nothing is set for a whole directory: GoogleTest, built from source in the
# same tree, keeps its own flags. prismonth_build_flags brings them all; a tree that needs other
# sanitizers (a fuzzer's, say) links the others one by one.
#   prismonth_warnings               the warnings we keep at zero
#   prismonth_float_flags            single-precision floats stay single precision on 32-bit x86
#   prismonth_sanitizers             AddressSanitizer and UndefinedBehaviorSanitizer (PRISMONTH_SANITIZE),
#                                    and libFuzzer's coverage (PRISMONTH_FUZZ)
#   prismonth_windows_definitions    the Windows headers as the program uses them
# prismonth_size_flags is linked, besides, by every target that goes into the window's program.
include_guard(GLOBAL)

add_library(prismonth_warnings INTERFACE)
if(MSVC)
    # With its warnings: MSVC's standard-conforming mode and UTF-8 sources.
    target_compile_options(prismonth_warnings INTERFACE /W4 /permissive- /utf-8)
else()
    target_compile_options(prismonth_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()

add_library(prismonth_float_flags INTERFACE)
# Emscripten calls its target x86 too, but WebAssembly has no x87 to keep off.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT EMSCRIPTEN
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "i.86|x86|X86|AMD64")
    # The stored colours are floats, and the conversion is tested bit for bit: keep the
    # arithmetic off the x87 stack, whose wider registers would round differently.
    target_compile_options(prismonth_float_flags INTERFACE -msse2 -mfpmath=sse)
endif()

add_library(prismonth_sanitizers INTERFACE)
if(PRISMONTH_SANITIZE)
    target_compile_options(prismonth_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(prismonth_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(PRISMONTH_FUZZ)
    # libFuzzer's coverage in every target of the tree; the harnesses link the fuzzer itself.
    target_compile_options(prismonth_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

add_library(prismonth_windows_definitions INTERFACE)
if(WIN32)
    # Unicode (W) functions throughout; Windows 7 is the oldest system the program asks for.
    target_compile_definitions(prismonth_windows_definitions INTERFACE
        UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

add_library(prismonth_build_flags INTERFACE)
target_link_libraries(prismonth_build_flags INTERFACE
    prismonth_warnings prismonth_float_flags prismonth_sanitizers prismonth_windows_definitions)

# The window's program is held to a size: everything in it is optimised for size, since none of it
# is busy for long. And all of it runs on the window's one thread, so a function's static needs no
# lock, and libstdc++'s guard for one stays out of the file (2 KiB). With MinGW, in Release.
add_library(prismonth_size_flags INTERFACE)
if(MINGW)
    target_compile_options(prismonth_size_flags INTERFACE "$<$<CONFIG:Release>:-Os;-fno-threadsafe-statics>")
endif()
