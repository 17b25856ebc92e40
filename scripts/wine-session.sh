# Sourced: a private Wine prefix, one persistent wineserver and a virtual display for one run.
#   wine_session_start BUILD_DIR [--no-display]   then   wine_session_stop
# wine_session_prepare BUILD_DIR makes the prefix alone, and may run ahead, while the trees build.
# wine_session_dots_per_inch DPI sets the scale for the programs started after it.
# wine_prefix_use PREFIX and wine_prefix_make are the parts that every prefix of ours shares.

# The settings of every Wine run of ours, for the 32-bit prefix at PREFIX.
wine_prefix_use() {
    export WINEARCH=win32
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer
}

# Whether the prefix in use has been made.
wine_prefix_exists() { [ -f "$WINEPREFIX/system.reg" ]; }

# Makes the prefix in use, with Wine's own defaults: each window a window of the desktop's own.
wine_prefix_make() {
    echo "Creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1
    wineserver -w
}

# The virtual desktop's size: the whole display, so that the window at 192 dots per inch fits on it
# (Wine keeps a window no taller than the desktop and its frame).
wine_session_desktop_size=1280x1024

wine_session_prepare() {
    local build_dir=$1
    wine_prefix_use "$build_dir/wineprefix"
    if ! wine_prefix_exists; then
        wine_prefix_make
    fi
    # One virtual desktop: windows drawn by Wine itself, with their frames, and no X window per
    # top-level window to wait for. Set again in a prefix made with another size.
    if ! grep -q "^\"Default\"=\"$wine_session_desktop_size\"" "$WINEPREFIX/user.reg"; then
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$wine_session_desktop_size" /f \
            >/dev/null 2>&1
        wineserver -w
    fi
    wine_session_install_fonts
}

wine_session_start() {
    wine_session_prepare "$1"
    wine_session_display_pid=
    if [ "${2:-}" != "--no-display" ] && [ -z "${PRISMONTH_USE_DISPLAY:-}" ]; then
        local fifo display_number
        fifo=$(mktemp -u)
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 "${wine_session_desktop_size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        wine_session_display_pid=$!
        read -r display_number <"$fifo"
        rm -f "$fifo"
        export DISPLAY=":$display_number"
    fi
    # Every process start would otherwise bring up and tear down a wineserver of its own.
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 || true
}

# Wine's own TrueType fonts: Marlett draws the caption buttons (without it they show as the letters
# "0 1 r"), Tahoma the dialogs. This Wine looks for them in C:\windows\Fonts and in its data
# directory's ../fonts, which is /usr/share/fonts itself, while fonts-wine installs them in
# /usr/share/wine/fonts: the prefix's Fonts folder gets a copy, in a fresh prefix and in an old one.
# The bitmap fonts stay out: with them "MS Sans Serif", the window's font, would turn into a bitmap
# face that Wine cannot slant, and the window's text would no longer be what the tests measured.
wine_session_install_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && [ ! -e "$fonts/${font##*/}" ] && cp "$font" "$fonts/"
    done
    return 0
}

# wine_session_dots_per_inch DPI: the scale the display settings give (LogPixels), for the programs
# started from now on; 96, 100 %, is what a prefix starts with.
wine_session_dots_per_inch() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

wine_session_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "${wine_session_display_pid:-}" ]; then
        kill "$wine_session_display_pid" 2>/dev/null || true
        wait "$wine_session_display_pid" 2>/dev/null || true
    fi
}
