#!/usr/bin/env bash
# The reliability jobs beyond the normal suite, in sanitizer builds at -O1
# (build type Sanitize) that build only what their jobs run:
#   asan  the unit tests, the headless editor tests (which open and close the
#         editor while audio runs) and the concurrency tests under
#         AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   tsan  the concurrency tests (suites named *Concurrency*, the editor's
#         included, in a program of their own) under ThreadSanitizer (build-tsan/)
#   fuzz  each libFuzzer target for a bounded time, from a seed corpus the
#         targets write from the product's own states, presets and favourites;
#         built in build-asan/, so under both of its sanitizers
# (The real-time safety harness and the host conformance battery are CTest
# tests of the normal build, run by tools/test.sh.)
#
#   tools/reliability.sh [asan] [tsan] [fuzz]      all three when none is named
#
# Each target stops after MORVEL_FUZZ_RUNS inputs (default 20000; 0 for no
# count) or MORVEL_FUZZ_SECONDS (default 60), whichever comes first, with
# MORVEL_FUZZ_SEED as libFuzzer's random seed (default 1; 0 picks a new one
# each run). The count makes a run explore about as far on a fast machine as
# on a slow one. A crash, a hang (one input over 10 s) or memory past 2 GB
# fails the job and leaves the input in build-asan/findings/; what the targets
# grow stays in build-asan/corpus/*/grown for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# pch_defines: the precompiled headers (see CMakeLists.txt) are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# Paths relative to the checkout, so that other checkouts share the cache.
export CCACHE_BASEDIR="$PWD"

jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(asan tsan fuzz)
fuzz_seconds=${MORVEL_FUZZ_SECONDS:-60}
fuzz_seed=${MORVEL_FUZZ_SEED:-1}
fuzz_runs=${MORVEL_FUZZ_RUNS:-20000}
[ "$fuzz_runs" -gt 0 ] || fuzz_runs=-1

now() { date +%s; }

# configure DIR CMAKE-OPTIONS... ; build DIR TARGETS...
configure() {
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize "$@" > "$dir/reliability-build.log" 2>&1 ||
        { cat "$dir/reliability-build.log"; exit 1; }
}
build() {
    local dir=$1
    shift
    ninja -C "$dir" "$@" >> "$dir/reliability-build.log" 2>&1 || { tail -n 60 "$dir/reliability-build.log"; exit 1; }
}

# ThreadSanitizer maps fixed address ranges; run its binaries without address
# randomisation where the kernel's randomisation would collide with them.
norandom=()
if setarch "$(uname -m)" -R true 2> /dev/null; then
    norandom=(setarch "$(uname -m)" -R)
fi

# The tests and the fuzz targets share one AddressSanitizer and
# UndefinedBehaviorSanitizer build; its library carries libFuzzer's coverage
# instrumentation for the targets.
asan_dir=build-asan
configure_asan() {
    # clang: g++ takes about three times as long over JUCE's modules with UBSan.
    configure "$asan_dir" -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
        -DMORVEL_SANITIZE=address,undefined -DMORVEL_BUILD_FUZZ=ON -DMORVEL_BUILD_PLUGIN=OFF -DMORVEL_BUILD_BENCH=OFF
}

job_asan() {
    local dir=$asan_dir start built exe n programs=(morvel_tests morvel_ui_tests morvel_concurrency_tests)
    start=$(now)
    configure_asan
    build "$dir" "${programs[@]}"
    built=$(now)
    # The tsan job runs only the concurrency program: no concurrency suite may live elsewhere.
    for exe in morvel_tests morvel_ui_tests; do
        n=$(DISPLAY= "$dir/tests/$exe" --gtest_list_tests --gtest_filter='*Concurrency*.*' | grep -c '^  ' || true)
        if [ "$n" -ne 0 ]; then
            echo "reliability: asan: $exe holds concurrency tests; they belong in a file named *ConcurrencyTest.cpp"
            exit 1
        fi
    done
    # Each program runs in one shard per core: a program alone keeps one core
    # busy. The programs run one after another, so that no core is shared and
    # the tests' deadlines hold as they do in the normal suite.
    local shards shard pids failed=0
    shards=$(nproc)
    for exe in "${programs[@]}"; do
        pids=()
        for ((shard = 0; shard < shards; ++shard)); do
            DISPLAY= GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
            ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1" \
            UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-19 || true)" \
                "$dir/tests/$exe" --gtest_brief=1 > "$dir/$exe-shard-$shard.log" 2>&1 &
            pids+=($!)
        done
        for ((shard = 0; shard < shards; ++shard)); do
            if ! wait "${pids[$shard]}"; then
                failed=1
                tail -n 200 "$dir/$exe-shard-$shard.log"
                echo "reliability: asan: $exe FAILED (shard $shard of $shards)"
            fi
        done
        grep -h '^\[  PASSED  \]' "$dir/$exe"-shard-*.log |
            awk -v exe="$exe" '{ n += $4 } END { print "reliability: asan: " exe ": " n + 0 " tests passed" }'
    done
    [ "$failed" -eq 0 ] || exit 1
    echo "reliability: asan+ubsan: built in $((built - start)) s, ran in $(($(now) - built)) s"
}

