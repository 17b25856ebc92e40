# Sourced by the benchmarks: read_pairs [PAIRS] sets pairs to how many pairs to time, 21 unless
# given, and refuses anything but a whole number of at least 9.
read_pairs() {
    pairs=${1:-21}
    if ! [[ $pairs =~ ^[0-9]+$ ]] || [ "$pairs" -lt 9 ]; then
        echo "PAIRS: a whole number, at least 9, for medians worth comparing" >&2
        exit 2
    fi
}
