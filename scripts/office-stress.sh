#!/usr/bin/env bash
# Runs the tests that drive an office (ctest labels "office" and "in-office")
# side by side, round after round, and counts the rounds that failed and the
# offices that aborted in them ("free(): invalid pointer", a test killed by a
# signal); a test that hangs is ended by ctest's timeout and fails its round.
# What a failed round printed is kept in build/office-stress/. Not part of
# scripts/test.sh; run it after a build (scripts/test.sh makes one), ideally
# while the machine is busy with something else:
#
#   scripts/office-stress.sh                 20 rounds, 8 tests at once
#   ROUNDS=200 PARALLEL=4 scripts/office-stress.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${ROUNDS:-20}"
parallel="${PARALLEL:-8}"
logs=build/office-stress
mkdir -p "$logs"

failed=0
for round in $(seq 1 "$rounds"); do
  log="$logs/round-$round.log"
  if QT_QPA_PLATFORM=offscreen ctest --test-dir build -L office --parallel "$parallel" --output-on-failure >"$log" 2>&1; then
    echo "round $round: passed"
    rm -f "$log"
  else
    failed=$((failed + 1))
    echo "round $round: failed ($(grep -E '^[0-9]+% tests passed' "$log" || true)), see $log"
  fi
done
aborts=$(cat "$logs"/round-*.log 2>/dev/null | grep -cE 'free\(\)|invalid pointer|Subprocess aborted|SegFault' || true)
echo "$rounds rounds at $parallel at once: $failed failed, $aborts abort lines in their output"
[ "$failed" -eq 0 ]
