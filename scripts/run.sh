#!/usr/bin/env bash
# Builds the program and starts it under Wine on this machine's desktop: run.sh [MODULE]
# MODULE, a module file, is opened at start, as the program's command-line path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -gt 1 ]; then
    echo "usage: $0 [MODULE]" >&2
    exit 2
fi
module=${1:-}
if [ -n "$module" ] && [ ! -f "$module" ]; then
    echo "$0: $module: no such file" >&2
    exit 2
fi

"$root/scripts/install-deps.sh" window
# The program alone, in a tree of its own: neither the tests nor prismonth-cli, nor what they need.
(cd "$root" && cmake --preset window-release >/dev/null && cmake --build --preset window-release -j "$(nproc)")
program=$root/build/window/Prismonth.exe

if [ -z "${DISPLAY:-}" ]; then
    echo "Built $program, but there is no display to show it on (DISPLAY is not set)." >&2
    echo "Run this from a desktop session. Without one, docs/window.png and docs/window-loaded.png show" >&2
    echo "the window (scripts/screenshot.sh makes them anew on a virtual display), and prismonth-cli" >&2
    echo "shows and changes a module's colours from a terminal. To build and install it:" >&2
    echo "  scripts/install-deps.sh cli" >&2
    echo "  cmake --preset cli-release && cmake --build --preset cli-release" >&2
    echo "  cmake --install build/cli-release --prefix ~/.local" >&2
    echo "then prismonth-cli show MODULE (or install the .deb that scripts/package.sh makes)." >&2
    exit 1
fi
# shellcheck source=desktop-prefix.sh
source "$root/scripts/desktop-prefix.sh"
desktop_prefix_prepare
arguments=()
if [ -n "$module" ]; then
    windows_path=$(desktop_program_path "$module") || { echo "$0: Wine cannot name $module" >&2; exit 1; }
    arguments+=("$windows_path")
fi
exec wine "$program" "${arguments[@]}"
