#!/usr/bin/env bash
# Checks that the files git holds keep the layout of .clang-format and .editorconfig: every C++
# file as clang-format-14 writes it; every text file in UTF-8 with LF line ends, a final newline,
# and no trailing spaces or tabs (Markdown excepted for the spaces).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1

failed=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format-14 --dry-run --Werror "${sources[@]}" 2>/tmp/layout.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/layout.$$ | sort -u | sed 's/^/not as clang-format writes it: /'
    failed=1
fi
rm -f /tmp/layout.$$

while IFS= read -r file; do
    grep -Iq . "$file" || continue  # binary, or empty
    problems=()
    grep -q $'\r' "$file" && problems+=("CR line ends")
    grep -q $'\t' "$file" && problems+=("tabs")
    [[ $file != *.md ]] && grep -q ' $' "$file" && problems+=("trailing spaces")
    [ -n "$(tail -c1 "$file")" ] && problems+=("no final newline")
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || problems+=("not UTF-8")
    if [ ${#problems[@]} -gt 0 ]; then
        echo "$file: $(IFS=,; echo "${problems[*]}")"
        failed=1
    fi
done < <(git ls-files | grep -v '^tests/fuzz/corpus/')

[ $failed -eq 0 ] && echo "ok: the layout of every file"
exit $failed
