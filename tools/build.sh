#!/usr/bin/env bash
# Configures and builds everything (bundle, host tool, tests, benchmarks) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# pch_defines: the precompiled headers (see CMakeLists.txt) are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# Paths relative to the checkout, so that other checkouts share the cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > build.log 2>&1 || { cat build.log; exit 1; }
ninja -C build "$@" >> build.log 2>&1 || { tail -n 60 build.log; exit 1; }
