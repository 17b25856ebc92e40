#!/usr/bin/env bash
# Builds the 32-bit Windows program (and its tests) into build/win32, and the portable core with its
# tests natively into build/native when asked: build.sh [win32|native]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

for tree in "${@:-win32}"; do
    case "$tree" in
        win32)
            cmake -S "$root" -B "$root/build/win32" -DCMAKE_BUILD_TYPE=Release \
                -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null ;;
        native)
            cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug -DPRISMONTH_SANITIZE=ON >/dev/null ;;
        *) echo "unknown tree: $tree" >&2; exit 2 ;;
    esac
    cmake --build "$root/build/$tree" -j "$jobs"
done
