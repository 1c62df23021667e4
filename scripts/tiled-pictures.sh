#!/usr/bin/env bash
# Draws shipped levels as Tiled shows them, with Tiled's own renderer (Debian's `tmxrasterizer`),
# into docs/tiled/LevelN.png: the painted blocks of blocks.tsx and the actors of actors.tsx.
# tmxrasterizer draws only the map's own rectangle, and a tall block or a figure on the top row
# reaches past it, so each map is drawn from a copy with a few empty tiles around the board.
# Usage: bash scripts/tiled-pictures.sh [LEVEL...]   (default: 12 33)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
qm_need_packages tiled python3

levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(12 33)
mkdir -p "$QM_ROOT/docs/tiled"
copy="$QM_ROOT/content/levels/.picture.tmj"   # beside the map, so its tilesets are found
trap 'rm -f "$copy"' EXIT
for n in "${levels[@]}"; do
    python3 - "$QM_ROOT/content/levels/Level$n.tmj" "$copy" <<'PY'
import json, sys
PAD = 3
m = json.load(open(sys.argv[1]))
w, h = m["width"], m["height"]
m["width"], m["height"] = w + 2 * PAD, h + 2 * PAD
for layer in m["layers"]:
    if layer["type"] == "tilelayer":
        data = [0] * (m["width"] * m["height"])
        for i, gid in enumerate(layer["data"]):
            data[(i // w + PAD) * m["width"] + i % w + PAD] = gid
        layer.update(width=m["width"], height=m["height"], data=data)
    elif layer["type"] == "objectgroup":
        for o in layer["objects"]:
            o["x"] += PAD * m["tileheight"]
            o["y"] += PAD * m["tileheight"]
json.dump(m, open(sys.argv[2], "w"))
PY
    QT_QPA_PLATFORM=offscreen tmxrasterizer --scale 2 "$copy" "$QM_ROOT/docs/tiled/Level$n.png" 2>/dev/null
    echo "docs/tiled/Level$n.png"
done
