#!/usr/bin/env bash
# Mutation testing: whether the native tests notice small faults put into the product sources of
# colour_tables/, command_line/ and module_files/. Run by hand, like fuzz.sh; the test script runs
# only its check. Trees, results and logs go to build/mutation.
#   mutate.sh [FOLDER...] [--seed N] [--per-folder N] [--workers N]   sample, run, report
#   mutate.sh --list                  the sampled mutants, without running them
#   mutate.sh --survivors             the last run's survivors again (after adding tests)
#   mutate.sh --only ID[,ID...]       these mutants alone
#   mutate.sh --check NATIVE_TREE     one mutant built with the native tree's flags, and killed
# The reviewed equivalent mutants are listed in tests/mutation/equivalent_mutants.txt.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/mutate.py" "$@"
