#!/usr/bin/env bash
# Sets up, builds and runs every test of KVX.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${KVX_BUILD_DIR:-build}
bash scripts/configure.sh "$build"
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
