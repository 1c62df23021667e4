#!/usr/bin/env bash
# Measures the desktop game against its floor (an SDL2 + GLES2 window that only clears and
# presents), side by side on one virtual display: time from process start to the first presented
# frame, peak resident memory, and CPU time per frame while idle on level 1. A second reference,
# the floor drawing one textured quad, shows what the driver charges for its first shader and
# textured draw; "after the GL context" splits start-up where the three programs start to differ.
# Start-up swings by ±10 ms from run to run (the display server, the driver loading), so it is
# timed over many short runs; memory and idle CPU over fewer runs of 300 frames.
# Usage: bash scripts/measure-desktop.sh [build folder] [runs] [starts]
#        (defaults: build-play, 5 runs of 300 frames, 40 start-ups)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
RUNS="${2:-5}"
STARTS="${3:-40}"
if [ ! -x "$BUILD/quillmere" ] || [ ! -x "$BUILD/quillmere-floor" ]; then
    qm_build_desktop "$BUILD"
fi

# One virtual display for every run, so neither program pays for starting it.
DISPLAY_NUMBER=$((90 + RANDOM % 400))
Xvfb ":$DISPLAY_NUMBER" -screen 0 640x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
DATA="$(mktemp -d)"
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=":$DISPLAY_NUMBER" XDG_DATA_HOME="$DATA/data" XDG_CACHE_HOME="$DATA/cache"

# Prints "startup_ms after_context_ms peak_rss_mb cpu_ms_per_idle_frame" for one run of a program
# over the given number of frames.
measure() {
    local frames=$1 start line
    shift
    start=$(date +%s%N)
    line=$("$@" --frames "$frames" --stats 2>"$DATA/stderr" | tail -n 1)
    if [[ "$line" != "{"* ]]; then
        echo "measure-desktop: a run of $* gave no figures:" >&2
        cat "$DATA/stderr" >&2
        exit 1
    fi
    python3 -c 'import json,sys; s=json.loads(sys.argv[1]); f=s["firstPresentRealtimeNs"]; print("%.1f %.1f %.1f %.3f" % ((f-int(sys.argv[2]))/1e6, (f-s["contextRealtimeNs"])/1e6, s["peakRssKb"]/1024, s["idleCpuMsPerFrame"]))' "$line" "$start"
}

# The three programs take turns, so a busy moment on the machine falls on all of them alike, in
# a fresh order each round: a program starting while the display still tidies up after the one
# before it starts later, and no program should always come after the same one.
FLOOR=("$BUILD/quillmere-floor")
QUAD=("$BUILD/quillmere-floor" --textured)
GAME=("$BUILD/quillmere" --level 1 --mute)
# Prints "floor quad game" results, one line each, after running the three in a random order.
round() {
    local frames=$1 order i
    local -a out=("" "" "")
    order=$(shuf -e 0 1 2)
    for i in $order; do
        case $i in
            0) out[0]=$(measure "$frames" "${FLOOR[@]}") ;;
            1) out[1]=$(measure "$frames" "${QUAD[@]}") ;;
            2) out[2]=$(measure "$frames" "${GAME[@]}") ;;
        esac
    done
    printf '%s\n' "${out[@]}"
}
# As a player's second start onwards: the game's stored shader program and the driver's own
# shader cache (both under XDG_CACHE_HOME) are in place. The first start ever finds neither.
first=$(measure 2 "${GAME[@]}")
measure 2 "${FLOOR[@]}" >/dev/null
measure 2 "${QUAD[@]}" >/dev/null
starts=() runs=()
for _ in $(seq "$STARTS"); do
    mapfile -t -O "${#starts[@]}" starts < <(round 2)
done
for _ in $(seq "$RUNS"); do
    mapfile -t -O "${#runs[@]}" runs < <(round 300)
done

python3 - "$STARTS" "$RUNS" "$first" "${starts[@]}" "${runs[@]}" <<'PY'
import statistics, sys
n_starts, n_runs = int(sys.argv[1]), int(sys.argv[2])
first = [float(v) for v in sys.argv[3].split()]
rows = [[float(v) for v in r.split()] for r in sys.argv[4:]]
starts, runs = rows[:3 * n_starts], rows[3 * n_starts:]
def column(part, program, col):
    return [r[col] for r in part[program::3]]
def med(part, col):
    return [statistics.median(column(part, p, col)) for p in range(3)]
def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]
up, after, rss, cpu = med(starts, 0), med(starts, 1), med(runs, 2), med(runs, 3)
f_lo, f_hi = quartiles(column(starts, 0, 0))
g_lo, g_hi = quartiles(column(starts, 2, 0))
print("medians                floor   floor+quad     game   game/floor")
print("start-up to 1st frame  %6.1f ms  %6.1f ms  %6.1f ms  %.2fx   (%d start-ups each)" % (up[0], up[1], up[2], up[2] / up[0], n_starts))
print("  middle half          %5.0f-%.0f ms          %5.0f-%.0f ms" % (f_lo, f_hi, g_lo, g_hi))
before = [statistics.median([r[0] - r[1] for r in starts[p::3]]) for p in range(3)]
print("  to the GL context    %6.1f ms  %6.1f ms  %6.1f ms  +%.1f ms" % (before[0], before[1], before[2], before[2] - before[0]))
print("  after the GL context %6.1f ms  %6.1f ms  %6.1f ms  +%.1f ms" % (after[0], after[1], after[2], after[2] - after[0]))
print("peak resident memory   %6.1f MB  %6.1f MB  %6.1f MB  +%.1f MB  (%d runs of 300 frames)" % (rss[0], rss[1], rss[2], rss[2] - rss[0], n_runs))
print("  the game's first start ever       %6.1f ms, %.1f MB  (nothing stored or cached yet)" % (first[0], first[2]))
print("CPU per idle frame     %6.3f ms  %6.3f ms  %6.3f ms  %.2fx" % (cpu[0], cpu[1], cpu[2], cpu[2] / cpu[0] if cpu[0] else 0))
PY
