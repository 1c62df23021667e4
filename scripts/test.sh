#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, runs the reliability stages
# (scripts/reliability.sh: sanitizers, monkey, fuzzers) and every test through CTest (the browser
# build among them: made once into build-test/web, then played in Debian's chromium).
# Usage: bash scripts/test.sh            (build folder: build-test)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

qm_need_packages "${QM_BUILD_PACKAGES[@]}" "${QM_TEST_PACKAGES[@]}" "${QM_DESKTOP_PACKAGES[@]}" \
    "${QM_BROWSER_PACKAGES[@]}" "${QM_BROWSER_TEST_PACKAGES[@]}"
BUILD="${QM_BUILD_DIR:-$QM_ROOT/build-test}"
qm_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON

# The sanitizer, monkey and fuzz stages first, so CTest's summary stays the last line printed.
set +e
bash "$QM_ROOT/scripts/reliability.sh"
stages=$?
set -e

# CTest's summary line ("100% tests passed, ...") is printed last, after its timing line.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
set +e
(cd "$BUILD" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900) >"$log" 2>&1
status=$?
set -e
grep -v -E '^[0-9]+% tests passed' "$log"
summary="$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
[ -n "$summary" ] || summary="CTest did not finish (exit $status)"
[ "$stages" -eq 0 ] || summary="$summary; the reliability stages FAILED (see above)"
echo "$summary"
[ "$status" -ne 0 ] && exit $status
exit $stages
