#!/usr/bin/env bash
# Prints the last lines each failed test of the last ctest run wrote, with
# gtest's failure lines first: a log that shows only its end still shows why.
set -uo pipefail
build=${1:-build}
log="$build/Testing/Temporary/LastTest.log"
failed="$build/Testing/Temporary/LastTestsFailed.log"
[[ -f $log && -f $failed ]] || exit 0

while IFS=: read -r number name; do
    echo "=== $name: what it said last"
    awk -v start="$number/" -v name=": $name" '
        index($0, start) == 1 && index($0, "Testing" name) { inside = 1; next }
        inside && /^Test (Passed|Failed)|^"[^"]*" end time/ { inside = 0 }
        inside { print }' "$log" |
        grep -v '^\[ *OK *\]\|^\[----------\]\|^$' | tail -n 30
done < "$failed"
