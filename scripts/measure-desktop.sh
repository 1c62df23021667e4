#!/usr/bin/env bash
# Measures the desktop game as a player meets it against its floor (quillmere-floor: an SDL2 +
# GLES2 window that only clears and presents), side by side in one run on one virtual display, and
# prints every figure against its goal. The game is measured at level 1 and at the menu (where the
# window opens), muted and with sound on (a real OpenAL device: the default one where the machine
# has a sound card, else OpenAL Soft's file writer), at a warm start (the game's and the driver's
# caches filled by an earlier start) and at a first start ever (empty data, game and driver caches
# for the game and the floor alike).
#
# Start-up is the time from process start to the first presented frame; it swings by ±10 ms from
# run to run (the display server, the driver loading), so it is the median of many short runs,
# taken in a fresh random order each round so a busy moment on the machine falls on every program
# alike. Memory (peak resident) and CPU per idle frame (from frame 60 on) come from runs of 300
# frames. A second reference, the floor drawing one textured quad, is what the driver charges for
# its first shader and textured draw: the goal for an idle frame is measured against it.
#
# Usage: bash scripts/measure-desktop.sh [build folder] [runs] [starts] [first starts]
#        (defaults: build-play, 5 runs of 300 frames, 30 warm start-ups, 8 first starts)
# Exit status: 0 when every goal is met, 1 when one is missed, 2 when a run failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
RUNS="${2:-5}"
STARTS="${3:-30}"
COLD="${4:-8}"
if [ ! -x "$BUILD/quillmere" ] || [ ! -x "$BUILD/quillmere-floor" ]; then
    qm_build_desktop "$BUILD"
fi
qm_need_packages xvfb xauth python3

# One virtual display for every run, so no program pays for starting it.
DISPLAY_NUMBER=$((90 + RANDOM % 400))
Xvfb ":$DISPLAY_NUMBER" -screen 0 640x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
DATA="$(mktemp -d)"
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$DATA"' EXIT
sleep 1
# The driver's shader cache follows XDG_CACHE_HOME unless told otherwise: nothing here tells it.
unset MESA_SHADER_CACHE_DIR MESA_GLSL_CACHE_DIR MESA_SHADER_CACHE_DISABLE MESA_GLSL_CACHE_DISABLE ALSOFT_CONF
export DISPLAY=":$DISPLAY_NUMBER"
WARM_DATA="$DATA/warm/data" WARM_CACHE="$DATA/warm/cache"

# Sound on plays into the machine's own output where it has one; elsewhere OpenAL Soft's file
# writer stands in for a sound card (it mixes in real time, as a device does).
SOUND_CONF=""
if [ "${QM_MEASURE_SOUND:-}" = default ] ||
    { [ -z "${QM_MEASURE_SOUND:-}" ] && grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; }; then
    SOUND_DEVICE="the default OpenAL device"
else
    SOUND_CONF="$DATA/alsoft.conf"
    printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$DATA/sound.wav" >"$SOUND_CONF"
    SOUND_DEVICE="OpenAL Soft's file writer (no sound card)"
fi

# The programs, by name: the floor, the floor with a textured quad, and the game four ways.
declare -A COMMAND=(
    [floor]="$BUILD/quillmere-floor"
    [quad]="$BUILD/quillmere-floor --textured"
    [level-muted]="$BUILD/quillmere --level 1 --mute"
    [level-sound]="$BUILD/quillmere --level 1"
    [menu-muted]="$BUILD/quillmere --mute"
    [menu-sound]="$BUILD/quillmere"
)
WARM_PROGRAMS=(floor quad level-muted level-sound menu-muted menu-sound)
COLD_PROGRAMS=(floor quad level-muted level-sound menu-muted menu-sound)

# Prints "program startup_ms after_context_ms peak_rss_mb cpu_ms_per_idle_frame longest_frame_ms"
# for one run of a program over the given number of frames, with the given data and cache folders.
measure() {
    local name=$1 frames=$2 data=$3 cache=$4 start line
    local -a env=(XDG_DATA_HOME="$data" XDG_CACHE_HOME="$cache")
    [[ "$name" == *-sound && -n "$SOUND_CONF" ]] && env+=(ALSOFT_CONF="$SOUND_CONF")
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # the command is words on purpose
    line=$(env "${env[@]}" ${COMMAND[$name]} --frames "$frames" --stats 2>"$DATA/stderr" | tail -n 1) || true
    if [[ "$line" != "{"* ]]; then
        echo "measure-desktop: a run of ${COMMAND[$name]} gave no figures:" >&2
        cat "$DATA/stderr" >&2
        exit 2
    fi
    if [[ "$name" == *-sound ]] && grep -q "no audio device" "$DATA/stderr"; then
        echo "measure-desktop: sound on, but the game found no audio device ($SOUND_DEVICE):" >&2
        cat "$DATA/stderr" >&2
        exit 2
    fi
    python3 -c '
import json, sys
s = json.loads(sys.argv[1]); f = s["firstPresentRealtimeNs"]
print("%s %.2f %.2f %.2f %.4f %.2f" % (sys.argv[3], (f - int(sys.argv[2])) / 1e6, (f - s["contextRealtimeNs"]) / 1e6,
      s["peakRssKb"] / 1024, s["idleCpuMsPerFrame"], s.get("longestFrameMs", 0)))' "$line" "$start" "$name"
}

# One run of every program, in a random order.
round() {
    local kind=$1 frames=$2 name cold
    for name in $(shuf -e "${@:3}"); do
        if [ "$kind" = cold ]; then
            cold="$(mktemp -d "$DATA/cold.XXXXXX")"
            measure "$name" "$frames" "$cold/data" "$cold/cache"
            rm -rf "$cold"
        else
            measure "$name" "$frames" "$WARM_DATA" "$WARM_CACHE"
        fi
    done
}

