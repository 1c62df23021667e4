#!/usr/bin/env bash
# Builds the browser site: every file a browser downloads, and nothing else, into DIR.
# Usage: bash scripts/build-browser.sh [DIR]        (default: build-web/site)
# The emscripten build is kept in $QM_WEB_BUILD (default build-web/), so a second run only builds
# what changed. It prints the size table (bytes and gzip bytes per file) and fails when the first
# visit would download more than 600 KB gzip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SITE="${1:-$QM_ROOT/build-web/site}"
WEB="${QM_WEB_BUILD:-$QM_ROOT/build-web}"
qm_need_packages "${QM_BUILD_PACKAGES[@]}" "${QM_BROWSER_PACKAGES[@]}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The icons are painted by the game's art code, built natively.
cmake -S "$QM_ROOT" -B "$WEB/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF \
    -DQM_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$WEB/native" --parallel "${QM_JOBS:-6}" --target web-icons >/dev/null
# The game itself, with emscripten.
if [ ! -f "$WEB/wasm/build.ninja" ]; then
    emcmake cmake -S "$QM_ROOT" -B "$WEB/wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DQM_BUILD_TESTS=OFF \
        -DQM_BUILD_BENCH=OFF -DQM_BUILD_DESKTOP=OFF -DQM_STB_INCLUDE=/usr/include/stb >/dev/null
fi
cmake --build "$WEB/wasm" --parallel "${QM_JOBS:-6}" --target quillmere quillmere-cli

exec "${QM_SYSTEM_PYTHON:-/usr/bin/python3}" "$QM_ROOT/scripts/browser/make-site.py" "$QM_ROOT" "$WEB" "$SITE"
