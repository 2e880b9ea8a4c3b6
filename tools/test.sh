#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, then runs the suite.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
tools/build.sh
cd build
ctest --output-on-failure --no-tests=error -j "$(nproc)"
cd ..
# Sanitizer builds and bounded fuzzing, each in a build of its own.
tools/reliability.sh
