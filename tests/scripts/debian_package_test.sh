#!/usr/bin/env bash
# The Debian package of prismonth-cli that scripts/package.sh makes: debian_package_test.sh [DEB]
# What it holds and declares, the tool run from a throwaway root it is unpacked into, and
# lintian's verdict where lintian is installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=check.sh
source "$here/check.sh"

version=$(sed -n 's/^project(Prismonth VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")
architecture=$(dpkg --print-architecture)
deb=${1:-$root/dist/prismonth-cli_${version}_${architecture}.deb}
check "the package is dist/prismonth-cli_<version>_<architecture>.deb" yes "$(yes_if test -f "$deb")"
[ -f "$deb" ] || { check_summary; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# ---- What it holds: these files and the folders above them, owned by root, with Debian's modes
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
check "the files and their modes" "-rw-r--r-- root/root ./usr/share/bash-completion/completions/prismonth-cli
-rw-r--r-- root/root ./usr/share/doc/prismonth-cli/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/prismonth-cli/copyright
-rw-r--r-- root/root ./usr/share/fish/vendor_completions.d/prismonth-cli.fish
-rw-r--r-- root/root ./usr/share/man/man1/prismonth-cli.1.gz
-rw-r--r-- root/root ./usr/share/zsh/vendor-completions/_prismonth-cli
-rwxr-xr-x root/root ./usr/bin/prismonth-cli" "$files"
folders=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')
check "every folder 0755" "" "$folders"

field() { dpkg-deb --field "$deb" "$1"; }
check "Package" prismonth-cli "$(field Package)"
check "Version" "$version" "$(field Version)"
check "Architecture" "$architecture" "$(field Architecture)"
check "Section" utils "$(field Section)"
check "the description's summary" "show and change the month colours of a vshmain.prx module" \
    "$(field Description | head -1)"
check "a long description" yes "$(yes_if test "$(field Description | wc -l)" -ge 3)"
# As dpkg-shlibdeps finds them: the C and C++ runtimes, each with a version.
depends=$(field Depends)
for library in libc6 libstdc++6 libgcc-s1; do
    check "depends on $library, with a version" yes "$(yes_if test "${depends#*"$library (>= "}" != "$depends")"
done

# ---- Installed by dpkg into a throwaway root: the tool runs from there, and its files read as they
# should. The root's database knows only the packages this one depends on, as this system has them:
# dpkg then configures it only if what dpkg-shlibdeps found is there.
target=$scratch/root
database=$target/var/lib/dpkg
mkdir -p "$database/info" "$database/updates"
for name in $(sed 's/ *([^)]*)//g; s/,/ /g' <<<"$depends"); do
    dpkg-query -s "$name:$architecture" 2>/dev/null || dpkg-query -s "$name"
    echo
    touch "$database/info/$name:$architecture.list"
done >"$database/status" 2>"$scratch/query.log"
check "this system has what it depends on" "" "$(cat "$scratch/query.log")"
in_root() { dpkg --root="$target" --log=/dev/null --force-not-root "$@"; }
install_log=$(in_root --install "$deb" 2>&1)
check "dpkg installs it" 0 "$?"
check "dpkg installs it without a warning" "" "$(grep -i 'warning\|error' <<<"$install_log")"
check "it is installed" "install ok installed" "$(dpkg-query --admindir="$database" -W -f='${Status}' prismonth-cli)"
cli=$target/usr/bin/prismonth-cli
check "the tool runs: --version" "prismonth-cli $version" "$("$cli" --version 2>&1)"
check "built without sanitizers" no "$(yes_if grep -q 'libasan\|libubsan' <<<"$(readelf -d "$cli")")"
check "stripped" no "$(yes_if grep -q '\.symtab' <<<"$(readelf -S "$cli")")"
# A module of the first known build: zeros, so every colour is black until set.
head -c 344956 /dev/zero >"$scratch/vshmain.prx"
"$cli" set "$scratch/vshmain.prx" jan.text=#1E90FF dec.context=255,200,0 >/dev/null 2>&1
check "set writes the module" 0 "$?"
palette=$("$cli" export "$scratch/vshmain.prx" --format json 2>&1)
check "export reads it back: January's text" yes "$(yes_if grep -qi '"january": *"#1E90FF"' <<<"$palette")"
check "export reads it back: December's context" yes "$(yes_if grep -qi '"december": *"#FFC800"' <<<"$palette")"
check "the module keeps its length" 344956 "$(stat -c %s "$scratch/vshmain.prx")"
"$cli" show "$scratch/absent.prx" >/dev/null 2>&1
check "a missing module: exit 1" 1 "$?"

page=$(MANWIDTH=100 man -l "$target/usr/share/man/man1/prismonth-cli.1.gz" 2>&1)
check "the manual page renders" yes "$(yes_if grep -q '^PRISMONTH-CLI(1) ' <<<"$page")"
doc=$target/usr/share/doc/prismonth-cli
check "copyright: Debian's format" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$(head -1 "$doc/copyright")"
check "copyright: the licence" "License: Expat" "$(grep '^License:' "$doc/copyright")"
check "copyright: the holder" "$(sed -n 's/^Copyright (c) /Copyright: /p' "$root/LICENSE")" \
    "$(grep '^Copyright:' "$doc/copyright")"
check "changelog: this version first" "prismonth-cli ($version) unstable; urgency=medium" \
    "$(zcat "$doc/changelog.gz" | head -1)"
zcat "$doc/changelog.gz" >"$scratch/changelog"
check "changelog: Debian can read it" "$version" "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>&1)"
released=$(sed -n "s/^## $version - \([0-9-]*\)\$/\1/p" "$root/CHANGELOG.md")
check "changelog: dated as CHANGELOG.md dates $version" "$(date -u -d "$released" -R 2>&1)" \
    "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date 2>&1)"
check "the bash completion loads" yes "$(yes_if bash -c "source /usr/share/bash-completion/bash_completion
    source '$target/usr/share/bash-completion/completions/prismonth-cli'; complete -p prismonth-cli")"

# ---- Removed by dpkg: nothing of it is left in the root but dpkg's own records
in_root --remove prismonth-cli >/dev/null 2>&1
check "dpkg removes it" 0 "$?"
check "nothing is left but dpkg's records" "./var
./var/lib" "$(cd "$target" && find . -mindepth 1 -path ./var/lib/dpkg -prune -o -print | sort)"

# ---- lintian, where it is installed: no error; its warnings are shown
if command -v lintian >/dev/null; then
    verdict=$(lintian --allow-root "$deb" 2>&1)
    [ -n "$verdict" ] && echo "lintian says:"$'\n'"$verdict"
    check "lintian: no error" "" "$(grep '^E:' <<<"$verdict")"
else
    echo "lintian is not installed: not asked"
fi

check_summary
