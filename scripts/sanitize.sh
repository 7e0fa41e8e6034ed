#!/usr/bin/env bash
# Builds glyphkeep and its tests with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, runs the whole test suite
# there, then fuzzes each fuzz target (tests/fuzz) with libFuzzer for
# FUZZ_SECONDS seconds (default 60; 0 skips fuzzing). Any sanitizer report,
# failed test or fuzzer crash fails the script. Not part of scripts/test.sh:
# it takes several times as long.
#
#   scripts/sanitize.sh                  build, test, fuzz each target 60 s
#   FUZZ_SECONDS=600 scripts/sanitize.sh
#   FUZZ_ONLY=1 scripts/sanitize.sh      skip the test suite
#
# New inputs that the fuzzers find go to build-sanitize/fuzz/<target>, not
# into the seed corpus; crashing inputs to build-sanitize/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh build clang libclang-rt-14-dev

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# fuzzer-no-link: the libraries report the code paths an input takes, which
# guides libFuzzer through them; only the fuzz targets link libFuzzer.
sanitizers="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DGLYPHKEEP_BUILD_BENCHMARKS=OFF \
  -DGLYPHKEEP_LIBFUZZER=ON "${launcher[@]}"
cmake --build build-sanitize --parallel "$jobs"

# Leaks are not looked for: Qt keeps some of its memory until the process ends.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# The tests labelled in-office run our extensions inside the office's own
# process, which carries no sanitizer runtime to run them with.
if [ -z "${FUZZ_ONLY:-}" ]; then
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --label-exclude in-office
fi

if [ "$fuzz_seconds" -gt 0 ]; then
  mkdir -p build-sanitize/fuzz/crashes
  for seeds in tests/fuzz/corpus/*/; do
    target=$(basename "$seeds")
    work="build-sanitize/fuzz/$target"
    mkdir -p "$work"
    echo "== $target: ${fuzz_seconds} s"
    "build-sanitize/tests/fuzz/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      -artifact_prefix="build-sanitize/fuzz/crashes/$target-" "$work" "$seeds"
  done
fi
