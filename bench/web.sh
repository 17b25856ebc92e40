#!/usr/bin/env bash
# The page's benchmark: builds the page, then times its start-up against a blank page in the same
# headless Chromium, and opening and downloading a module: bench/web.sh [PAIRS] (21 by default).
# A benchmark, not a test: its figures depend on the machine and on what else runs on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=pairs.sh
source "$root/bench/pairs.sh"
read_pairs "${1:-}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" web >/dev/null
cd "$root"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error
node bench/web.mjs "$pairs"
