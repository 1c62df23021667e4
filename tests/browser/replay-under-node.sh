#!/usr/bin/env bash
# The browser build's game code plays the same game: every shipped level's shortest solution (found
# by the native solver) is played by the native quillmere-cli and by the browser build's one under
# node (quillmere-cli.js, the same engine and game libraries compiled by emscripten), and the two
# outputs - every move's verdict, the hero's turn, the GameOver line and the summary - must be the
# same to the byte. Usage: replay-under-node.sh NATIVE_CLI NODE_CLI_JS [LAST_LEVEL]
set -euo pipefail
NATIVE="$1"
NODE_CLI="$2"
LAST="${3:-40}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for n in $(seq 1 "$LAST"); do
    moves="$("$NATIVE" solve --level "$n" | head -n 1)"
    "$NATIVE" play --level "$n" --moves "$moves" >"$work/native.txt"
    node "$NODE_CLI" play --level "$n" --moves "$moves" >"$work/node.txt"
    if ! cmp -s "$work/native.txt" "$work/node.txt"; then
        echo "level $n ($moves): the browser build's game differs from the native one:"
        diff "$work/native.txt" "$work/node.txt" | head -n 20
        failed=1
        continue
    fi
    result="$(tail -n 1 "$work/native.txt" | sed -E 's/.*"result":"([a-z]+)".*/\1/')"
    [ "$result" = "win" ] || { echo "level $n: the solution did not win ($result)"; failed=1; }
    echo "level $n: $moves -> $result, the same under node"
done
exit $failed
