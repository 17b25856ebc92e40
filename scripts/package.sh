#!/usr/bin/env bash
# Builds the Release program and makes what a user downloads:
#   dist/Prismonth-<version>-win32.zip   the programs, the README, the LICENSE and the CHANGELOG
#   dist/prismonth-cli_<version>_<architecture>.deb   prismonth-cli for Debian, with its manual page
#                                        and completions, from a Release tree of its own
#   dist/Prismonth-<version>-web.html    the web page as one file that works opened from disk
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" win32 web
cd "$root"
cmake --build --preset release-archive

# The tests' native tree has the sanitizers in it: the package gets a tree of its own. The dates
# in its changelog and manual page are those of the last commit, so that a rebuild makes the same.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi
cmake --preset package-native >/dev/null
cmake --build --preset package-native -j "$(nproc)"
cpack --preset cli-deb
mkdir -p dist
cp build/package-native/packages/prismonth-cli_*.deb dist/
cmake --build --preset web-release
