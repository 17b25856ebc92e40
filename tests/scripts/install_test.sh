#!/usr/bin/env bash
# What `cmake --install` puts down for prismonth-cli, as the README says to install it from the
# cli-release tree: a tool with no sanitizer in it, stripped, and its manual page and completions,
# each where man and each shell find it: install_test.sh BUILD_TREE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$1
# shellcheck source=check.sh
source "$here/check.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$tree" --prefix "$prefix" >"$scratch/install.log" 2>&1
check "cmake --install succeeds" 0 "$?"
check "the files, each where its reader looks" "bin/prismonth-cli
share/bash-completion/completions/prismonth-cli
share/fish/vendor_completions.d/prismonth-cli.fish
share/man/man1/prismonth-cli.1.gz
share/zsh/site-functions/_prismonth-cli" "$(cd "$prefix" && find . -type f -printf '%P\n' | sort)"

# Built for use, not for the tests: no sanitizer's runtime among the libraries it loads, none of
# the calls that instrumented code makes into one, and no symbol table or debugging sections.
tool=$prefix/bin/prismonth-cli
version=$(sed -n 's/^project(Prismonth VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$here/../../CMakeLists.txt")
check "the tool runs and shows the project's version" yes "$(yes_if grep -qF "$version" <<<"$("$tool" --version)")"
check "no sanitizer runtime among the libraries it needs" "" \
    "$(readelf -d "$tool" | grep NEEDED | grep -Ei 'asan|ubsan|lsan|tsan|msan|clang_rt')"
check "no call into a sanitizer runtime" "" "$(readelf --dyn-syms -W "$tool" | grep -Eo '__(asan|ubsan|lsan|tsan|msan)_[A-Za-z0-9_]*' | head -3)"
check "stripped: no symbol table and no debugging sections" "" \
    "$(readelf -S -W "$tool" | grep -Eo '\.(symtab|debug_[a-z_]*)' | sort -u | tr '\n' ' ')"

# Each reader finds its file with only the prefix's bin on PATH, or its share among XDG_DATA_DIRS,
# as they are for /usr/local.
export PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share:/usr/share HOME=$scratch/home
mkdir -p "$HOME"
unset MANPATH XDG_CONFIG_HOME XDG_DATA_HOME
check "man finds the page" "$prefix/share/man/man1/prismonth-cli.1.gz" "$(man -w prismonth-cli 2>&1)"
check "bash-completion loads it on demand" "complete -F _prismonth_cli prismonth-cli" "$(bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion prismonth-cli; complete -p prismonth-cli' 2>&1)"
check "fish loads it on demand" export "$(cd "$scratch" && fish -c "complete -C 'prismonth-cli ex'" 2>&1 | cut -f1)"
# zsh has no such variable: site-functions below /usr/local is in its own search path.
check "zsh looks in share/zsh/site-functions below /usr/local" yes \
    "$(yes_if grep -qx /usr/local/share/zsh/site-functions <<<"$(zsh -fc 'print -l $fpath')")"
check "zsh binds it from there" _prismonth-cli "$(zsh -fc "fpath=('$prefix/share/zsh/site-functions' \$fpath)
    autoload -Uz compinit; compinit -u -D; print -r -- \$_comps[prismonth-cli]" 2>&1)"

check_summary
