# bash completion for prismonth-cli                          -*- shell-script -*-
# Commands, options and their values, slot names after `set`, file names where a file goes.

_prismonth_cli_slots()
{
    local month column
    # The full names, the short ones (may is both, and is offered once) and the numbers.
    for month in january february march april may june july august september october \
        november december jan feb mar apr jun jul aug sep oct nov dec {1..12}; do
        for column in text context; do
            printf '%s\n' "$month.$column="
        done
    done
}

_prismonth_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --color)
            COMPREPLY=($(compgen -W 'auto always never' -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'gpl txt json' -- "$cur"))
            return
            ;;
        -o | --output)
            _filedir '@(gpl|txt|json)'
            return
            ;;
    esac
    # --backup's suffix is the user's own: nothing to offer after "--backup=".
    $split && return

    # The command, and how many of its own arguments come before the word being completed.
    local command="" arguments=0 i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --color | --format | -o | --output) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    ((arguments++))
                fi
                ;;
        esac
    done

    if [[ $cur == -* ]]; then
        local options='--color -h --help'
        case $command in
            '') options+=' -V --version' ;;
            export) options+=' -o --output --format' ;;
            import | set) options+=' --dry-run --backup' ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case $command in
        '')
            COMPREPLY=($(compgen -W 'show export import set' -- "$cur"))
            ;;
        show | export)
            ((arguments == 0)) && _filedir
            ;;
        import)
            ((arguments < 2)) && _filedir
            ;;
        set)
            if ((arguments == 0)); then
                _filedir
            elif [[ $cur != *=* ]]; then
                COMPREPLY=($(compgen -W "$(_prismonth_cli_slots)" -- "$cur"))
                compopt -o nospace
            fi
            ;;
    esac
} &&
    complete -F _prismonth_cli prismonth-cli

# ex: filetype=sh
