#!/usr/bin/env bash
# Installs what is missing, builds the trees and runs every test: the files' layout, the portable
# core natively under the sanitizers and as WebAssembly under Node.js, the fuzzing harnesses on their
# seeds and for a few seconds each, one mutant that the native tests must kill, the page in
# Chromium, Firefox and WebKit, everything on the 32-bit Windows build under Wine, then the Linux
# desktop's tests.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh" || exit 1
# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
# The Wine prefix is made while the trees build.
mkdir -p "$root/build"
(wine_session_prepare "$root/build/win32" >"$root/build/wineprefix.log" 2>&1) &
prefix=$!
"$root/scripts/build.sh" native win32 fuzz web web-tests cli || exit 1
wait $prefix || { cat "$root/build/wineprefix.log"; exit 1; }
# The release archive, which a test checks against the program the tests run.
"$root/scripts/package.sh" >/dev/null || exit 1

echo "== Layout (.clang-format, .editorconfig) and layers"
"$root/scripts/check-layout.sh"
layout=$?
"$root/scripts/check-layers.sh" || layout=1

echo "== Native tests (portable core)"
(cd "$root" && ctest --preset native-asan -j "$(nproc)")
native=$?

"$root/scripts/fuzz.sh" --check
fuzz=$?

echo "== Mutation testing: one mutant (scripts/mutate.sh --check)"
"$root/scripts/mutate.sh" --check "$root/build/native"
mutation=$?

echo "== WebAssembly tests (portable core under Node.js)"
(cd "$root" && ctest --preset web-tests -j "$(nproc)")
wasm=$?

echo "== The page in Chromium, Firefox ESR and WebKitGTK"
# puppeteer-core, axe-core and lighthouse from package-lock.json; nothing downloads a browser, the
# tests use the system's, and WebKit's an Xvfb display of its own.
(cd "$root" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error &&
    node --test tests/web/)
page=$?

echo "== Windows tests under Wine (Release build)"
# Month names and message texts are checked in English; UTF-8 lets file names hold any character.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
wine_session_start "$root/build/win32"
# One program start per suite; suites that show windows take the desktop in turn, those that use
# real input or the clipboard run alone (see tests/test_suites.cmake).
(cd "$root" && ctest --preset win32-release -j "$(nproc)")
windows=$?
wine_session_stop

echo "== Linux desktop, package and install tests"
"$root/tests/scripts/desktop_run_test.sh"
linux=$?
"$root/tests/scripts/debian_package_test.sh" || linux=1
"$root/tests/scripts/second_release_test.sh" || linux=1
"$root/tests/scripts/install_test.sh" "$root/build/cli-release" || linux=1

outcome() { [ "$1" -eq 0 ] && echo passed || echo FAILED; }
echo "== Layout and layers: $(outcome $layout); native: $(outcome $native); fuzzing harnesses: $(outcome $fuzz);" \
    "mutation check: $(outcome $mutation); WebAssembly: $(outcome $wasm); page: $(outcome $page);" \
    "Windows under Wine: $(outcome $windows); Linux desktop, package and install: $(outcome $linux)"
for result in $layout $native $fuzz $mutation $wasm $page $windows $linux; do
    [ "$result" -eq 0 ] || exit 1
done
