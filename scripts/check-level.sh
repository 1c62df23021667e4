#!/usr/bin/env bash
# Builds quillmere-cli when needed and checks the given level maps (.tmx or .tmj): every problem in
# words, then each sound map's shortest solution. What the Tiled project's "Check in Quillmere"
# command runs on the open map.
# Usage: bash scripts/check-level.sh PATH... [--max-moves M]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${QM_BUILD_DIR:-$QM_ROOT/build-play}"
qm_need_packages "${QM_BUILD_PACKAGES[@]}"
qm_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
exec "$BUILD/quillmere-cli" check "$@"
