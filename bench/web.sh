#!/usr/bin/env bash
# The page's benchmark: builds the page, then times its start-up against a blank page in Chromium,
# Firefox ESR and WebKitGTK, and opening and downloading a module:
# bench/web.sh [PAIRS] [ENGINE...] (21 pairs by default; chromium, firefox and webkit).
# A benchmark, not a test: its figures depend on the machine and on what else runs on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=pairs.sh
source "$root/bench/pairs.sh"
read_pairs "${1:-}"
shift || true

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" web >/dev/null
cd "$root"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error
node bench/web.mjs "$pairs" "$@"
