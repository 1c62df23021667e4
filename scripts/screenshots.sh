#!/usr/bin/env bash
# Writes the README's screenshots (docs/screenshots/) by playing scripted levels in the desktop
# window on a virtual display.
# Usage: bash scripts/screenshots.sh [build folder] [GROUP...]     (default: build-play, every group)
# Groups: levels (the boards in play), menu (the menu's screens), lessons (the first-level
# lessons and a hint), screens (the HUD and the result screens), gallery (the UI gallery).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
shift $(($# > 0 ? 1 : 0))
GROUPS_WANTED=("$@")
# Whether the group named is to be photographed this run.
wanted() {
    [ ${#GROUPS_WANTED[@]} -eq 0 ] && return 0
    local g
    for g in "${GROUPS_WANTED[@]}"; do [ "$g" = "$1" ] && return 0; done
    return 1
}
if [ ! -x "$BUILD/quillmere" ]; then
    qm_build_desktop "$BUILD"
fi
OUT="$QM_ROOT/docs/screenshots"
mkdir -p "$OUT"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

# A player past the first lessons. A press waits until the game takes touches, and the steps after
# it keep their distance to it.
shoot() {
    local level="$1" script="$2"
    shift 2
    rm -rf "$DATA/quillmere"
    qm_seasoned_profile "$BUILD" "$DATA"
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1024x24" "$BUILD/quillmere" --mute --level "$level" --script "$script" "$@"
}

if wanted levels; then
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
fi
# The menu's screens, each at phone size and in a wide window, from the profile of a player some
# way in: level 17, 1.200 coins, the first skin worn, the second owned and one of three videos
# watched for the third, so the skin screen shows a slot in every state (worn, owned, for videos
# with the count, for coins with enough and too few, free) and the library padlocks from level 24.
menu_profile() {
    rm -rf "$DATA/quillmere"
    mkdir -p "$DATA/quillmere"
    python3 - "$DATA/quillmere/prefs" <<'PY'
import sys, zlib
values = {"Coin": ("i", "1200"), "CurrentLevel": ("i", "17"), "PlayerHeroSkin": ("s", "1-1|2-0"), "Ad_Main3": ("i", "1")}
esc = lambda t: "".join(c if "!" <= c <= "~" and c not in "%=" else "%%%02X" % ord(c) for c in t)
body = "quillmere-prefs 1\n" + "".join("%s %s %s\n" % (t, esc(k), esc(v)) for k, (t, v) in sorted(values.items()))
open(sys.argv[1], "w").write(body + "crc32 %08x\n" % (zlib.crc32(body.encode()) & 0xffffffff))
PY
}
# Each screen is opened as a player opens it and photographed once its arrival has settled.
menu_shots() {
    local size="$1" suffix="$2"
    menu_profile
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1400x24" "$BUILD/quillmere" --mute --window "$size" --script "
        wait 1.5; shot $OUT/menu$suffix.png;
        tap mapBtn; wait 1; shot $OUT/menu-levels$suffix.png; tap levelScreen/closeBtn; wait 0.5;
        tap settingBtn; wait 1; shot $OUT/menu-settings$suffix.png; tap settingScreen/closeBtn; wait 0.5;
        tap skinBtn; wait 1.5; shot $OUT/menu-skins$suffix.png; tap homeBtn; wait 0.5;
        tap menu/coinView; wait 1; shot $OUT/menu-shop$suffix.png; tap shopScreen/backBtn; wait 0.5;
        tap libraryBtn; wait 0.5; tap RedDragon/mainBtn; wait 1.5; shot $OUT/menu-library$suffix.png; quit"
}
if wanted menu; then
    qm_need_packages python3
    menu_shots 720x1280 ""
    menu_shots 1280x720 "-wide"
fi
# A new player's first lessons (a fresh profile), closed with taps on the dialogue as a player
# would: lesson 1 typed, then its ring and sweeping hand on the hero's tower; lesson 2 (level 7
# picked from level select while the stored progress is still level 1, whose first upward drag
# leaves the level going) typed, then its ring on an enemy's tower.
shoot_new() {
    local level="$1" script="$2"
    shift 2
    rm -rf "$DATA/quillmere"
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1024x24" "$BUILD/quillmere" --mute --level "$level" --script "$script" "$@"
}
if wanted lessons; then
    shoot_new 1 "until dialogue; wait 1.2; shot $OUT/lesson1.png; tap btnNext; wait 0.6; shot $OUT/lesson1-ring.png; quit"
    shoot_new 7 "until dialogue; tap btnNext; tap btnNext; drag 1:2:u; until dialogue; wait 1.5; shot $OUT/lesson2.png;
                 tap btnNext; wait 0.5; shot $OUT/lesson2-ring.png; quit"
    shoot_new 1 "until dialogue; wait 1.2; shot $OUT/lesson1-wide.png; quit" --window 1280x720
    shoot_new 7 "until dialogue; tap btnNext; tap btnNext; drag 1:2:u; until dialogue; tap btnNext; tap btnNext; wait 0.5;
                 shot $OUT/lesson2-ring-wide.png; quit" --window 1280x720
    # A hint on level 12, paid with the stand-in's rewarded video: the ring on the tower to drag and the
    # hand sweeping the way to drag it.
    shoot 12 "wait 2; tap hintBtn; until focus 60; wait 0.7; shot $OUT/hint.png; quit"
    shoot 12 "wait 2; tap hintBtn; until focus 60; wait 0.7; shot $OUT/hint-wide.png; quit" --window 1280x720
fi
# The HUD and the result screens (level 6 is lost by its first move; its interstitial is closed).
if wanted screens; then
    shoot 6 "wait 2; shot $OUT/hud-level6.png; quit"
    shoot 1 "drag 0:0:u; until screen:winScreen 30; wait 0.5; tap touchToContinue; wait 0.55; shot $OUT/win-payout.png; quit"
    for window in 540x960 1280x720; do
        name=lose; [ "$window" = 540x960 ] || name=lose-wide
        shoot 6 "drag 0:0:u; until screen:interstitialAd 30; wait 0.5; tap closeAdBtn; wait 1.5; shot $OUT/$name.png; quit" --window "$window"
    done
    # The stand-ins for the outside services: the interstitial before the lose screen, the
    # rewarded video counting down after the HUD's "Skip level", and the one-time rate prompt at
    # the first end of level 5.
    shoot 6 "drag 0:0:u; until screen:interstitialAd 30; wait 0.5; shot $OUT/interstitial.png; quit" --window 540x960
    shoot 4 "wait 2; tap skipBtn; wait 2.2; shot $OUT/rewarded-countdown.png; quit" --window 540x960
    shoot 5 "drag 0:0:u; drag 1:1:u; until screen:rateScreen 60; wait 0.6; shot $OUT/rate-prompt-wide.png; quit" --window 1280x720
fi
# The UI gallery: every control, at phone size and in a wide window.
gallery() {
    XDG_DATA_HOME="$DATA" xvfb-run -a -s "-screen 0 1400x1400x24" "$BUILD/quillmere" --mute --gallery --frames 30 "$@"
}
if wanted gallery; then
    gallery --window 720x1280 --screenshot "$OUT/ui-gallery.png"
    gallery --window 1280x720 --screenshot "$OUT/ui-gallery-wide.png"
fi
ls -1 "$OUT"
