# Sourced by the script tests: check DESCRIPTION EXPECTED ACTUAL, then check_summary at the end.
check_failures=0
check() {
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"$'\n'"  expected: ${2//$'\n'/$'\n'            }"$'\n'"  actual:   ${3//$'\n'/$'\n'            }"
        check_failures=$((check_failures + 1))
    fi
}
# yes or no: whether the command succeeds.
yes_if() { "$@" >/dev/null 2>&1 && echo yes || echo no; }
check_summary() {
    echo "$check_failures failed"
    [ $check_failures -eq 0 ]
}
