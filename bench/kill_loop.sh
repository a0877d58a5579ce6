#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills a program that saves puzzles and progress over and over with kill -9 at random
# moments, then checks that every file still reads back whole.
#   bench/kill_loop.sh BUILD_DIR [runs, default 100]
set -euo pipefail
build=${1:?usage: bench/kill_loop.sh BUILD_DIR [runs]}
runs=${2:-100}
tool="$build/bench/save_crash_loop"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

damaged=0
mid_write=0
for ((run = 1; run <= runs; run++)); do
    "$tool" write "$dir" &
    writer=$!
    # Between 5 and 50 ms: many saves, and a kill at any point of one.
    sleep "0.0$((RANDOM % 45 + 5))"
    kill -9 "$writer"
    wait "$writer" 2>/dev/null || true
    # A temporary file left behind: the kill came in the middle of a write.
    if [[ -n $(find "$dir" -name '.*.tmp-??????' -print -quit) ]]; then
        mid_write=$((mid_write + 1))
    fi
    if ! "$tool" check "$dir"; then
        damaged=$((damaged + 1))
        echo "run $run: damaged files"
    fi
done
echo "$runs kills ($mid_write in the middle of a write), $damaged with damaged files"
"$tool" full "$dir/full"
[[ $damaged == 0 ]]
