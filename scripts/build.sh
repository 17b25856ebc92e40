#!/usr/bin/env bash
# Builds the 32-bit Windows program (and its tests) into build/win32, and when asked the portable
# core with its tests natively into build/native, the fuzzing harnesses into build/fuzz, the page
# into build/web and the core's tests as WebAssembly into build/web-tests, prismonth-cli to install
# into build/cli-release and the window's program alone into build/window:
# build.sh [win32|native|fuzz|web|web-tests|cli|window]... Each tree is a preset of
# CMakePresets.json (win32: win32-release, native: native-asan, fuzz, web, web-tests, cli:
# cli-release, window: window-release). Several trees build at the same time, each telling what
# it did once it is done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"  # where CMake looks for the presets
jobs=$(nproc)
trees=("${@:-win32}")

presets=()
for tree in "${trees[@]}"; do
    case "$tree" in
        win32) presets+=(win32-release) ;;
        native) presets+=(native-asan) ;;
        cli) presets+=(cli-release) ;;
        window) presets+=(window-release) ;;
        fuzz|web|web-tests) presets+=("$tree") ;;
        *) echo "unknown tree: $tree" >&2; exit 2 ;;
    esac
    cmake --preset "${presets[-1]}" >/dev/null
done

if [ ${#trees[@]} -eq 1 ]; then
    exec cmake --build --preset "${presets[0]}" -j "$jobs"
fi
pids=()
for i in "${!trees[@]}"; do
    tree=${trees[$i]}
    cmake --build --preset "${presets[$i]}" -j "$jobs" >"$root/build/$tree.build.log" 2>&1 &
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
