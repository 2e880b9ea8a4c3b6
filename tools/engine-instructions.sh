#!/usr/bin/env bash
# Instructions per stereo sample inside processBlock (callgrind), at 48 kHz in
# 512-sample blocks, for default and heavy settings on the best code path this
# machine has and on the baseline x86-64 path. Unlike time, the count does not
# move from run to run.
#
#   tools/engine-instructions.sh [BUILD-DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bin="$dir/bench/morvel-enginecost"
[ -x "$bin" ] || ninja -C "$dir" -j4 morvel_enginecost > /dev/null
command -v valgrind > /dev/null || { echo "valgrind is missing (tools/install-deps.sh installs it)"; exit 1; }

rate=48000 blocks=200 block=512
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-9s %-9s %s\n' settings path "instructions per stereo sample"
for path in best baseline; do
    for setting in defaults heavy; do
        valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='orvek::OrvekProcessor::processBlock*' \
            "$bin" "$rate" "$setting" "$blocks" "$block" "$path" > /dev/null 2> "$out/log" || { cat "$out/log"; exit 1; }
        collected=$(sed -n 's/^summary: *//p' "$out/cg")
        printf '%-9s %-9s %s\n' "$setting" "$path" "$(( (collected + blocks * block / 2) / (blocks * block) ))"
    done
done
