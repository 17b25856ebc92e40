#!/usr/bin/env bash
# A second release, made as a maintainer makes one: second_release_test.sh
# In a copy of the tree, the version in CMakeLists.txt goes up by one and a dated entry goes on top
# of CHANGELOG.md, nothing else. The Debian package then builds, its changelog holds both versions,
# each with its own date, and debian_package_test.sh passes on it, lintian's verdict included.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=check.sh
source "$here/check.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
mkdir -p "$tree"
# The files git knows of, as the work tree has them now; no build tree comes along.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$tree")

version=$(sed -n 's/^project(Prismonth VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2.\3/p' "$tree/CMakeLists.txt")
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
last_date=$(sed -n 's/^## [0-9.]* - \([0-9-]*\)$/\1/p' "$tree/CHANGELOG.md" | head -1)
next_date=$(date -u -d "$last_date + 1 day" +%F)
sed -i "s/^project(Prismonth VERSION $version/project(Prismonth VERSION $next/" "$tree/CMakeLists.txt"
first=$(grep -n -m1 '^## ' "$tree/CHANGELOG.md" | cut -d: -f1)
sed -i "${first}i ## $next - $next_date\\
\\
- The release after $version.\\
" "$tree/CHANGELOG.md"
check "the copy's version is bumped" "$next" \
    "$(sed -n 's/^project(Prismonth VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$tree/CMakeLists.txt")"
check "the real tree keeps its version" "$version" \
    "$(sed -n 's/^project(Prismonth VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")"

# As scripts/package.sh makes the package, in the copy.
(cd "$tree" && cmake --preset package-native >"$scratch/configure.log" 2>&1 &&
    cmake --build --preset package-native -j "$(nproc)" >"$scratch/build.log" 2>&1 &&
    cpack --preset cli-deb >"$scratch/cpack.log" 2>&1)
status=$?
check "the package of $next builds" 0 "$status"
[ "$status" -eq 0 ] || { tail -20 "$scratch"/*.log; check_summary; exit 1; }
deb=$(ls "$tree"/build/package-native/packages/prismonth-cli_"$next"_*.deb)

changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/prismonth-cli/changelog.gz | zcat)
check "the changelog: both versions, the new one first" "$next $version" \
    "$(dpkg-parsechangelog -l - --all --format rfc822 <<<"$changelog" | sed -n 's/^Version: //p' | tr '\n' ' ' |
        sed 's/ $//')"
check "the changelog: each its own date" "$(date -u -d "$next_date" -R | sed 's/ [0-9:]* +0000$//')
$(date -u -d "$last_date" -R | sed 's/ [0-9:]* +0000$//')" \
    "$(sed -n 's/^ -- .*  \(.*\) 00:00:00 +0000$/\1/p' <<<"$changelog" | head -2)"
if command -v lintian >/dev/null; then
    check "lintian: the new entry has a new date" "" \
        "$(lintian --allow-root "$deb" 2>&1 | grep 'latest-changelog-entry-without-new-date')"
fi
# Everything else about the package, as for the release itself.
"$tree/tests/scripts/debian_package_test.sh" "$deb" >"$scratch/package_test.log" 2>&1
status=$?
check "debian_package_test.sh passes on it" 0 "$status"
[ "$status" -eq 0 ] || grep -v '^ok' "$scratch/package_test.log"

check_summary
