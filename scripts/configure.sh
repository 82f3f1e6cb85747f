#!/usr/bin/env bash
# Configures the build folder ($1, else $KVX_BUILD_DIR, else build/) with the one
# set of options that run-demo.sh and test.sh share: the same options give the
# same build, so whichever runs second reuses what the first compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${KVX_BUILD_DIR:-build}}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_WERROR=ON
