#!/usr/bin/env bash
# Starts the program on a virtual display and saves a picture of its window: screenshot.sh [FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/docs/window.png}

"$root/scripts/install-deps.sh"
command -v import >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq imagemagick >/dev/null; }
"$root/scripts/build.sh" win32

# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
wine_session_start "$root/build/win32"
trap wine_session_stop EXIT
wine "$root/build/win32/Prismonth.exe" &
sleep 3
mkdir -p "$(dirname "$output")"
# The window sits centred on the 1024x768 desktop.
import -window root -crop 380x470+322+149 +repage "$output"
echo "Saved $output"
