#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)" || {
    status=$?
    # A failure's own output scrolls away under the other tests' lines: what
    # each failed test said last is printed again at the end.
    bash scripts/failed-tests-digest.sh build
    exit "$status"
}
