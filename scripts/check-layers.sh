#!/usr/bin/env bash
# Holds the layer rule: a product folder includes its own files and those of the layers it stands
# on, never a folder above it or beside it. Reads every product source's #include "..." lines and
# names each one that breaks the rule by file and line. Also checks that docs/ARCHITECTURE.md lists
# the layers in this order. check-layers.sh [ROOT]; exits 1 on a broken rule.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# The layers, lowest first, each with the layers it may include. This is the one place they are
# written; docs/ARCHITECTURE.md shows the same order.
layers=(
    "resources:"
    "colour_tables:"
    "module_files: colour_tables"
    "system_services: module_files"
    "main_window: system_services module_files colour_tables resources"
    "command_line: module_files colour_tables"
    "web: colour_tables"
)

declare -A rank uses
order=()
for entry in "${layers[@]}"; do
    folder=${entry%%:*}
    rank[$folder]=${#order[@]}
    uses[$folder]=" ${entry#*:} "
    order+=("$folder")
done

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

for folder in "${order[@]}"; do
    [ -d "$root/$folder" ] || { fail "$folder/: a layer with no folder"; continue; }
    while IFS= read -r -d '' source; do
        relative=${source#"$root"/}
        number=0
        while IFS= read -r line; do
            number=$((number + 1))
            [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
            included=${BASH_REMATCH[1]}
            if [[ $included != */* ]]; then
                # A bare name is a file beside the source: anything else would hide its folder.
                [ -e "$(dirname "$source")/$included" ] ||
                    fail "$relative:$number: \"$included\" is no file of $folder/; name its folder"
                continue
            fi
            target=${included%%/*}
            [ "$target" = "$folder" ] && continue
            [ -n "${rank[$target]:-}" ] || continue  # not a product folder: a library's own header
            [[ ${uses[$folder]} == *" $target "* ]] && continue
            if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
                fail "$relative:$number: includes $included, but $target/ is a layer above $folder/"
            else
                fail "$relative:$number: includes $included, but $folder/ does not stand on $target/"
            fi
        done <"$source"
    done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' -o -name '*.rc' \) -print0)
done

# The architecture page lists the layers as "1. **`folder/`**", lowest first.
documented=$(grep -oE '^[0-9]+\. \*\*`[a-z_]+/`\*\*' "$root/docs/ARCHITECTURE.md" | sed -E 's/.*`([a-z_]+)\/`.*/\1/')
if [ "$documented" != "$(printf '%s\n' "${order[@]}")" ]; then
    fail "docs/ARCHITECTURE.md lists the layers as: $(echo $documented); this script has: ${order[*]}"
fi

if [ $failures -gt 0 ]; then
    echo "Layers: $failures broken" >&2
    exit 1
fi
echo "Layers: every include follows ${order[*]}"
