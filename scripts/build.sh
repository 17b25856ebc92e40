#!/usr/bin/env bash
# Builds the 32-bit Windows program (and its tests) into build/win32, and the portable core with its
# tests natively into build/native when asked: build.sh [win32|native]... Several trees build at
# the same time, each telling what it did once it is done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
trees=("${@:-win32}")

for tree in "${trees[@]}"; do
    case "$tree" in
        win32)
            cmake -S "$root" -B "$root/build/win32" -DCMAKE_BUILD_TYPE=Release \
                -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null ;;
        native)
            cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug -DPRISMONTH_SANITIZE=ON >/dev/null ;;
        *) echo "unknown tree: $tree" >&2; exit 2 ;;
    esac
done

if [ ${#trees[@]} -eq 1 ]; then
    exec cmake --build "$root/build/${trees[0]}" -j "$jobs"
fi
pids=()
for tree in "${trees[@]}"; do
    cmake --build "$root/build/$tree" -j "$jobs" >"$root/build/$tree.build.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!trees[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    cat "$root/build/${trees[$i]}.build.log"
    if [ $status -ne 0 ]; then
        echo "== The ${trees[$i]} tree failed to build" >&2
        failed=1
    fi
done
exit $failed
