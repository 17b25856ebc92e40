#!/usr/bin/env bash
# Saves the README's pictures of the window, made on a virtual display: screenshot.sh [FOLDER]
#   window.png           the program as it starts
#   window-loaded.png    a module loaded and a swatch focused, shown by a scene program of the tests
#   window-150.png       the same at 150 %, 144 dots per inch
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

# capture FILE WIDTHxHEIGHT PROGRAM [ARGUMENT...]: starts the program, waits for its window and
# saves that much of the desktop around its centre, where the window sits.
capture() {
    local file=$1 size=$2 pid
    shift 2
    local width=${size%x*} height=${size#*x}
    local left=$(((${wine_session_desktop_size%x*} - width) / 2))
    local top=$(((${wine_session_desktop_size#*x} - height) / 2))
    wine "$@" &
    pid=$!
    sleep 3
    import -window root -crop "${size}+${left}+${top}" +repage "$output/$file"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 1  # until the desktop has drawn itself where the window was
    echo "Saved $output/$file"
}

scene="$root/build/win32/tests/loaded_window_scene.exe"
capture window.png 380x470 "$root/build/win32/Prismonth.exe"
capture window-loaded.png 380x470 "$scene" 'C:\Modules'
trap 'wine_session_dots_per_inch 96; wine_session_stop' EXIT
wine_session_dots_per_inch 144
capture window-150.png 570x706 "$scene" 'C:\Modules'
