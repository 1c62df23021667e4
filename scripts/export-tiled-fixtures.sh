#!/usr/bin/env bash
# Has Tiled itself (Debian's `tiled`) save every shipped level as a .tmx map into
# tests/fixtures/tiled/, for the test that each loads as the same board as its .tmj. The tile
# layer format goes round the four that Tiled offers and the game reads — CSV, Base64, Base64
# with zlib, Base64 with gzip — one level after another, so each is exported by Tiled ten times.
#
#     bash scripts/export-tiled-fixtures.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
qm_need_packages tiled python3

out="$QM_ROOT/tests/fixtures/tiled"
# The map Tiled opens sits beside the shipped one, so the images and tilesets it names are found
# and the exported copy names them by their path from tests/fixtures/tiled/.
work="$QM_ROOT/content/levels/.export.tmj"
trap 'rm -f "$work"' EXIT
mkdir -p "$out"

formats=(csv base64 zlib gzip)
for map in "$QM_ROOT"/content/levels/Level*.tmj; do
    name="$(basename "$map" .tmj)"
    n="${name#Level}"
    format="${formats[$(( (n - 1) % 4 ))]}"
    # Tiled keeps a map's layer format when it saves it, so the .tmj it opens is given that format.
    python3 - "$map" "$format" "$work" <<'PY'
import base64, gzip, json, struct, sys, zlib
source, fmt, target = sys.argv[1:]
m = json.load(open(source))
for layer in m["layers"]:
    if layer.get("type") != "tilelayer" or fmt == "csv":
        continue
    raw = b"".join(struct.pack("<I", g) for g in layer["data"])
    if fmt == "zlib":
        raw, layer["compression"] = zlib.compress(raw), "zlib"
    elif fmt == "gzip":
        raw, layer["compression"] = gzip.compress(raw, mtime=0), "gzip"
    layer["encoding"], layer["data"] = "base64", base64.b64encode(raw).decode()
json.dump(m, open(target, "w"), indent=1)
PY
    QT_QPA_PLATFORM=offscreen tiled --export-map tmx "$work" "$out/$name.tmx" 2>/dev/null
    echo "$name.tmx ($format)"
done
