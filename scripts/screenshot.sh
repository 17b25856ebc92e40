#!/usr/bin/env bash
# Saves the README's pictures of the window, made on a virtual display: screenshot.sh [FOLDER]
#   window.png           the program as it starts
#   window-loaded.png    a module loaded and a swatch focused, shown by a scene program of the tests
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/docs}

"$root/scripts/install-deps.sh"
command -v import >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq imagemagick >/dev/null; }
"$root/scripts/build.sh" win32

# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
wine_session_start "$root/build/win32"
trap wine_session_stop EXIT
mkdir -p "$output"

# capture FILE PROGRAM [ARGUMENT...]: starts the program, waits for its window and saves it.
capture() {
    local file=$1 pid
    shift
    wine "$@" &
    pid=$!
    sleep 3
    # The window sits centred on the 1024x768 desktop.
    import -window root -crop 380x470+322+149 +repage "$output/$file"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 1  # until the desktop has drawn itself where the window was
    echo "Saved $output/$file"
}

capture window.png "$root/build/win32/Prismonth.exe"
capture window-loaded.png "$root/build/win32/tests/loaded_window_scene.exe" 'C:\Modules'
