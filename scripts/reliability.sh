#!/usr/bin/env bash
# The reliability stages CI runs before the ordinary tests: the whole suite, a headless play of
# every shipped level and 100,000 monkey gestures built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), then every fuzz target for a bounded time (build-fuzz/).
# Any sanitizer report, broken invariant or fuzz crash fails it. Prints how long each stage took.
# Usage: bash scripts/reliability.sh
#   QM_MONKEY_SEED (default: a fresh one, printed), QM_MONKEY_GESTURES (default 100000),
#   QM_FUZZ_SECONDS (default 20 per target), QM_ASAN_BUILD_DIR (default build-asan)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

qm_need_packages "${QM_BUILD_PACKAGES[@]}" "${QM_TEST_PACKAGES[@]}"
ASAN="${QM_ASAN_BUILD_DIR:-$QM_ROOT/build-asan}"
SEED="${QM_MONKEY_SEED:-$(( $(date +%s) % 4000000000 ))}"
GESTURES="${QM_MONKEY_GESTURES:-100000}"
SHARDS=4

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

stage() { printf 'reliability: %-34s %4d s\n' "$1" "$2"; }

start=$SECONDS
# GCC 12's null check misreads the address of a thread_local static reached from another file as
# null ("load of null pointer of type 'GameController *'" where the game plainly runs): the game's
# singletons are per thread, so that one check is off; AddressSanitizer still stops a real null
# dereference.
sanitize="-fsanitize=address,undefined -fno-sanitize=null -fno-omit-frame-pointer -fno-sanitize-recover=all"
mkdir -p "$ASAN"
qm_build "$ASAN" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF \
    -DQM_BUILD_DESKTOP=OFF "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    >"$ASAN/build.log" 2>&1 || { grep -E -A5 'error|FAILED' "$ASAN/build.log" | head -n 60; echo "reliability: the sanitizer build failed"; exit 1; }
stage "sanitizer build" $((SECONDS - start))

# The suite through CTest, so the tests run in parallel; the browser compile has nothing to sanitize.
start=$SECONDS
(cd "$ASAN" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900 -E '^Browser') >"$ASAN/ctest.log" 2>&1 ||
    { tail -n 60 "$ASAN/ctest.log"; echo "reliability: the suite failed under the sanitizers (log: $ASAN/ctest.log)"; exit 1; }
stage "suite under sanitizers" $((SECONDS - start))

# Every shipped level played headless with its solution.
start=$SECONDS
levels=0
for file in "$QM_ROOT"/content/levels/Level*.tmj; do
    n="${file##*/Level}"
    n="${n%.tmj}"
    moves="$("$ASAN/quillmere-cli" solve --level "$n" | head -n 1)" ||
        { echo "reliability: solving level $n failed under the sanitizers"; exit 1; }
    "$ASAN/quillmere-cli" play --level "$n" --moves "$moves" >"$ASAN/play-$n.log" 2>&1 ||
        { cat "$ASAN/play-$n.log"; echo "reliability: level $n failed under the sanitizers"; exit 1; }
    grep -q '"result":"win"' "$ASAN/play-$n.log" || { cat "$ASAN/play-$n.log"; echo "reliability: level $n was not won"; exit 1; }
    levels=$((levels + 1))
done
stage "play of $levels levels under sanitizers" $((SECONDS - start))

# The monkey in shards side by side, seeds SEED, SEED+1, ...; together GESTURES gestures.
start=$SECONDS
pids=()
for i in $(seq 0 $((SHARDS - 1))); do
    count=$((GESTURES / SHARDS + (i < GESTURES % SHARDS ? 1 : 0)))
    "$ASAN/quillmere-cli" monkey --seed $(((SEED + i) % 4294967296)) --gestures "$count" >"$ASAN/monkey-$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { failed=1; cat "$ASAN/monkey-$i.log"; }
done
[ $failed -eq 0 ] || { echo "reliability: the monkey failed (seeds from $SEED)"; exit 1; }
# What the shards went through together: control taps, menu visits and every screen shown.
taps=0
menus=0
for i in $(seq 0 $((SHARDS - 1))); do
    t="$(grep -o '"controlTaps":[0-9]*' "$ASAN/monkey-$i.log" | cut -d: -f2)"
    m="$(grep -o '"menuVisits":[0-9]*' "$ASAN/monkey-$i.log" | cut -d: -f2)"
    taps=$((taps + ${t:-0}))
    menus=$((menus + ${m:-0}))
done
screens="$(grep -ho '"screensShown":\[[^]]*\]' "$ASAN"/monkey-*.log | sed 's/.*\[//; s/\]//' | tr ',' '\n' | tr -d '"' |
    sort -u | paste -sd ' ' -)"
echo "reliability: monkey: $taps control taps, $menus menu visits; screens shown: $screens"
stage "monkey, $GESTURES gestures (seed $SEED)" $((SECONDS - start))

start=$SECONDS
bash "$QM_ROOT/scripts/fuzz.sh" "${QM_FUZZ_SECONDS:-20}"
stage "fuzz targets" $((SECONDS - start))
