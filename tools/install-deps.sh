#!/usr/bin/env bash
# Installs everything the build and the tests need from Debian's packages.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcomposite-dev
    libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libgl1-mesa-dev libcurl4-openssl-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-19 libclang-rt-19-dev llvm-19
    libexpat1-dev xvfb xauth x11-utils xdotool valgrind
)

missing=()
# The fonts come from the npm registry; a machine that has Node.js from
# elsewhere already has npm, and Debian's npm would conflict with it.
command -v npm > /dev/null || packages+=(npm)
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
