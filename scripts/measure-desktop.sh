#!/usr/bin/env bash
# Measures the desktop game against its floor (an SDL2 + GLES2 window that only clears and
# presents), side by side on one virtual display: time from process start to the first presented
# frame, peak resident memory, and CPU time per frame while idle on level 1.
# Usage: bash scripts/measure-desktop.sh [build folder] [runs]     (default: build-play, 5 runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-play}"
RUNS="${2:-5}"
FRAMES=300
if [ ! -x "$BUILD/quillmere" ] || [ ! -x "$BUILD/quillmere-floor" ]; then
    qm_need_packages "${QM_BUILD_PACKAGES[@]}" "${QM_DESKTOP_PACKAGES[@]}"
    qm_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_BUILD_DESKTOP=ON >/dev/null
fi

# One virtual display for every run, so neither program pays for starting it.
DISPLAY_NUMBER=$((90 + RANDOM % 400))
Xvfb ":$DISPLAY_NUMBER" -screen 0 640x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
DATA="$(mktemp -d)"
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=":$DISPLAY_NUMBER" XDG_DATA_HOME="$DATA"

# Prints "startup_ms peak_rss_mb cpu_ms_per_idle_frame" for one run of a program.
measure() {
    local start line
    start=$(date +%s%N)
    line=$("$@" --frames "$FRAMES" --stats 2>/dev/null | tail -n 1)
    python3 -c 'import json,sys; s=json.loads(sys.argv[1]); print("%.1f %.1f %.3f" % ((s["firstPresentRealtimeNs"]-int(sys.argv[2]))/1e6, s["peakRssKb"]/1024, s["idleCpuMsPerFrame"]))' "$line" "$start"
}

results_floor=()
results_game=()
for _ in $(seq "$RUNS"); do
    results_floor+=("$(measure "$BUILD/quillmere-floor")")
    results_game+=("$(measure "$BUILD/quillmere" --level 1 --mute)")
done

# Medians of each column.
python3 - "${results_floor[@]}" -- "${results_game[@]}" <<'PY'
import statistics, sys
args = sys.argv[1:]
cut = args.index("--")
def med(rows):
    cols = list(zip(*[[float(v) for v in r.split()] for r in rows]))
    return [statistics.median(c) for c in cols]
f, g = med(args[:cut]), med(args[cut + 1:])
print("                       floor     game    game/floor")
print("start-up to 1st frame  %6.1f ms %6.1f ms  %.2fx" % (f[0], g[0], g[0] / f[0]))
print("peak resident memory   %6.1f MB %6.1f MB  +%.1f MB" % (f[1], g[1], g[1] - f[1]))
print("CPU per idle frame     %6.3f ms %6.3f ms  %.2fx" % (f[2], g[2], g[2] / f[2] if f[2] else 0))
PY
