#!/usr/bin/env bash
# Fuzzes every parser: builds the harnesses of tests/fuzz (the fuzz preset, clang 14 with the
# sanitizers) and runs each for SECONDS (default 600), four at a time, then says what each did and
# found. What a run learns stays in build/fuzz/runs/NAME/corpus for the next run; an input that
# fails is copied to the harness's seeds in tests/fuzz/corpus/NAME, so that it stays a regression
# case once the fault is mended.
#   fuzz.sh [SECONDS]   fuzz; exit 1 if anything failed
#   fuzz.sh --check     what the test script runs: every seed once, then each harness 5 seconds
#                       from its seeds alone; nothing is kept
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1  # where CMake looks for the presets

check=0
seconds=${1:-600}
if [ "${1:-}" = "--check" ]; then
    check=1
    seconds=5
elif ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: fuzz.sh [SECONDS] | fuzz.sh --check" >&2
    exit 2
fi
parallel=4

"$root/scripts/install-deps.sh" || exit 1
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$(nproc)" >"$root/build/fuzz.build.log" 2>&1 || {
    cat "$root/build/fuzz.build.log"
    echo "== The fuzzing harnesses failed to build" >&2
    exit 1
}

names=()
for source in "$root"/tests/fuzz/*_fuzzer.cpp; do
    name=$(basename "$source" _fuzzer.cpp)
    [ -x "$root/build/fuzz/fuzzers/${name}_fuzzer" ] || { echo "not built: ${name}_fuzzer" >&2; exit 1; }
    names+=("$name")
done
runs="$root/build/fuzz/runs"

# One harness: its seeds replayed, then fuzzing from them. libFuzzer writes what it learns to the
# first corpus folder only, so the seeds stay as they are.
fuzz_one() {
    local name=$1 dir="$runs/$1"
    local fuzzer="$root/build/fuzz/fuzzers/${name}_fuzzer" seeds="$root/tests/fuzz/corpus/$name"
    rm -rf "$dir/failures" "$dir/replay.log" "$dir/log" "$dir/status"
    [ $check -eq 1 ] && rm -rf "$dir/corpus"
    mkdir -p "$dir/corpus" "$dir/failures"
    # -timeout: an input that takes this long is a hang, and none is reported as slow before it;
    # -rss_limit_mb: a run that grows this large leaks or loops.
    local options=(-timeout=20 -report_slow_units=20 -rss_limit_mb=2560 -print_final_stats=1
                   -artifact_prefix="$dir/failures/" -dict="$root/tests/fuzz/$name.dict")
    "$fuzzer" "${options[@]}" -runs=0 "$seeds" >"$dir/replay.log" 2>&1 &&
        "$fuzzer" "${options[@]}" -max_total_time="$seconds" "$dir/corpus" "$seeds" >"$dir/log" 2>&1
    echo $? >"$dir/status"
}

# libFuzzer's final figures of the fuzzing run: "?" where it did not get so far.
stat_of() { grep -sE "^stat::$2:" "$runs/$1/log" | tail -1 | awk '{print $2}'; }
figures_of() {
    local name=$1 done_line
    done_line=$(grep -sE "^#[0-9]+[[:space:]]+DONE" "$runs/$name/log" | tail -1)
    local executions speed coverage features corpus
    executions=$(stat_of "$name" number_of_executed_units)
    speed=$(stat_of "$name" average_exec_per_sec)
    coverage=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
    features=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
    corpus=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$done_line")
    printf '%-16s %12s execs %8s execs/s  cov %-5s ft %-6s corpus %-12s' "$name" \
        "${executions:-?}" "${speed:-?}" \
        "${coverage:-?}" "${features:-?}" "${corpus:-?}"
}

[ $check -eq 1 ] && echo "== Fuzzing harnesses: every seed, then ${seconds} s each" ||
    echo "== Fuzzing ${#names[@]} harnesses for ${seconds} s each, ${parallel} at a time (logs in build/fuzz/runs)"
running=0
for name in "${names[@]}"; do
    if [ $running -ge $parallel ]; then
        wait -n
        running=$((running - 1))
    fi
    fuzz_one "$name" &
    running=$((running + 1))
done
wait

found=0
for name in "${names[@]}"; do
    dir="$runs/$name"
    status=$(cat "$dir/status" 2>/dev/null || echo "none: the run was cut short")
    failures=("$dir"/failures/*)
    [ -e "${failures[0]}" ] || failures=()
    if [ "$status" = 0 ] && [ ${#failures[@]} -eq 0 ]; then
        echo "$(figures_of "$name") nothing found"
        continue
    fi
    found=1
    echo "$(figures_of "$name") FAILED (exit status $status)"
    [ -s "$dir/log" ] || echo "    a seed failed: ${dir#"$root/"}/replay.log"
    # What failed, as the sanitizers, libFuzzer or the harness's property check said it.
    cat "$dir/replay.log" "$dir/log" 2>/dev/null |
        awk '/^Property failed:/ { print; getline; if ($0 ~ /^  [^ ]/) print; next }
             /^==[0-9]+== *ERROR|^SUMMARY:/ { print }' | head -n 6 | sed 's/^/    /'
    for failure in "${failures[@]}"; do
        if [ $check -eq 1 ]; then
            echo "    input: ${failure#"$root/"}"
            continue
        fi
        seed=""
        for existing in "$root/tests/fuzz/corpus/$name"/*; do
            cmp -s "$failure" "$existing" && seed=$existing
        done
        if [ -n "$seed" ]; then
            echo "    input: the seed ${seed#"$root/"}"
            continue
        fi
        # crash-, leak-, timeout- or oom- and the input's SHA-1: a name no other input takes.
        seed="$root/tests/fuzz/corpus/$name/found-$(basename "$failure")"
        cp "$failure" "$seed"
        echo "    input kept as a regression seed: ${seed#"$root/"}"
    done
    [ ${#failures[@]} -eq 0 ] && echo "    no input was left; the log: ${dir#"$root/"}/log"
done
[ $found -eq 0 ] && echo "== Fuzzing: nothing found" || echo "== Fuzzing: FAILED, see above"
exit $found
