#!/usr/bin/env bash
# Plays levels in the desktop window, one window per level, on a virtual display: the solver finds
# each level's shortest solution, the window plays it as real drags on the board, and the run
# counts as passed only when the window's level flow heard a win and no loss. Every level's board
# is photographed as the first tower is picked up, and the photos are put side by side on one
# contact sheet, so forty levels can be looked at in one picture.
#
# Usage: bash scripts/playthrough.sh [build folder] [first level] [last level]
#        (defaults: build-play, 1, 40). The sheet and the photos go to $QM_PLAYTHROUGH_OUT
#        (default /tmp/quillmere-playthrough); exit 1 when a level is not won in the window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
FIRST="${2:-1}"
LAST="${3:-40}"
OUT="${QM_PLAYTHROUGH_OUT:-/tmp/quillmere-playthrough}"
if [ ! -x "$BUILD/quillmere" ] || [ ! -x "$BUILD/quillmere-cli" ]; then
    qm_build_desktop "$BUILD"
fi
mkdir -p "$OUT"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

failed=0
shots=()
printf '%-6s %-6s %-8s %s\n' level moves result moves-played
for level in $(seq "$FIRST" "$LAST"); do
    moves="$("$BUILD/quillmere-cli" solve --level "$level" | head -n 1)"
    # The first drag is split so the board can be photographed with its tower in hand. Every press
    # waits until the game takes touches again and the steps after it keep their distance to it,
    # so the times only need to rise.
    script=""
    t=0
    for m in $moves; do
        if [ -z "$script" ]; then
            script="0 press ${m%:*}; 0 shot $OUT/level$level.png; 0.1 move ${m##*:}; 0.2 release"
            t=3
        else
            script="$script; $t.0 drag $m"
            t=$((t + 1))
        fi
    done
    # Long enough after the last drag for the hero's turn, the boss battle and GameOver; the level
    # flow then waits before the next level, so only this level's ending is counted.
    if [ $((level % 5)) -eq 0 ]; then t=$((t + 24)); else t=$((t + 14)); fi
    script="$script; $t.0 quit"
    rm -rf "$DATA/quillmere"
    qm_seasoned_profile "$BUILD" "$DATA"
    # A press that waits for touches that never come again (a lost level) would wait for ever.
    stats="$(XDG_DATA_HOME="$DATA" timeout 300 xvfb-run -a -s "-screen 0 640x1024x24" \
        "$BUILD/quillmere" --mute --level "$level" --script "$script" --stats 2>/dev/null | tail -n 1 || true)"
    result="$(python3 -c 'import json,sys
s = json.loads(sys.argv[1]) if sys.argv[1] else {}
print("win" if s.get("wins", 0) >= 1 and s.get("losses", 0) == 0 else "lose" if s.get("losses", 0) else "undecided")' "$stats")"
    printf '%-6s %-6s %-8s %s\n' "$level" "$(wc -w <<<"$moves")" "$result" "$moves"
    [ "$result" = win ] || failed=1
    [ -f "$OUT/level$level.png" ] && shots+=("$OUT/level$level.png")
done

if command -v montage >/dev/null 2>&1 && [ ${#shots[@]} -gt 0 ]; then
    labelled=()
    for s in "${shots[@]}"; do labelled+=(-label "$(basename "$s" .png)" "$s"); done
    montage "${labelled[@]}" -tile 8x -geometry 160x284+4+4 -background '#202028' -fill white -depth 8 "$OUT/levels.png"
    echo "contact sheet: $OUT/levels.png"
fi
exit "$failed"
