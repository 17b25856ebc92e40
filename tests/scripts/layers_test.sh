#!/usr/bin/env bash
# The layer check on a copy of the tree: it passes as the tree is, and fails, naming the file and
# the line, for each include that breaks the rule. layers_test.sh ROOT
set -uo pipefail
root=$1
check=$root/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh copy of the product folders and the architecture page.
copy_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/docs"
    for folder in resources colour_tables module_files system_services main_window command_line web; do
        cp -r "$root/$folder" "$work/tree/"
    done
    cp "$root/docs/ARCHITECTURE.md" "$work/tree/docs/"
}

# expect_refusal NAME FILE LINE_TEXT EXPECTED: FILE, with LINE_TEXT added as its last line, is
# refused with a message that holds EXPECTED.
expect_refusal() {
    local name=$1 file=$2 text=$3 expected=$4 output lines
    copy_tree
    printf '%s\n' "$text" >>"$work/tree/$file"
    lines=$(wc -l <"$work/tree/$file")
    if output=$("$check" "$work/tree" 2>&1); then
        echo "FAIL $name: the check passed" >&2
        failures=$((failures + 1))
    elif [[ $output != *"$file:$lines: "*"$expected"* ]]; then
        echo "FAIL $name: expected \"$file:$lines: ...$expected\", got: $output" >&2
        failures=$((failures + 1))
    fi
}

copy_tree
if ! output=$("$check" "$work/tree" 2>&1); then
    echo "FAIL the tree as it is: $output" >&2
    failures=$((failures + 1))
fi

# The pure core includes no other product folder at all.
for folder in resources module_files system_services main_window command_line web; do
    header=$(cd "$root/$folder" && ls | grep -E '\.h$' | head -n 1)
    [ -n "$header" ] || header=missing.h
    expect_refusal "colour_tables includes $folder" colour_tables/colour_text.cpp "#include \"$folder/$header\"" \
        "includes $folder/$header, but "
done
expect_refusal "module_files includes main_window" module_files/module_tables.cpp \
    '#include "main_window/module_document.h"' "main_window/ is a layer above module_files/"
expect_refusal "a Windows service includes the core" system_services/locale_months.h \
    '#include "colour_tables/colour_table.h"' "system_services/ does not stand on colour_tables/"
expect_refusal "the tool includes a Windows service" command_line/run.cpp \
    '#  include "system_services/message_box.h"' "command_line/ does not stand on system_services/"
expect_refusal "the page includes the file layer" web/page_core.cpp \
    '#include "module_files/module_tables.h"' "web/ does not stand on module_files/"
expect_refusal "a bare name of another folder" main_window/swatch.cpp \
    '#include "colour_table.h"' '"colour_table.h" is no file of main_window/'

# The architecture page must list the layers in the script's order.
copy_tree
sed -i 's/^3\. \*\*`module_files\/`\*\*/3. **`moved_files\/`**/' "$work/tree/docs/ARCHITECTURE.md"
if output=$("$check" "$work/tree" 2>&1) || [[ $output != *"docs/ARCHITECTURE.md lists the layers as"* ]]; then
    echo "FAIL an architecture page out of order: $output" >&2
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "layer check: every case as expected"
exit $((failures > 0))
