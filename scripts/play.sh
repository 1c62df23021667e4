#!/usr/bin/env bash
# Installs what the game needs, builds it, and plays level 1 headless, printing the outcome.
# Usage: bash scripts/play.sh [quillmere-cli play options]
#        (default: level 1 with its winning move, raising the hero's tower at cell 0,0)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

qm_need_packages "${QM_BUILD_PACKAGES[@]}"
BUILD="${QM_BUILD_DIR:-$QM_ROOT/build-play}"
qm_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
if [ $# -eq 0 ]; then set -- --level 1 --moves "0:0:u"; fi
exec "$BUILD/quillmere-cli" play "$@"
