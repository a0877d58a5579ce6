#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs every one of them.
#   fuzz/run.sh [seconds per target, default 30] [targets run at once, default 4]
#       fuzzes each target for that long, growing its corpus from run to run: for finding new
#       faults, on as many cores as can be spared.
#   fuzz/run.sh --runs N [targets run at once, default 4]
#       the test gate: replays every input kept in tests/fuzz_regressions, then runs each
#       target for exactly N executions from the seeds alone, with fixed random mutations:
#       the same inputs on every machine, however fast and however many targets run at once.
# The build folder is $TAVLO_FUZZ_BUILD (default build-fuzz). An input that crashes, hangs or
# drives the process past 2 GB is kept in <build>/findings/<target>/.
# What one input may allocate is held much tighter by the targets themselves (memory_meter).
# Exits with status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=
if [[ ${1:-} == --runs ]]; then
    runs=${2:?"--runs needs a number of executions"}
    shift 2
fi
seconds=${1:-30}
parallel=${2:-4}
[[ -n $runs ]] && parallel=${1:-4}
build=${TAVLO_FUZZ_BUILD:-build-fuzz}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$parallel" >/dev/null

# The seeds of each target: puzzle files of its format; the round trip and the solver read
# their formats from the leading bytes, so their seeds get those bytes prepended.
prepare_seeds() {
    local seeds="$build/seeds"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    local format code
    # The format bytes: '0' to '3' (modulo 4) for the text formats, 'x' for XML.
    local -A codes=([non]=0 [g]=1 [mk]=2 [nin]=3 [xml]=x)
    local -A bytes=([0]='\x30' [1]='\x31' [2]='\x32' [3]='\x33' [x]='x')
    for format in non g mk nin xml; do
        mkdir -p "$seeds/read_$format" "$seeds/summary_$format"
        cp fuzz/seeds/$format/* "$seeds/read_$format/"
        cp fuzz/seeds/$format/* "$seeds/summary_$format/"
        mkdir -p "$seeds/round_trip" "$seeds/solver"
        code=${codes[$format]}
        for seed in fuzz/seeds/$format/*; do
            local name
            name=$(basename "$seed")
            for target_code in 0 1 2 3 x; do
                { printf "${bytes[$code]}${bytes[$target_code]}"; cat "$seed"; } >"$seeds/round_trip/$target_code-$name"
            done
            { printf "${bytes[$code]}"; cat "$seed"; } >"$seeds/solver/$name"
        done
    done
    mkdir -p "$seeds/progress" "$seeds/grid_block"
    cp fuzz/seeds/psv/* "$seeds/progress/"
    cp fuzz/seeds/grid/* "$seeds/grid_block/"
    mkdir -p "$seeds/controller"
    cp fuzz/seeds/controller/* "$seeds/controller/"
    mkdir -p "$seeds/generate"
    cp fuzz/seeds/generate/* "$seeds/generate/"
}

# The regression inputs of a target, each run once through it (with the sanitizers and the
# memory check of the fuzz build; the test suite replays them through the same checks).
replay_target() {
    local target=$1
    local kept=tests/fuzz_regressions/$target
    [[ -d $kept ]] || return 0
    mkdir -p "$build/logs"
    if "$build/fuzz_$target" -rss_limit_mb=2048 -timeout=10 "$kept"/* \
        >"$build/logs/$target-regressions.log" 2>&1; then
        echo "fuzz_$target: $(ls "$kept" | wc -l) regression inputs pass"
    else
        echo "fuzz_$target: a regression input FAILED, see $build/logs/$target-regressions.log"
        return 1
    fi
}

run_target() {
    local target=$1
    mkdir -p "$build/findings/$target" "$build/logs"
    local limits=()
    local launcher=()
    local corpus=$build/corpus/$target
    if [[ -n $runs ]]; then
        # Without address randomisation the pointer values that the comparisons feed back
        # into the mutations are the same in every run too.
        setarch "$(uname -m)" -R true 2>/dev/null && launcher=(setarch "$(uname -m)" -R)
        # A fresh corpus each time and a fixed seed: what the gate fuzzes depends on nothing
        # but the code. The time limit per input only catches a hang, so it is generous for a
        # slow machine.
        corpus=$build/gate-corpus/$target
        rm -rf "$corpus"
        limits=(-runs="$runs" -seed=1 -timeout=10)
    else
        limits=(-max_total_time="$seconds" -timeout=2)
    fi
    mkdir -p "$corpus"
    # TAVLO_FUZZ_KEEP_GOING=1 keeps fuzzing after a finding (in a forked child), for long runs.
    local keep_going=()
    [[ ${TAVLO_FUZZ_KEEP_GOING:-0} == 1 ]] &&
        keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    # The process limit is libFuzzer's default: AddressSanitizer's quarantine of freed memory
    # alone keeps a long run above 500 MB, whatever the inputs.
    "${launcher[@]}" "$build/fuzz_$target" -rss_limit_mb=2048 -max_len=8192 "${limits[@]}" \
        -print_final_stats=1 "${keep_going[@]}" -artifact_prefix="$build/findings/$target/" \
        "$corpus" "$build/seeds/$target" >"$build/logs/$target.log" 2>&1 || true
    local executed
    executed=$(grep -o 'number_of_executed_units: [0-9]*\|^#[0-9]*' "$build/logs/$target.log" |
        tail -1 | grep -o '[0-9]*$')
    if [[ -z $(ls -A "$build/findings/$target") ]]; then
        echo "fuzz_$target: $executed runs, nothing found"
    else
        echo "fuzz_$target: FOUND a problem, see $build/logs/$target.log and $build/findings/$target/"
        return 1
    fi
}
export -f run_target replay_target
export build seconds runs TAVLO_FUZZ_KEEP_GOING
# The progress target saves every input to a scratch folder, flushing it to the disk; in
# memory that costs the same on every machine (on a disk it set the pace of the gate).
if [[ -n $runs && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
# Stack traces for undefined behaviour too; leaks count as findings.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

prepare_seeds
targets=$(ls "$build"/fuzz_* | sed 's|.*/fuzz_||')
status=0
if [[ -n $runs ]]; then
    # Findings of earlier runs would count against this one.
    rm -rf "$build/findings"
    printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'replay_target {}' || status=1
    echo "Fuzzing each target for $runs executions, $parallel at a time"
else
    echo "Fuzzing each target for ${seconds}s, $parallel at a time"
fi
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_target {}' || status=1
exit $status