job_tsan() {
    local dir=build-tsan start built filter='*Concurrency*.*' count exe=morvel_concurrency_tests
    start=$(now)
    # clang as for asan: its precompiled headers save far more than g++'s.
    configure "$dir" -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
        -DMORVEL_SANITIZE=thread -DMORVEL_BUILD_PLUGIN=OFF -DMORVEL_BUILD_BENCH=OFF
    build "$dir" "$exe"
    built=$(now)
    count=$(DISPLAY= "${norandom[@]}" "$dir/tests/$exe" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
    if [ "$count" -eq 0 ]; then
        echo "reliability: tsan: no test matches $filter"
        exit 1
    fi
    DISPLAY= TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=$root/tools/tsan.supp" \
        "${norandom[@]}" "$dir/tests/$exe" --gtest_filter="$filter"
    echo "reliability: tsan: $count concurrency tests, built in $((built - start)) s, ran in $(($(now) - built)) s"
}

job_fuzz() {
    local dir=$asan_dir start built name dict pids=() names=() failed=0
    start=$(now)
    configure_asan
    build "$dir" morvel_fuzz
    built=$(now)
    mkdir -p "$dir/findings"
    export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    if command -v llvm-symbolizer-19 > /dev/null; then
        export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-19)
    fi
    for name in state preset_file favourites; do
        local bin="$dir/tests/fuzz/morvel_fuzz_$name" corpus="$dir/corpus/$name"
        dict="$root/tests/fuzz/xml.dict"
        [ "$name" != favourites ] || dict="$root/tests/fuzz/favourites.dict"
        rm -rf "$corpus/seeds"
        mkdir -p "$corpus/seeds" "$corpus/grown"
        MORVEL_FUZZ_WRITE_SEEDS="$corpus/seeds" "$bin" > "$corpus/seeds.log" 2>&1 ||
            { cat "$corpus/seeds.log"; echo "reliability: fuzz: $name could not write its seeds"; exit 1; }
        # The targets run side by side; each keeps what it grows in grown/.
        "$bin" "$corpus/grown" "$corpus/seeds" -dict="$dict" -max_total_time="$fuzz_seconds" -runs="$fuzz_runs" -seed="$fuzz_seed" -timeout=10 \
            -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
            -artifact_prefix="$dir/findings/$name-" > "$corpus/fuzz.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    for i in "${!pids[@]}"; do
        name=${names[$i]}
        local log="$dir/corpus/$name/fuzz.log" execs seconds seeds corpus_size
        if ! wait "${pids[$i]}"; then
            failed=1
            tail -n 80 "$log"
            echo "reliability: fuzz: $name FAILED; the input is in $dir/findings/"
        fi
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
        seeds=$(find "$dir/corpus/$name/seeds" -type f | wc -l)
        corpus_size=$(find "$dir/corpus/$name/grown" -type f | wc -l)
        echo "reliability: fuzz: $name: ${execs:-0} executions in ${seconds:-$fuzz_seconds} s, $seeds seeds, $corpus_size inputs grown"
    done
    [ "$failed" -eq 0 ] || exit 1
    echo "reliability: fuzz: built in $((built - start)) s, ran in $(($(now) - built)) s, no finding"
}

for job in "${jobs[@]}"; do
    case "$job" in
        asan | tsan | fuzz) ;;
        *)
            echo "usage: tools/reliability.sh [asan] [tsan] [fuzz]"
            exit 2
            ;;
    esac
done
for job in "${jobs[@]}"; do
    "job_$job"
done
# Each job stops the script on its first failure, so reaching here means all passed.
echo "reliability: ${#jobs[@]} passed, 0 failed"
