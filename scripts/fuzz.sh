#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs each for a bounded time,
# seeded from fuzz/corpus/<target>/ and the shipped content. A crash fails the run; keep its input
# under fuzz/regressions/<target>/ once the loader is fixed, and the test run replays it for good.
# Usage: bash scripts/fuzz.sh [seconds per target]   (default 20; build folder: build-fuzz)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

qm_need_packages "${QM_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
SECONDS_EACH="${1:-${QM_FUZZ_SECONDS:-20}}"
BUILD="${QM_FUZZ_BUILD_DIR:-$QM_ROOT/build-fuzz}"
TARGETS=(prefs levelmap skins sounds effects skeleton shop library)

cmake -S "$QM_ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target "${TARGETS[@]/#/fuzz_}"

# Shipped files beyond the kept seeds, so new content is fuzzed from the day it lands.
extra_seeds() {
    case "$1" in
        levelmap) echo "$QM_ROOT/content/levels $QM_ROOT/tests/fixtures/tiled" ;;
        skeleton) echo "$QM_ROOT/content/skeletons" ;;
    esac
}

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for t in "${TARGETS[@]}"; do
    work="$BUILD/fuzz-work/$t"   # grows from run to run; never in the source tree
    crashes="$BUILD/fuzz-crashes/$t"
    mkdir -p "$work" "$crashes"
    # A shipped file of its own (libFuzzer takes folders only): copied in fresh every run.
    case "$t" in
        shop | library) cp "$QM_ROOT/content/$t.json" "$work/shipped-$t.json" ;;
    esac
    # shellcheck disable=SC2046
    "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$QM_ROOT/fuzz/json.dict" -artifact_prefix="$crashes/" \
        "$work" "$QM_ROOT/fuzz/corpus/$t" $(extra_seeds "$t") >"$BUILD/fuzz-$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
    t="${TARGETS[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(grep -E '^stat::number_of_executed_units' "$BUILD/fuzz-$t.log" | awk '{print $2}' | tail -n 1)"
        echo "fuzz $t: ${runs:-?} executions in ${SECONDS_EACH} s, no crash"
    else
        failed=1
        echo "fuzz $t: FAILED (log: $BUILD/fuzz-$t.log)"
        grep -E 'ERROR|SUMMARY|broken promise|Test unit written' "$BUILD/fuzz-$t.log" | head -n 20 || true
        echo "  fix the loader, then keep the input: cp $BUILD/fuzz-crashes/$t/<file> $QM_ROOT/fuzz/regressions/$t/"
    fi
done
exit $failed
