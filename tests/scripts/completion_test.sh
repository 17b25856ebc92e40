#!/usr/bin/env bash
# The shell completions of prismonth-cli: completion_test.sh CLI
# bash's through bash-completion, driven as the shell drives it; fish's through `complete -C`;
# zsh's through its completion system on a pseudo-terminal. Each shell's listings are also held
# against the tool's own --help.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
completions=$here/../../command_line/completion
cli=$(realpath "$1")
# shellcheck source=check.sh
source "$here/check.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work/themes"
touch "$scratch/work/vshmain.prx" "$scratch/work/theme.gpl" "$scratch/work/notes.md"
cd "$scratch/work" || exit 1

# What bash offers for LINE, typed with the cursor at its end; one a line, sorted. The words are
# split as bash splits them for a completion: at spaces, and around each "=".
bash_complete() {
    bash -c '
        source /usr/share/bash-completion/bash_completion || exit 1
        source "$0" || exit 1
        compopt() { :; }  # only a completion that the shell itself runs may set its options
        line=$1
        COMP_WORDS=()
        read -ra parts <<<"$line"
        for part in "${parts[@]}"; do
            while [[ $part == *=* ]]; do
                [[ -n ${part%%=*} ]] && COMP_WORDS+=("${part%%=*}")
                COMP_WORDS+=("=")
                part=${part#*=}
            done
            [[ -n $part ]] && COMP_WORDS+=("$part")
        done
        [[ $line == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$line
        COMP_POINT=${#line}
        _prismonth_cli prismonth-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' "$completions/prismonth-cli.bash" "$1" | sort
}

lines() { printf '%s\n' "$@"; }
january="jan.context=
jan.text=
january.context=
january.text="
every_slot=$(for month in january february march april may june july august september october november december \
    jan feb mar apr may jun jul aug sep oct nov dec {1..12}; do lines "$month.text=" "$month.context="; done | sort -u)

# In step with the help: every command it lists, and every option of each.
help_commands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]*\) .*/\1/p' | sort)
help_options() {  # the options a --help lists, one a line
    "$cli" "$@" --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--*[a-zA-Z][a-z-]*' | sort -u
}
# in_step_with_help SHELL COMPLETE: what SHELL offers, through the function COMPLETE that completes a
# line, names every command and option of the help.
in_step_with_help() {
    local shell=$1 complete=$2 command expected
    check "$shell: the commands of --help" "$help_commands" "$($complete "prismonth-cli ")"
    check "$shell: the options of --help" "$(help_options)" "$($complete "prismonth-cli -")"
    for command in $help_commands; do
        expected=$(lines $(help_options "$command") --color | sort)
        check "$shell: the options of $command --help" "$expected" \
            "$($complete "prismonth-cli $command vshmain.prx -")"
    done
}

# same_in_bash_and_zsh SHELL COMPLETE: the lines that bash and zsh complete alike.
same_in_bash_and_zsh() {
    local shell=$1 complete=$2
    check "$shell: prismonth-cli ex" export "$($complete "prismonth-cli ex")"
    check "$shell: prismonth-cli set M ja" "$january" "$($complete "prismonth-cli set M ja")"
    check "$shell: the commands" "$(lines export import set show)" "$($complete "prismonth-cli ")"
    check "$shell: the options before a command" "$(lines --color --help --version -V -h)" \
        "$($complete "prismonth-cli -")"
    check "$shell: import's options" "--dry-run" "$($complete "prismonth-cli import vshmain.prx --d")"
    check "$shell: set's --backup" "--backup" "$($complete "prismonth-cli set --b")"
    check "$shell: --format" "$(lines gpl json txt)" "$($complete "prismonth-cli export vshmain.prx --format ")"
    check "$shell: --color after a command" "$(lines always auto never)" \
        "$($complete "prismonth-cli show vshmain.prx --color ")"
    check "$shell: --color=" "$(lines always auto never)" "$($complete "prismonth-cli --color=")"
    check "$shell: slots by number" "$(lines 1.context= 1.text= 10.context= 10.text= 11.context= 11.text= \
        12.context= 12.text=)" "$($complete "prismonth-cli set vshmain.prx 1")"
    check "$shell: slots after one given" "$(lines dec.context= dec.text= december.context= december.text=)" \
        "$($complete "prismonth-cli set --dry-run vshmain.prx jan.text=#FFF de")"
    check "$shell: every slot" "$every_slot" "$($complete "prismonth-cli set vshmain.prx ")"
    check "$shell: nothing for a colour" "" "$($complete "prismonth-cli set vshmain.prx jan.text=")"
    check "$shell: the module is a file" "$(lines notes.md theme.gpl themes vshmain.prx)" \
        "$($complete "prismonth-cli show ")"
    check "$shell: set's module is a file" "vshmain.prx" "$($complete "prismonth-cli set vsh")"
    check "$shell: import's palette is a file" "$(lines theme.gpl themes)" \
        "$($complete "prismonth-cli import vshmain.prx the")"
    check "$shell: export's output is a palette or a folder" "$(lines theme.gpl themes)" \
        "$($complete "prismonth-cli export vshmain.prx -o ")"
}

# ---- bash
same_in_bash_and_zsh bash bash_complete
check "bash: export's options" "$(lines --color --format --help --output -h -o)" \
    "$(bash_complete "prismonth-cli export vshmain.prx -")"
check "bash: nothing after show's module" "" "$(bash_complete "prismonth-cli show vshmain.prx ")"
in_step_with_help bash bash_complete

# ---- fish
fish_complete() {
    fish --no-config -c "source '$completions/prismonth-cli.fish'; complete -C '$1'" | cut -f1 | sort
}
check "fish: prismonth-cli ex" export "$(fish_complete 'prismonth-cli ex')"
check "fish: prismonth-cli set M ja" "$january" "$(fish_complete 'prismonth-cli set M ja')"
check "fish: the commands" "$(lines export import set show)" "$(fish_complete 'prismonth-cli ')"
check "fish: --format" "$(lines gpl json txt)" "$(fish_complete 'prismonth-cli export M --format ')"
check "fish: --color" "$(lines always auto never)" "$(fish_complete 'prismonth-cli show M --color ')"
check "fish: import's --dry-run" "--dry-run" "$(fish_complete 'prismonth-cli import M --d')"
check "fish: set's --backup" "--backup" "$(fish_complete 'prismonth-cli set M --b')"
check "fish: the module is a file" "$(lines vshmain.prx)" "$(fish_complete 'prismonth-cli show vsh')"
check "fish: nothing after show's module" "" "$(fish_complete 'prismonth-cli show vshmain.prx ')"
check "fish: slots by number" "$(lines 1.context= 1.text= 10.context= 10.text= 11.context= 11.text= 12.context= \
    12.text=)" "$(fish_complete 'prismonth-cli set vshmain.prx 1')"
check "fish: every slot" "$every_slot" "$(fish_complete 'prismonth-cli set vshmain.prx ')"
check "fish: import's palette is a file" yes \
    "$(yes_if grep -qx theme.gpl <<<"$(fish_complete 'prismonth-cli import M ')")"
in_step_with_help fish fish_complete

# ---- zsh: its completion system itself, driven on a pseudo-terminal (zsh_complete.zsh)
zsh_complete() { timeout 60 zsh -f "$here/zsh_complete.zsh" "$completions" "$1"; }
check "zsh: the script reads" yes "$(yes_if zsh -n "$completions/_prismonth-cli")"
check "zsh: compinit binds it" "_prismonth-cli" "$(zsh -fc "fpath=('$completions' \$fpath); autoload -Uz compinit
    compinit -u -d '$scratch/zcompdump'; print -r -- \$_comps[prismonth-cli]")"
same_in_bash_and_zsh zsh zsh_complete
check "zsh: --format=" "$(lines gpl json txt)" "$(zsh_complete "prismonth-cli export vshmain.prx --format=")"
check "zsh: only options after show's module" "$(lines --color --help -h)" \
    "$(zsh_complete "prismonth-cli show vshmain.prx ")"
in_step_with_help zsh zsh_complete

check_summary
