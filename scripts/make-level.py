#!/usr/bin/env python3
"""Writes a Tiled map (content/levels/LevelN.tmj) from a short board description.

A board description names towers by screen column c (left to right) and height r (bottom to
top, in half steps); c and r must have the same parity, as on the diamond grid. One line each:

    theme Theme2
    tower C R [KIND [POWER] [enemy=Lich|MightyGorgon|Sprite] [tag=BigBoss]]

POWER is a whole number, or a decimal such as 0.5 (spikes that halve the hero).

KIND is Player, Enemy, Princess, Food, Sword, Key, PadLock, Spikes or Trap. A padlock may share a
tower with another actor (write two lines for the same tower). The map is an ordinary Tiled map:
open it in Tiled (content/levels/quillmere.tiled-project) to look at it or to go on editing it
there. It paints the board with the theme's block from blocks.tsx and shows every actor as its
picture from actors.tsx (both written by `build-test/tiled-art content/levels`); each object still
names its kind and properties itself, so the map reads the same without the tilesets.

    scripts/make-level.py scripts/levels/Level1.txt content/levels/Level1.tmj
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

TILE_W, TILE_H = 64, 32
KINDS = {"Player", "Enemy", "Princess", "Food", "Sword", "Key", "PadLock", "Spikes", "Trap"}


LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
BLOCKS_FIRSTGID = 1  # blocks.tsx: one tile per theme, Theme1 first


def actor_tiles():
    """(kind, enemy kind or None) -> (tile id, width, height in map pixels), from actors.tsx."""
    tiles = {}
    root = ET.parse(os.path.join(LEVELS, "actors.tsx")).getroot()
    for tile in root.findall("tile"):
        props = {p.get("name"): p.get("value") for p in tile.findall("properties/property")}
        kind = tile.get("type") or tile.get("class")
        image = tile.find("image")
        # Pictures are painted at twice the map's scale; the object shows them at the map's.
        tiles[(kind, props.get("enemy") if kind == "Enemy" else None)] = (
            int(tile.get("id")), int(image.get("width")) // 2, int(image.get("height")) // 2)
    return tiles, int(root.get("tilecount"))


def fail(where, why):
    sys.exit(f"{where}: {why}")


def read(path):
    theme, towers, actors = "Theme1", [], []
    with open(path) as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            where = f"{path}:{n}"
            if line[0] == "theme":
                theme = line[1]
            elif line[0] == "tower":
                c, r = int(line[1]), int(line[2])
                if (c - r) % 2:
                    fail(where, f"tower ({c}, {r}): column and height must have the same parity")
                if (c, r) not in towers:
                    towers.append((c, r))
                if len(line) > 3:
                    kind = line[3]
                    if kind not in KINDS:
                        fail(where, f"unknown kind {kind}")
                    actor = {"kind": kind, "at": (c, r), "props": {}}
                    for word in line[4:]:
                        if "=" in word:
                            k, v = word.split("=", 1)
                            actor["props"][k] = v
                        else:
                            actor["point"] = float(word) if "." in word else int(word)
                    actors.append(actor)
            else:
                fail(where, f"unknown line '{line[0]}'")
    return theme, towers, actors


def cell(c, r):
    return (r + c) // 2, (r - c) // 2


def build(theme, towers, actors):
    cells = [cell(c, r) for c, r in towers]
    x0, y0 = min(x for x, _ in cells), min(y for _, y in cells)
    cells = [(x - x0, y - y0) for x, y in cells]
    height, width = max(x for x, _ in cells) + 1, max(y for _, y in cells) + 1
    theme_tile = BLOCKS_FIRSTGID + ["Theme1", "Theme2", "Theme3"].index(theme)
    data = [0] * (width * height)
    for x, y in cells:
        row, col = height - 1 - x, width - 1 - y
        data[row * width + col] = theme_tile
    tiles, _ = actor_tiles()
    actors_firstgid = BLOCKS_FIRSTGID + 3
    objects = []
    for i, a in enumerate(actors, 1):
        x, y = cell(*a["at"])
        row, col = height - 1 - (x - x0), width - 1 - (y - y0)
        props = []
        if "point" in a:
            kind = "float" if isinstance(a["point"], float) else "int"
            props.append({"name": "point", "type": kind, "value": a["point"]})
        for k, v in a["props"].items():
            prop = {"name": k, "type": "string", "value": v}
            if k == "enemy":
                prop["propertytype"] = "EnemyKind"
            props.append(prop)
        enemy = a["props"].get("enemy", "Lich") if a["kind"] == "Enemy" else None
        tile, w, h = tiles[(a["kind"], enemy)]
        # A tile object on an isometric map stands with the middle of its picture's bottom edge on
        # its point: the middle of the tower's top face.
        obj = {"id": i, "name": a["kind"].lower(), "type": a["kind"], "gid": actors_firstgid + tile,
               "x": (col + 0.5) * TILE_H, "y": (row + 0.5) * TILE_H, "width": w, "height": h, "rotation": 0,
               "visible": True}
        if props:
            obj["properties"] = props
        objects.append(obj)
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "isometric",
        "renderorder": "right-down", "infinite": False, "width": width, "height": height,
        "tilewidth": TILE_W, "tileheight": TILE_H, "nextlayerid": 3, "nextobjectid": len(objects) + 1,
        "properties": [{"name": "theme", "type": "string", "propertytype": "Theme", "value": theme}],
        "tilesets": [{"firstgid": BLOCKS_FIRSTGID, "source": "blocks.tsx"},
                     {"firstgid": actors_firstgid, "source": "actors.tsx"}],
        "layers": [
            {"id": 1, "name": "board", "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
             "opacity": 1, "visible": True, "data": data},
            {"id": 2, "name": "actors", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": objects},
        ],
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    theme, towers, actors = read(sys.argv[1])
    with open(sys.argv[2], "w") as f:
        json.dump(build(theme, towers, actors), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
