#!/usr/bin/env bash
# Writes the README's screenshots (docs/screenshots/) by playing scripted levels in the desktop
# window on a virtual display.
# Usage: bash scripts/screenshots.sh [build folder]     (default: build-play)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
if [ ! -x "$BUILD/quillmere" ]; then
    qm_build_desktop "$BUILD"
fi
OUT="$QM_ROOT/docs/screenshots"
mkdir -p "$OUT"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

# A press waits until the game takes touches, and the steps after it keep their distance to it.
shoot() {
    local level="$1" script="$2"
    shift 2
    rm -rf "$DATA/quillmere"
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1024x24" "$BUILD/quillmere" --mute --level "$level" --script "$script" "$@"
}

# level1-move catches the tower while it is dragged, in its held look.
shoot 1 "0 press 0:0; 0 shot $OUT/level1-start.png; 0.1 move u; 0.15 shot $OUT/level1-move.png; 0.3 release;
         1.2 shot $OUT/level1-fight.png; 4.4 shot $OUT/level1-won.png; 4.5 quit"
shoot 3 "0 drag 1:0:u; 1 drag 0:0:u; 2.45 shot $OUT/level3-item.png; 2.5 quit"
# level5: the storm giant's bolt lands on the guarding hero, then the hero strikes and gold flies.
shoot 5 "0 drag 0:0:u; 0.5 drag 1:1:u; 9.5 shot $OUT/level5-boss.png; 12.5 shot $OUT/level5-gold.png; 12.6 quit"
# A landscape window: the board keeps its framing, the backdrops reach the sides.
shoot 12 "1.5 shot $OUT/level12-wide.png; 1.6 quit" --window 1280x720
# The boss arena in it: its backdrop reaches the sides too.
shoot 5 "0 drag 0:0:u; 0.5 drag 1:1:u; 9.5 shot $OUT/level5-boss-wide.png; 9.6 quit" --window 1280x720
# The UI gallery: every control, at phone size and in a wide window.
gallery() {
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1400x24" "$BUILD/quillmere" --mute --gallery --frames 30 "$@"
}
gallery --window 720x1280 --screenshot "$OUT/ui-gallery.png"
gallery --window 1280x720 --screenshot "$OUT/ui-gallery-wide.png"
ls -1 "$OUT"
