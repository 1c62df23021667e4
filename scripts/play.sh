#!/usr/bin/env bash
# Installs what the game needs, builds it, and opens the game in a window (level 1, or the stored
# progress), or plays headless with --headless.
# Usage: bash scripts/play.sh [quillmere options]            the window, e.g. --level 3 --window 720x1280
#        bash scripts/play.sh --headless [quillmere-cli play options]
#        (headless default: level 1 with its winning move, raising the hero's tower at cell 0,0)
#        bash scripts/play.sh --browser [PORT]                  the browser build, served on PORT (8080)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD="${QM_BUILD_DIR:-$QM_ROOT/build-play}"
if [ "${1:-}" = "--browser" ]; then
    # The browser build, served on this machine: bash scripts/play.sh --browser [PORT]
    port="${2:-8080}"
    bash "$QM_ROOT/scripts/build-browser.sh" "$QM_ROOT/build-web/site"
    address="$(hostname -I 2>/dev/null | awk '{print $1}')"
    echo
    echo "Quillmere is served at  http://localhost:$port/   (open it in a browser on this machine)"
    [ -n "$address" ] && echo "From a phone on the same network:  http://$address:$port/"
    echo "The game plays from there at once. Offline play and installing need the service worker, which"
    echo "browsers allow only on a secure origin: https://, or http://localhost on the machine itself. A"
    echo "phone opening the http:// address above plays, but keeps no files for offline; serve the site"
    echo "(build-web/site) over https, or forward the port (adb reverse tcp:$port tcp:$port, then open"
    echo "http://localhost:$port/ on the phone) for that. Ctrl-C stops the server."
    exec node "$QM_ROOT/scripts/browser/serve.js" "$QM_ROOT/build-web/site" "$port" 0.0.0.0
fi
if [ "${1:-}" = "--headless" ]; then
    shift
    qm_need_packages "${QM_BUILD_PACKAGES[@]}"
    qm_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
    if [ $# -eq 0 ]; then set -- --level 1 --moves "0:0:u"; fi
    exec "$BUILD/quillmere-cli" play "$@"
fi

qm_build_desktop "$BUILD"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "  - on a desktop, run this from a terminal inside the graphical session;" >&2
    echo "  - on a server, run the window on a virtual display and take screenshots:" >&2
    echo "      xvfb-run -a $BUILD/quillmere --level 1 --screenshot level1.png" >&2
    echo "  - or play headless:  bash scripts/play.sh --headless" >&2
    exit 1
fi
exec "$BUILD/quillmere" "$@"