echo "measure-desktop: $BUILD, sound on through $SOUND_DEVICE; $STARTS warm start-ups, $COLD first starts and $RUNS runs of 300 frames of each program" >&2
# As a player's second start onwards: the game's stored shader program and the driver's own
# shader cache (both under XDG_CACHE_HOME) are in place, and so is the player's profile.
for name in "${WARM_PROGRAMS[@]}"; do measure "$name" 2 "$WARM_DATA" "$WARM_CACHE" >/dev/null; done
results="$DATA/results"
: >"$results"
for _ in $(seq "$STARTS"); do round warm 2 "${WARM_PROGRAMS[@]}" | sed 's/^/start /' >>"$results"; done
for _ in $(seq "$COLD"); do round cold 2 "${COLD_PROGRAMS[@]}" | sed 's/^/first /' >>"$results"; done
for _ in $(seq "$RUNS"); do round warm 300 "${WARM_PROGRAMS[@]}" | sed 's/^/run /' >>"$results"; done

python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    kind, name, *values = line.split()
    rows.setdefault((kind, name), []).append([float(v) for v in values])
STARTUP, AFTER, RSS, CPU, LONGEST = range(5)
def med(kind, name, col):
    return statistics.median(r[col] for r in rows[(kind, name)])
def spread(kind, name, col):
    values = sorted(r[col] for r in rows[(kind, name)])
    if len(values) < 4:
        return values[0], values[-1]
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]

missed = []
def figure(label, floor, game, shown, goal_text, met, note=""):
    verdict = "met" if met else "MISSED"
    if not met:
        missed.append(label)
    print("%-40s %10s %10s %12s   goal %-18s %-6s %s" % (label, floor, game, shown, goal_text, verdict, note))

print("%-40s %10s %10s %12s" % ("figure (medians, one run)", "floor", "game", "game/floor"))
for where, title in (("level", "level 1"), ("menu", "menu")):
    for sound, sound_title in (("muted", "muted"), ("sound", "sound on")):
        name = "%s-%s" % (where, sound)
        f, g = med("start", "floor", STARTUP), med("start", name, STARTUP)
        lo, hi = spread("start", name, STARTUP)
        figure("start-up, warm, %s, %s" % (sound_title, title), "%.1f ms" % f, "%.1f ms" % g, "%.2fx" % (g / f),
               "<= 1.20x", g / f <= 1.2, "(middle half %.0f-%.0f ms)" % (lo, hi))
for where, title in (("level", "level 1"), ("menu", "menu")):
    for sound, sound_title in (("muted", "muted"), ("sound", "sound on")):
        name = "%s-%s" % (where, sound)
        f, g = med("first", "floor", STARTUP), med("first", name, STARTUP)
        figure("start-up, first start, %s, %s" % (sound_title, title), "%.1f ms" % f, "%.1f ms" % g, "%.2fx" % (g / f),
               "<= 1.40x", g / f <= 1.4)
for where, title in (("level", "level 1"), ("menu", "menu")):
    for sound, sound_title in (("muted", "muted"), ("sound", "sound on")):
        name = "%s-%s" % (where, sound)
        f, g = med("run", "floor", RSS), med("run", name, RSS)
        figure("peak memory, %s, %s" % (sound_title, title), "%.1f MB" % f, "%.1f MB" % g, "+%.1f MB" % (g - f),
               "<= floor + 15 MB", g - f <= 15)
q = med("run", "quad", CPU)
for name, title in (("level-muted", "muted"), ("level-sound", "sound on")):
    g = med("run", name, CPU)
    figure("CPU per idle frame, level 1, %s" % title, "%.2f ms" % q, "%.2f ms" % g, "%.2fx" % (g / q),
           "<= 1.50x the quad", g / q <= 1.5)
print()
print("for reference (no goal)")
f = med("run", "floor", CPU)
print("  CPU per idle frame: floor %.2f ms, floor+quad %.2f ms, menu muted %.2f ms, menu sound on %.2f ms"
      % (f, q, med("run", "menu-muted", CPU), med("run", "menu-sound", CPU)))
print("  start-up after the GL context (warm): floor %.1f ms, floor+quad %.1f ms, level 1 muted %.1f ms, sound on %.1f ms, menu muted %.1f ms, sound on %.1f ms"
      % tuple(med("start", n, AFTER) for n in ("floor", "quad", "level-muted", "level-sound", "menu-muted", "menu-sound")))
# What a window that draws anything at all pays beside the empty floor: the driver's first shader
# and textured draw (on a software renderer, its code generator) in start-up and in memory.
fs, qs = med("start", "floor", STARTUP), med("start", "quad", STARTUP)
fc, qc = med("first", "floor", STARTUP), med("first", "quad", STARTUP)
fr, qr = med("run", "floor", RSS), med("run", "quad", RSS)
print("  the floor drawing one textured quad: start-up warm %.1f ms (%.2fx the floor), first start %.1f ms (%.2fx), peak memory %.1f MB (floor + %.1f MB)"
      % (qs, qs / fs, qc, qc / fc, qr, qr - fr))
print("  longest time between two presents (300 frames): level 1 muted %.1f ms, sound on %.1f ms, menu sound on %.1f ms"
      % tuple(med("run", n, LONGEST) for n in ("level-muted", "level-sound", "menu-sound")))
print("  the longest logic frame of a level is measured headless by the benchmarks (build-test/quillmere_bench)")
print()
if missed:
    print("%d goal(s) missed: %s" % (len(missed), "; ".join(missed)))
    sys.exit(1)
print("every goal met")
PY
