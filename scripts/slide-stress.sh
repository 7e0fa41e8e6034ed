#!/usr/bin/env bash
# Runs the office's cases of the slide contract (presentations written
# through ranges, saved, copied, opened again) in COPIES test processes at
# once, each with its own office, REPEAT times each, and counts the processes
# whose office crashed ("Fatal exception") or dropped the bridge. The saves
# once crashed the office in about one process of sixteen under load. What a
# failed process printed is kept in build/slide-stress/. Not part of
# scripts/test.sh; run it after a build, ideally while the machine is busy:
#
#   scripts/slide-stress.sh                  16 processes, 5 repeats each
#   COPIES=8 REPEAT=10 scripts/slide-stress.sh
set -euo pipefail
cd "$(dirname "$0")/.."

copies="${COPIES:-16}"
repeat="${REPEAT:-5}"
logs=build/slide-stress
mkdir -p "$logs"

for copy in $(seq 1 "$copies"); do
  QT_QPA_PLATFORM=offscreen build/tests/platform/office/test_platform_office_contract --gtest_repeat="$repeat" \
    --gtest_filter='*SlideContract*office*' >"$logs/copy-$copy.log" 2>&1 &
done
wait
failed=0
crashed=0
for copy in $(seq 1 "$copies"); do
  log="$logs/copy-$copy.log"
  if grep -qE 'Fatal exception|bridge (already )?disposed' "$log"; then
    crashed=$((crashed + 1))
  elif ! grep -q 'FAILED' "$log"; then
    rm -f "$log"
    continue
  fi
  failed=$((failed + 1))
done
echo "$copies processes x $repeat repeats: $failed failed, $crashed with the office crashed or the bridge dropped"
[ "$failed" -eq 0 ]
