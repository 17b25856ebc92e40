#!/usr/bin/env bash
# Builds the program and starts it under Wine on this machine's display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" win32

if [ -z "${DISPLAY:-}" ]; then
    echo "Built $root/build/win32/Prismonth.exe, but there is no display to show it on (DISPLAY is not set)." >&2
    echo "Run this from a desktop session, or see scripts/screenshot.sh for a picture made on a virtual display." >&2
    exit 1
fi
# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
wine_session_start "$root/build/win32" --no-display
trap wine_session_stop EXIT
wine "$root/build/win32/Prismonth.exe"
