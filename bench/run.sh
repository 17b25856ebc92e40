#!/usr/bin/env bash
# The start-up benchmark: builds the Release program and the comparison program, checks the
# program's file (size, stripped, system DLLs only, with objdump -p), then times both under Wine
# on a virtual display, at 96 dots per inch (100 %) and then both again at 144 (150 %):
# bench/run.sh [PAIRS] (21 pairs by default at each, after 2 warm-up runs of each program).
# A benchmark, not a test: its figures depend on the machine and on what else runs on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=pairs.sh
source "$root/bench/pairs.sh"
read_pairs "${1:-}"

"$root/scripts/install-deps.sh"
# The program from the win32-release tree, the benchmark's own programs from bench/CMakePresets.json.
(cd "$root" && cmake --preset win32-release >/dev/null && cmake --build --preset program -j "$(nproc)" >/dev/null)
(cd "$root/bench" && cmake --preset bench >/dev/null && cmake --build --preset bench -j "$(nproc)" >/dev/null)

program="$root/build/win32/Prismonth.exe"
comparison="$root/build/bench/comparison.exe"
echo "== The program's file"
cmake -DPROGRAM="$program" -DOBJDUMP=i686-w64-mingw32-objdump -P "$root/tests/check_program_file.cmake"
echo "== The comparison program's file"
cmake -DPROGRAM="$comparison" -DOBJDUMP=i686-w64-mingw32-objdump -DDELAYED= -P "$root/tests/check_program_file.cmake"

# shellcheck source=../scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
wine_session_start "$root/build/win32"
trap 'wine_session_dots_per_inch 96; wine_session_stop' EXIT
for dots_per_inch in 96 144; do
    wine_session_dots_per_inch "$dots_per_inch"
    echo "== Start-up under Wine at $dots_per_inch dots per inch: $pairs pairs"
    wine "$root/build/bench/startup_harness.exe" --pairs "$pairs" --warm-up 2 "$program" "$comparison"
done
