#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs every one of them for a while.
#   fuzz/run.sh [seconds per target, default 30] [targets run at once, default 4]
# The build folder is $TAVLO_FUZZ_BUILD (default build-fuzz). Each target keeps its growing
# corpus in <build>/corpus/<target>, starting from the seeds in fuzz/seeds; an input that
# crashes, hangs (2 s) or drives the process past 2 GB is kept in <build>/findings/<target>/.
# What one input may allocate is held much tighter by the targets themselves (memory_meter).
# Exits with status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
parallel=${2:-4}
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
}

run_target() {
    local target=$1
    mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
    # TAVLO_FUZZ_KEEP_GOING=1 keeps fuzzing after a finding (in a forked child), for long runs.
    local keep_going=()
    [[ ${TAVLO_FUZZ_KEEP_GOING:-0} == 1 ]] &&
        keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    # TAVLO_FUZZ_SEED fixes the random mutations, so a short run explores the same inputs on
    # every machine (a slower one only fewer of them).
    local seed=()
    [[ -n ${TAVLO_FUZZ_SEED:-} ]] && seed=(-seed="$TAVLO_FUZZ_SEED")
    # The process limit is libFuzzer's default: AddressSanitizer's quarantine of freed memory
    # alone keeps a long run above 500 MB, whatever the inputs.
    "$build/fuzz_$target" -rss_limit_mb=2048 -timeout=2 -max_len=8192 \
        -max_total_time="$seconds" -print_final_stats=1 "${keep_going[@]}" "${seed[@]}" \
        -artifact_prefix="$build/findings/$target/" \
        "$build/corpus/$target" "$build/seeds/$target" >"$build/logs/$target.log" 2>&1 || true
    local runs
    runs=$(grep -o 'number_of_executed_units: [0-9]*\|^#[0-9]*' "$build/logs/$target.log" |
        tail -1 | grep -o '[0-9]*$')
    if [[ -z $(ls -A "$build/findings/$target") ]]; then
        echo "fuzz_$target: $runs runs, nothing found"
    else
        echo "fuzz_$target: FOUND a problem, see $build/logs/$target.log and $build/findings/$target/"
        return 1
    fi
}
export -f run_target
export build seconds TAVLO_FUZZ_KEEP_GOING TAVLO_FUZZ_SEED
# Stack traces for undefined behaviour too; leaks count as findings.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

prepare_seeds
targets=$(ls "$build"/fuzz_* | sed 's|.*/fuzz_||')
echo "Fuzzing each target for ${seconds}s, $parallel at a time"
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_target {}'
