#!/usr/bin/env bash
# Builds the Debian package tavlo_<version>_<arch>.deb from a source tree:
#   tools/build_deb.sh [BUILD_FOLDER]    (default build-deb, beside this script's tree)
# Configures a Release build with the compiler and linker flags of dpkg-buildflags (Debian's
# hardening: fortified functions, stack protector, PIE, full RELRO and BIND_NOW), installs to
# /usr with the game in /usr/games, and runs `cpack -G DEB`. Prints the package's path.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$source_dir/build-deb}")

# dpkg-buildflags maps the folder it runs in to "." in the programs' file names, so that the
# package does not depend on where its source was unpacked.
cd "$source_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTAVLO_GAME_BINDIR=games -DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/tavlo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/tavlo_*_"$(dpkg --print-architecture)".deb
