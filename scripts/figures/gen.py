#!/usr/bin/env python3
"""Writes the game's skeleton figures (content/skeletons/*.json) from the figure scripts here.

    python3 scripts/figures/gen.py content/skeletons
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import creatures  # noqa: E402
import enemies  # noqa: E402
import hero  # noqa: E402
import princess  # noqa: E402
import zeus  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else "content/skeletons"
figs = [hero.build(), princess.build()] + [b() for b in enemies.FIGURES.values()] + [b() for b in zeus.FIGURES.values()]
figs += [b() for b in creatures.FIGURES.values()]
for f in figs:
    path = f"{out}/{f.name}.json"
    text = f.to_json()
    with open(path, "w") as fh:
        fh.write(text)
    print(path, len(f.parts), "parts", len(text), "bytes")
