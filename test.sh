#!/usr/bin/env bash
# Builds everything and runs every test. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-freefont-ttf
          libgtest-dev libbenchmark-dev)

install_missing_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing ${missing[*]}"
        local sudo=()
        ((EUID == 0)) || sudo=(sudo)
        "${sudo[@]}" apt-get update
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

install_missing_packages

build=build-test
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
# The end-to-end tests open windows on SDL's offscreen driver; no display is needed. The
# timeout keeps a test whose frame loop never ends from stalling the whole run.
SDL_VIDEODRIVER=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
