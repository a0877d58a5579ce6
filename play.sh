#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and starts it. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-freefont-ttf
          libfontconfig-dev libdbus-1-dev libpugixml-dev libpng-dev libcadical-dev gettext
          fonts-noto-cjk)

tools/install_missing_packages.sh "${packages[@]}"

build=build-play
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_BENCH=OFF
cmake --build "$build" --target tavlo -j "$(nproc)"
exec "$build/tavlo"
