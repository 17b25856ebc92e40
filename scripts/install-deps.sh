#!/usr/bin/env bash
# Installs the Debian packages that a face of the project needs, where they are missing:
# install-deps.sh [window|cli|page|tests|all]...
#   window  building the 32-bit program and starting it under Wine (scripts/run.sh)
#   cli     building prismonth-cli natively, with its manual page, and installing it
#   page    building the page with emscripten
#   tests   what the tests add to those: scripts/test.sh's trees, checks and browsers
#   all     all of them, the default: what scripts/test.sh needs
set -euo pipefail

# fonts-wine: the fonts the window is laid out in.
window=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine wine32:i386 fonts-wine)
# libcli11-dev, nlohmann-json3-dev: the tool's libraries; help2man: its manual page.
cli=(cmake make g++ libcli11-dev nlohmann-json3-dev help2man)
# nlohmann-json3-dev: the JSON palette; python3: the single-file page.
page=(cmake make emscripten nlohmann-json3-dev python3)
# googletest: every test program. xvfb, xauth: the virtual display of the Wine and browser tests.
# dpkg-dev, fakeroot, lintian: the Debian package; man-db, bash-completion, zsh, fish: the tests of
# the manual page and the completions. clang-14, libclang-rt-14-dev: the fuzzing harnesses
# (libFuzzer and the sanitizers' runtimes). clang-format-14: the check of the code's layout.
# chromium, firefox-esr, webkit2gtk-driver with the MiniBrowser of libwebkit2gtk-4.1-0: the
# page's tests, driven from Node.js.
tests=(googletest xvfb xauth dpkg-dev fakeroot lintian man-db bash-completion zsh fish clang-14 libclang-rt-14-dev
       clang-format-14 chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0)
# Any Node.js 18 or later will do for the page's tests, Debian's too.
command -v node >/dev/null || tests+=(nodejs)
command -v npm >/dev/null || tests+=(npm)

packages=()
for face in "${@:-all}"; do
    case "$face" in
        window) packages+=("${window[@]}") ;;
        cli) packages+=("${cli[@]}") ;;
        page) packages+=("${page[@]}") ;;
        tests) packages+=("${tests[@]}") ;;
        all) packages+=("${window[@]}" "${cli[@]}" "${page[@]}" "${tests[@]}") ;;
        *)
            echo "usage: $0 [window|cli|page|tests|all]..." >&2
            exit 2
            ;;
    esac
done

mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Wine's 32-bit half comes from the i386 architecture, which only the window needs.
needs_i386=no
for package in "${missing[@]}"; do
    [[ $package == *:i386 ]] && needs_i386=yes
done

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    if [ $needs_i386 = yes ]; then
        echo "Install them as root (wine32 needs 'dpkg --add-architecture i386' first), then run again." >&2
    else
        echo "Install them as root, then run again." >&2
    fi
    exit 1
fi

echo "Installing: ${missing[*]}"
if [ $needs_i386 = yes ]; then
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
