#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the plug-in, installs it into
# ~/.vst3 and shows it working in the project's own VST3 host.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
echo "Building (this takes a few minutes the first time)..."
tools/build.sh

bundle="build/MorvelDelay_artefacts/Release/VST3/Morvel Delay.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Morvel Delay.vst3"
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/Morvel Delay.vst3"
echo "Installed: $installed"

host=build/tools/vst3host/morvel-vst3host
echo
echo "== The plug-in as a VST3 host sees it =="
"$host" describe "$installed"
echo
echo "== An impulse through it at 48 kHz =="
"$host" process "$installed" --rate 48000 --block 512 --seconds 1 --signal impulse
