#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where they are missing.
set -euo pipefail

# fonts-wine: the fonts the window is laid out in. libcli11-dev, nlohmann-json3-dev: prismonth-cli.
# help2man: its manual page; dpkg-dev, fakeroot, lintian: its Debian package; man-db,
# bash-completion, zsh, fish: the tests of the page and the completions. clang-14, libclang-rt-14-dev:
# the fuzzing harnesses (libFuzzer and the sanitizers' runtimes). emscripten, chromium: the web page
# and its tests; firefox-esr, webkit2gtk-driver and libwebkit2gtk-4.1-0 (its MiniBrowser): the
# page's tests in the other two engines. clang-format-14: the check of the code's layout.
packages=(cmake make g++ googletest g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine wine32:i386 fonts-wine xvfb xauth
          libcli11-dev nlohmann-json3-dev help2man dpkg-dev fakeroot lintian man-db bash-completion zsh fish
          clang-14 libclang-rt-14-dev clang-format-14 emscripten chromium firefox-esr webkit2gtk-driver
          libwebkit2gtk-4.1-0)
# The page's tests run in Chromium, driven from Node.js: any Node.js 18 or later will do, Debian's too.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (wine32 needs 'dpkg --add-architecture i386' first), then run again." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
