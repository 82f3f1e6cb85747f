#!/usr/bin/env bash
# Configures the build folder ($1, else $KVX_BUILD_DIR, else build/) with the one
# set of options that run-demo.sh and test.sh share: the same options give the
# same build, so whichever runs second reuses what the first compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${KVX_BUILD_DIR:-build}}
# A compiler cache shared by every clone on the machine: a second work tree, or a
# build folder made again, compiles only what changed. Debug info records the
# folder, so the cache keys leave it out and the paths are taken relative.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")} CCACHE_NOHASHDIR=1
  ccache --set-config=hash_dir=false >/dev/null
  ccache --set-config=base_dir="$CCACHE_BASEDIR" >/dev/null
  ccache --set-config=max_size=20G >/dev/null
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_WERROR=ON "${launcher[@]}"
