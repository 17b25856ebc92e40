# Sourced by run.sh: the Wine prefix the program runs in on this machine's desktop, the user's
# own and not the tests' (no virtual desktop: the program's window is a window of the desktop).
#   desktop_prefix_path          prints where it is
#   desktop_prefix_prepare       uses it, and makes it on first use
#   desktop_program_path PATH    prints the Linux PATH as the program takes it on its command line
# shellcheck source=wine-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"

desktop_prefix_path() {
    local data=${XDG_DATA_HOME:-}
    # A relative XDG_DATA_HOME is to be ignored, as XDG says.
    [[ $data == /* ]] || data=$HOME/.local/share
    echo "$data/prismonth/wineprefix"
}

desktop_prefix_prepare() {
    wine_prefix_use "$(desktop_prefix_path)"
    wine_prefix_exists || wine_prefix_make
    wine_session_install_fonts
}

# Needs the prefix in use: its drive letters say where a Linux path lies.
desktop_program_path() {
    winepath -w "$1" 2>/dev/null
}
