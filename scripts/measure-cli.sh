#!/usr/bin/env bash
# Measures how many times faster than real time one quillmere-cli play runs as a whole process:
# the game seconds its summary reports over the wall time from exec to exit, against the goal of
# 1000x. Beside it runs the floor: an empty C++ program built by the same compiler with the same
# flags and linked the same way (static or dynamic), so a busy machine shows in the floor too.
#
# Each round starts every program once, in a fresh random order, so a busy moment falls on all of
# them alike; the figures are medians over the rounds. Output goes to /dev/null, as a caller that
# reads it through a pipe would not make the game wait.
#
# Usage: bash scripts/measure-cli.sh [build folder] [rounds]   (defaults: build-test, 300)
# Exit status: 0 when every play meets the goal, 1 when one misses it, 2 when a run failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${1:-$QM_ROOT/build-test}"
ROUNDS="${2:-300}"
GOAL=1000
if [ ! -x "$BUILD/quillmere-cli" ]; then
    qm_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
qm_need_packages python3 g++ binutils

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# The floor, compiled as the build compiles (its compiler, flags and build type's flags).
cache="$BUILD/CMakeCache.txt"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$cache" | head -n 1; }
CXX="$(cache_value CMAKE_CXX_COMPILER)"
BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)"
FLAGS="$(cache_value CMAKE_CXX_FLAGS) $(cache_value "CMAKE_CXX_FLAGS_${BUILD_TYPE^^}")"
LINK=""
LINKED="dynamically"
if ! readelf -l "$BUILD/quillmere-cli" | grep -q "Requesting program interpreter"; then
    LINK="-static"
    LINKED="statically"
fi
printf '#include <string>\nint main(int argc, char**) { return static_cast<int>(std::string(argc > 5 ? "x" : "").size()); }\n' >"$WORK/floor.cpp"
# shellcheck disable=SC2086
"${CXX:-c++}" -std=c++20 $FLAGS "$WORK/floor.cpp" -o "$WORK/floor" $LINK

python3 - "$BUILD/quillmere-cli" "$WORK/floor" "$ROUNDS" "$GOAL" "$LINKED" <<'EOF'
import json, os, random, statistics, subprocess, sys, time

cli, floor, rounds, goal, linked = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
plays = {
    "play --level 1 --moves 0:0:u": [cli, "play", "--level", "1", "--moves", "0:0:u"],
    "play --level 1": [cli, "play", "--level", "1"],
}
programs = {"floor": [floor]} | plays

# What each play reports: its game seconds, from the last line (the summary); a failed run stops.
seconds = {}
for name, argv in plays.items():
    done = subprocess.run(argv, capture_output=True, text=True)
    if done.returncode != 0:
        print(f"measure-cli: '{name}' exited {done.returncode}: {done.stderr.strip()}", file=sys.stderr)
        sys.exit(2)
    seconds[name] = json.loads(done.stdout.strip().splitlines()[-1])["gameSeconds"]

null = os.open(os.devnull, os.O_WRONLY)
def run(argv):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status = os.waitpid(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        print(f"measure-cli: {' '.join(argv)} failed", file=sys.stderr)
        sys.exit(2)
    return wall

walls = {name: [] for name in programs}
for _ in range(5):  # page cache and the CPU's clocks settle first
    for argv in programs.values(): run(argv)
for _ in range(rounds):
    order = list(programs.items())
    random.shuffle(order)
    for name, argv in order:
        walls[name].append(run(argv))

floor_ms = statistics.median(walls["floor"])
try:
    load = os.getloadavg()[0]
except OSError:
    load = float("nan")
print(f"{rounds} rounds, load average {load:.1f}; the floor (an empty C++ program linked {linked} like "
      f"quillmere-cli): {floor_ms:.2f} ms median, {min(walls['floor']):.2f} ms fastest")
missed = False
for name in plays:
    wall = statistics.median(walls[name])
    ratio = seconds[name] / (wall / 1000)
    met = ratio >= goal
    missed |= not met
    print(f"quillmere-cli {name}: {seconds[name]:.3f} game s in {wall:.2f} ms median "
          f"({min(walls[name]):.2f} fastest, {wall / floor_ms:.2f}x the floor): "
          f"{ratio:.0f}x real time, goal >= {goal:.0f}x: {'met' if met else 'MISSED'}")
    # A play that stops as the entrance ends reports few game seconds: the floor alone bounds it.
    print(f"    at most {seconds[name] / (floor_ms / 1000):.0f}x if the play cost nothing above the floor")
sys.exit(1 if missed else 0)
EOF
