#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-freefont-ttf
          libfontconfig-dev libdbus-1-dev libpugixml-dev libpng-dev libcadical-dev gettext
          fonts-noto-cjk libgtest-dev libbenchmark-dev clang libclang-rt-dev dbus-daemon
          dpkg-dev file lintian appstream desktop-file-utils mandoc)

tools/install_missing_packages.sh "${packages[@]}"

build=build-test
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLO_WERROR=ON
cmake --build "$build" -j "$jobs"
# The end-to-end tests open windows on SDL's offscreen driver; no display is needed. The
# timeout keeps a test whose frame loop never ends from stalling the whole run.
SDL_VIDEODRIVER=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# kill -9 at 100 random moments of saving puzzles, progress and settings: no file may be left
# damaged. Then each kind of save on a full disk must leave the old file as it was.
bench/kill_loop.sh "$build" 100

# The Debian package, built from a `git archive` tarball in build-test-package, installed
# into a scratch root and checked by lintian, desktop-file-validate, appstreamcli and mandoc.
tests/package/check_package.sh build-test-package

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer (benchmarks left
# out): any memory error, leak or undefined behaviour fails its test. Leaks are not checked in
# the platform and end-to-end tests, whose SDL drivers leak at exit.
sanitize_build=build-test-sanitize
cmake -S . -B "$sanitize_build" -DCMAKE_BUILD_TYPE=Debug -DTAVLO_SANITIZE=ON -DTAVLO_BUILD_BENCH=OFF \
      -DTAVLO_WERROR=ON
cmake --build "$sanitize_build" -j "$jobs"
SDL_VIDEODRIVER=offscreen ctest --test-dir "$sanitize_build" --output-on-failure -j "$jobs" --timeout 600

# Every fuzz target (clang and libFuzzer) replays the inputs kept in tests/fuzz_regressions,
# then runs a fixed number of executions with fixed mutations, so the gate checks the same
# inputs on 2 cores or 15; what they find is kept in build-test-fuzz/findings/. Fuzzing for
# a time, to find new faults, is its own command: fuzz/run.sh SECONDS.
TAVLO_FUZZ_BUILD=build-test-fuzz fuzz/run.sh --runs 50000 "$jobs"
