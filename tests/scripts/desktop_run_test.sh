#!/usr/bin/env bash
# scripts/run.sh and the Wine prefix it runs the program in, as far as they can be tested without
# a display: where the prefix lies, how it is made, the module's path as the program is given it,
# and what the script says without a display.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/desktop-prefix.sh
source "$root/scripts/desktop-prefix.sh"

# shellcheck source=check.sh
source "$root/tests/scripts/check.sh"

scratch=$(mktemp -d)
trap 'WINEPREFIX=$scratch/data/prismonth/wineprefix wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT

# ---- Where the prefix lies
check "the prefix under XDG_DATA_HOME" /srv/data/prismonth/wineprefix \
    "$(XDG_DATA_HOME=/srv/data HOME=/home/u desktop_prefix_path)"
check "the prefix under ~/.local/share without XDG_DATA_HOME" /home/u/.local/share/prismonth/wineprefix \
    "$(unset XDG_DATA_HOME; HOME=/home/u desktop_prefix_path)"
check "a relative XDG_DATA_HOME is ignored" /home/u/.local/share/prismonth/wineprefix \
    "$(XDG_DATA_HOME=data HOME=/home/u desktop_prefix_path)"

# ---- Made on first use: 32-bit, no virtual desktop, Wine's TrueType fonts
export XDG_DATA_HOME=$scratch/data
prefix=$scratch/data/prismonth/wineprefix
desktop_prefix_prepare >"$scratch/first.log" 2>&1  # here, not in a subshell: it sets WINEPREFIX
check "the first use makes the prefix" "Creating the Wine prefix in $prefix" "$(cat "$scratch/first.log")"
check "the prefix is the one in use" "$prefix" "$WINEPREFIX"
check "a 32-bit prefix" yes "$(yes_if grep -qx '#arch=win32' "$prefix/system.reg")"
# The tests' prefix sets HKCU\Software\Wine\Explorer\Desktop; this one must not.
check "no virtual desktop" no "$(yes_if grep -q '^\[Software\\\\Wine\\\\Explorer' "$prefix/user.reg")"
missing_fonts=""
for font in /usr/share/wine/fonts/*.ttf; do
    [ -f "$prefix/drive_c/windows/Fonts/${font##*/}" ] || missing_fonts+=" ${font##*/}"
done
check "Wine's TrueType fonts in the prefix" "" "$missing_fonts"
check "Marlett among them, for the caption buttons" yes "$(yes_if test -f "$prefix/drive_c/windows/Fonts/marlett.ttf")"

rm "$prefix/drive_c/windows/Fonts/tahoma.ttf"
second=$(desktop_prefix_prepare 2>&1)
check "a later use keeps the prefix" "" "$second"
check "a later use puts back a missing font" yes "$(yes_if test -f "$prefix/drive_c/windows/Fonts/tahoma.ttf")"

# ---- The module's Linux path as the program's command-line path
mkdir -p "$scratch/work"
while IFS='|' read -r name linux windows; do
    check "path: $name" "$windows" "$(cd "$scratch/work" && LANG=C.UTF-8 desktop_program_path "$linux")"
done <<'CASES'
plain|/tmp/vshmain.prx|Z:\tmp\vshmain.prx
spaces|/tmp/my modules/vshmain copy.prx|Z:\tmp\my modules\vshmain copy.prx
non-ASCII|/tmp/Modüle été 月/vshmain.prx|Z:\tmp\Modüle été 月\vshmain.prx
CASES
check "path: relative to the current folder" "Z:${scratch//\//\\}\\work\\sub\\vshmain.prx" \
    "$(cd "$scratch/work" && desktop_program_path sub/vshmain.prx)"

# ---- The script itself
output=$("$root/scripts/run.sh" one two 2>&1); status=$?
check "two modules: a usage error" 2 "$status"
check "two modules: the usage" "usage: $root/scripts/run.sh [MODULE]" "$output"
output=$("$root/scripts/run.sh" "$scratch/none.prx" 2>&1); status=$?
check "a missing module: a usage error" 2 "$status"
check "a missing module: named" "$root/scripts/run.sh: $scratch/none.prx: no such file" "$output"
output=$(env -u DISPLAY "$root/scripts/run.sh" 2>&1); status=$?
check "without a display: it fails" 1 "$status"
check "without a display: the program is built" yes "$(yes_if test -f "$root/build/window/Prismonth.exe")"
for mention in "DISPLAY is not set" docs/window.png scripts/screenshot.sh "prismonth-cli show MODULE" \
    "scripts/install-deps.sh cli" "cmake --preset cli-release" "cmake --install build/cli-release"; do
    check "without a display: it mentions $mention" yes "$(yes_if grep -qF "$mention" <<<"$output")"
done
check "without a display: it points at no tree of the tests" no "$(yes_if grep -qE 'build/(native|win32)' <<<"$output")"

check_summary
