# fish completion for prismonth-cli: commands, options and their values, slot names after `set`,
# file names where a file goes.

set -l commands show export import set

# How many of the command's own arguments are already on the line.
function __prismonth_cli_arguments
    set -l tokens (commandline -opc)
    set -l count 0
    set -l command
    set -l skip 0
    for token in $tokens[2..-1]
        if test $skip -eq 1
            set skip 0
        else if contains -- $token --color --format -o --output
            set skip 1
        else if string match -q -- '-*' $token
        else if test -z "$command"
            set command $token
        else
            set count (math $count + 1)
        end
    end
    echo $count
end

function __prismonth_cli_slots
    # The full names, the short ones (may is both, and is offered once) and the numbers.
    for month in january february march april may june july august september october november december \
            jan feb mar apr jun jul aug sep oct nov dec (seq 12)
        echo $month.text=
        echo $month.context=
    end
end

complete -c prismonth-cli -f
complete -c prismonth-cli -s h -l help -d 'Print the help and exit'
complete -c prismonth-cli -l color -x -a 'auto always never' -d 'Colour blocks behind the colours'
complete -c prismonth-cli -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'Print the version and exit'

complete -c prismonth-cli -n "not __fish_seen_subcommand_from $commands" -a show \
    -d "Print the build and each month's text and context colour"
complete -c prismonth-cli -n "not __fish_seen_subcommand_from $commands" -a export -d 'Write the 24 colours as a palette'
complete -c prismonth-cli -n "not __fish_seen_subcommand_from $commands" -a import \
    -d "Put a palette's 24 colours into the module"
complete -c prismonth-cli -n "not __fish_seen_subcommand_from $commands" -a set -d 'Change single colours of the module'

complete -c prismonth-cli -n '__fish_seen_subcommand_from export' -s o -l output -r -F -d 'The palette file'
complete -c prismonth-cli -n '__fish_seen_subcommand_from export' -l format -x -a 'gpl txt json' -d 'The palette format'
complete -c prismonth-cli -n '__fish_seen_subcommand_from import set' -l dry-run -d 'Print the changes and write nothing'
complete -c prismonth-cli -n '__fish_seen_subcommand_from import set' -l backup \
    -d 'Copy the module to MODULE.bak, or MODULE followed by =SUFFIX, first'

# The module, and import's palette, are files; set's further arguments are slots.
complete -c prismonth-cli -n '__fish_seen_subcommand_from show export; and test (__prismonth_cli_arguments) -eq 0' -F
complete -c prismonth-cli -n '__fish_seen_subcommand_from import; and test (__prismonth_cli_arguments) -lt 2' -F
complete -c prismonth-cli -n '__fish_seen_subcommand_from set; and test (__prismonth_cli_arguments) -eq 0' -F
complete -c prismonth-cli -n '__fish_seen_subcommand_from set; and test (__prismonth_cli_arguments) -ge 1' \
    -a '(__prismonth_cli_slots)' -d 'Slot'
