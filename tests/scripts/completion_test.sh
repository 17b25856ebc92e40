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

check "bash: prismonth-cli ex" export "$(bash_complete "prismonth-cli ex")"
check "bash: prismonth-cli set M ja" "$january" "$(bash_complete "prismonth-cli set M ja")"
check "bash: the commands" "$(lines export import set show)" "$(bash_complete "prismonth-cli ")"
check "bash: the options before a command" "$(lines --color --help --version -h)" \
    "$(bash_complete "prismonth-cli -")"
check "bash: export's options" "$(lines --color --format --help --output -h -o)" \
    "$(bash_complete "prismonth-cli export vshmain.prx -")"
check "bash: import's options" "--dry-run" "$(bash_complete "prismonth-cli import vshmain.prx --d")"
check "bash: --format" "$(lines gpl json txt)" "$(bash_complete "prismonth-cli export vshmain.prx --format ")"
check "bash: --color after a command" "$(lines always auto never)" \
    "$(bash_complete "prismonth-cli show vshmain.prx --color ")"
check "bash: --color=" "$(lines always auto never)" "$(bash_complete "prismonth-cli --color=")"
check "bash: slots by number" "$(lines 1.context= 1.text= 10.context= 10.text= 11.context= 11.text= 12.context= \
    12.text=)" "$(bash_complete "prismonth-cli set vshmain.prx 1")"
check "bash: slots after one given" "$(lines dec.context= dec.text= december.context= december.text=)" \
    "$(bash_complete "prismonth-cli set --dry-run vshmain.prx jan.text=#FFF de")"
check "bash: every slot" "$every_slot" "$(bash_complete "prismonth-cli set vshmain.prx ")"
check "bash: nothing for a colour" "" "$(bash_complete "prismonth-cli set vshmain.prx jan.text=")"
check "bash: the module is a file" "$(lines notes.md theme.gpl themes vshmain.prx)" \
    "$(bash_complete "prismonth-cli show ")"
check "bash: set's module is a file" "vshmain.prx" "$(bash_complete "prismonth-cli set vsh")"
check "bash: import's palette is a file" "$(lines theme.gpl themes)" \
    "$(bash_complete "prismonth-cli import vshmain.prx the")"
check "bash: export's output is a palette or a folder" "$(lines theme.gpl themes)" \
    "$(bash_complete "prismonth-cli export vshmain.prx -o ")"
check "bash: nothing after show's module" "" "$(bash_complete "prismonth-cli show vshmain.prx ")"

# In step with the help: every command it lists, and every option of each.
help_commands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]*\) .*/\1/p' | sort)
check "bash: the commands of --help" "$help_commands" "$(bash_complete "prismonth-cli ")"
help_options() {  # the options a --help lists, one a line
    "$cli" "$@" --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--*[a-z][a-z-]*' | sort -u
}
check "bash: the options of --help" "$(help_options)" "$(bash_complete "prismonth-cli -")"
for command in $help_commands; do
    expected=$(lines $(help_options "$command") --color | sort)
    check "bash: the options of $command --help" "$expected" \
        "$(bash_complete "prismonth-cli $command vshmain.prx -")"
done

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
check "fish: the module is a file" "$(lines vshmain.prx)" "$(fish_complete 'prismonth-cli show vsh')"
check "fish: nothing after show's module" "" "$(fish_complete 'prismonth-cli show vshmain.prx ')"
check "fish: slots by number" "$(lines 1.context= 1.text= 10.context= 10.text= 11.context= 11.text= 12.context= \
    12.text=)" "$(fish_complete 'prismonth-cli set vshmain.prx 1')"
check "fish: every slot" "$every_slot" "$(fish_complete 'prismonth-cli set vshmain.prx ')"
check "fish: import's palette is a file" yes \
    "$(yes_if grep -qx theme.gpl <<<"$(fish_complete 'prismonth-cli import M ')")"
check "fish: the commands of --help" "$help_commands" "$(fish_complete 'prismonth-cli ')"
check "fish: the options of --help" "$(help_options)" "$(fish_complete 'prismonth-cli -')"
for command in $help_commands; do
    expected=$(lines $(help_options "$command") --color | sort)
    check "fish: the options of $command --help" "$expected" "$(fish_complete "prismonth-cli $command vshmain.prx -")"
done

# ---- zsh: its completion system itself, driven on a pseudo-terminal (zsh_complete.zsh)
zsh_complete() { timeout 60 zsh -f "$here/zsh_complete.zsh" "$completions" "$1"; }
check "zsh: the script reads" yes "$(yes_if zsh -n "$completions/_prismonth-cli")"
check "zsh: compinit binds it" "_prismonth-cli" "$(zsh -fc "fpath=('$completions' \$fpath); autoload -Uz compinit
    compinit -u -d '$scratch/zcompdump'; print -r -- \$_comps[prismonth-cli]")"
check "zsh: prismonth-cli ex" export "$(zsh_complete "prismonth-cli ex")"
check "zsh: prismonth-cli set M ja" "$january" "$(zsh_complete "prismonth-cli set M ja")"
check "zsh: the commands" "$(lines export import set show)" "$(zsh_complete "prismonth-cli ")"
check "zsh: the options before a command" "$(lines --color --help --version -h)" "$(zsh_complete "prismonth-cli -")"
check "zsh: import's options" "--dry-run" "$(zsh_complete "prismonth-cli import vshmain.prx --d")"
check "zsh: --format" "$(lines gpl json txt)" "$(zsh_complete "prismonth-cli export vshmain.prx --format ")"
check "zsh: --format=" "$(lines gpl json txt)" "$(zsh_complete "prismonth-cli export vshmain.prx --format=")"
check "zsh: --color after a command" "$(lines always auto never)" \
    "$(zsh_complete "prismonth-cli show vshmain.prx --color ")"
check "zsh: --color=" "$(lines always auto never)" "$(zsh_complete "prismonth-cli --color=")"
check "zsh: slots by number" "$(lines 1.context= 1.text= 10.context= 10.text= 11.context= 11.text= 12.context= \
    12.text=)" "$(zsh_complete "prismonth-cli set vshmain.prx 1")"
check "zsh: slots after one given" "$(lines dec.context= dec.text= december.context= december.text=)" \
    "$(zsh_complete "prismonth-cli set --dry-run vshmain.prx jan.text=#FFF de")"
check "zsh: every slot" "$every_slot" "$(zsh_complete "prismonth-cli set vshmain.prx ")"
check "zsh: nothing for a colour" "" "$(zsh_complete "prismonth-cli set vshmain.prx jan.text=")"
check "zsh: the module is a file" "$(lines notes.md theme.gpl themes vshmain.prx)" \
    "$(zsh_complete "prismonth-cli show ")"
check "zsh: set's module is a file" "vshmain.prx" "$(zsh_complete "prismonth-cli set vsh")"
check "zsh: import's palette is a file" "$(lines theme.gpl themes)" \
    "$(zsh_complete "prismonth-cli import vshmain.prx the")"
check "zsh: export's output is a palette or a folder" "$(lines theme.gpl themes)" \
    "$(zsh_complete "prismonth-cli export vshmain.prx -o ")"
check "zsh: only options after show's module" "$(lines --color --help -h)" \
    "$(zsh_complete "prismonth-cli show vshmain.prx ")"
check "zsh: the commands of --help" "$help_commands" "$(zsh_complete "prismonth-cli ")"
for command in $help_commands; do
    expected=$(lines $(help_options "$command") --color | sort)
    check "zsh: the options of $command --help" "$expected" "$(zsh_complete "prismonth-cli $command vshmain.prx -")"
done

check_summary
