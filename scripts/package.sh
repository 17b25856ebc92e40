#!/usr/bin/env bash
# Builds the Release program and makes the archive a user downloads:
# dist/Prismonth-<version>-win32.zip, with the programs, the README, the LICENSE and the CHANGELOG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" win32
cd "$root"
cmake --build --preset release-archive
