#!/usr/bin/env bash
# The manual page prismonth-cli(1): man_page_test.sh PAGE CLI
# It renders, and names every command and every option that the tool's --help lists, with the
# sections that its help has no room for.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
cli=$2
# shellcheck source=check.sh
source "$here/check.sh"

rendered=$(MANWIDTH=100 man -l "$page" 2>&1); status=$?
check "man -l renders the page" 0 "$status"
check "it is prismonth-cli(1)" yes "$(yes_if grep -q '^PRISMONTH-CLI(1) ' <<<"$rendered")"
check "it shows the version" yes "$(yes_if grep -qF "$("$cli" --version)" <<<"$rendered")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "SLOTS AND COLOURS" PALETTES "EXIT STATUS" \
    ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
    check "section $section" yes "$(yes_if grep -qx "$section" <<<"$rendered")"
done
# Each command has a heading of its own in COMMANDS, with its usage under it.
for command in show export import set; do
    check "the command $command" yes "$(yes_if grep -qx "   $command" <<<"$rendered")"
    check "the usage of $command" yes "$(yes_if grep -qE "^ +prismonth-cli $command \[OPTIONS\] MODULE" <<<"$rendered")"
done
commands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
check "the commands of --help are those above" "show export import set" "$(echo $commands)"
for command in "" $commands; do
    for option in $("$cli" $command --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--*[a-zA-Z][a-z-]*' | sort -u); do
        check "the option $option${command:+ of $command}" yes "$(yes_if grep -qE -- "(^|[ ,])$option([ ,=]|$)" <<<"$rendered")"
    done
done
check "the exit codes" yes "$(yes_if grep -qF "0 on success, 1 for a file or data error, 2 for a usage error" <<<"$rendered")"
check "an example, a line of its own" yes \
    "$(yes_if grep -qx '       prismonth-cli export vshmain.prx -o theme.gpl' <<<"$rendered")"
check "the slot spellings, once" 1 "$(grep -cF 'MONTH.text or MONTH.context' <<<"$rendered")"
check "no notes of types or requirements" "" "$(grep -E '\b(TEXT|REQUIRED)\b' <<<"$rendered")"
check "the backup it makes" yes "$(yes_if grep -qx '       MODULE.bak' <<<"$rendered")"
check "GIMP's page" yes "$(yes_if grep -qE '^       gimp\(1\),' <<<"$rendered")"
# Each spelling of a month and of a colour that set takes, as the SLOTS AND COLOURS section shows it
# in one line, neither justified nor hyphenated, so that its spaces are those of the page.
slots=$(MANWIDTH=100 man --no-justification --no-hyphenation -l "$page" 2>&1 |
    sed -n '/^SLOTS AND COLOURS$/,/^[A-Z]/p' | tr -s ' \n' '  ')
for spelling in "name (january)" "three letters (jan)" "number (1 to 12)" "in any case" "#RRGGBB," " RRGGBB," \
    "#RGB," "rgb(r, g, b)" '"r g b"' "r,g,b" "from 0 to 255"; do
    check "the spelling $spelling" yes "$(yes_if grep -qF -- "$spelling" <<<"$slots")"
done
check "no roff left unread" no "$(yes_if grep -qE '\\f[BIR]|^\.[A-Z]' <<<"$rendered")"

check_summary
