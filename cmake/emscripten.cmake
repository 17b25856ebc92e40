# Building with emscripten. Debian's emscripten keeps the JavaScript parser its linker runs (acorn)
# in /usr/share/nodejs, where a Node.js of another origin does not look.
include_guard(GLOBAL)

if(IS_DIRECTORY /usr/share/nodejs)
    set(node_path /usr/share/nodejs)
    if(DEFINED ENV{NODE_PATH})
        string(APPEND node_path ":$ENV{NODE_PATH}")
    endif()
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})
endif()

