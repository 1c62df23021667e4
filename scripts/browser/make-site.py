#!/usr/bin/env python3
"""Lays out the browser site from the emscripten build: every file a browser downloads, nothing else.

Usage: make-site.py SOURCE_ROOT WEB_BUILD SITE

Files other than the page (index.html) and its service worker (sw.js) carry a hash of their
content in their names, so a browser's copy of one is always the right one and a new build never
mixes with an old. Prints the size table (bytes, gzip bytes) and fails when the whole first visit
is over 600 KB gzip.
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

BUDGET = 600 * 1024


def hashed(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}-{hashlib.sha256(data).hexdigest()[:10]}{dot}{ext}"


def main():
    root, web, site = (pathlib.Path(a) for a in sys.argv[1:4])
    source = root / "src" / "app" / "browser" / "site"
    wasm = web / "wasm"
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    files = {}  # site name -> bytes

    icons = web / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(web / "native" / "web-icons"), str(icons), "192", "512"], check=True)
    names = {}
    for name, path in [("quillmere.js", wasm / "quillmere.js"), ("quillmere.wasm", wasm / "quillmere.wasm"),
                       ("quillmere.data", wasm / "quillmere.data"), ("icon-192.png", icons / "icon-192.png"),
                       ("icon-512.png", icons / "icon-512.png")]:
        data = path.read_bytes()
        names[name] = hashed(name, data)
        files[names[name]] = data

    manifest = (source / "manifest.webmanifest").read_text(encoding="utf-8")
    manifest = manifest.replace("@icon192@", names["icon-192.png"]).replace("@icon512@", names["icon-512.png"])
    json.loads(manifest)  # stays valid JSON
    names["manifest.webmanifest"] = hashed("manifest.webmanifest", manifest.encode())
    files[names["manifest.webmanifest"]] = manifest.encode()

    # The hint's worker loads the same game files (a second instance of the module).
    hint_worker = (source / "hint-worker.js").read_bytes()
    names["hint-worker.js"] = hashed("hint-worker.js", hint_worker)
    files[names["hint-worker.js"]] = hint_worker

    game_files = {k: names[k] for k in ("quillmere.js", "quillmere.wasm", "quillmere.data", "hint-worker.js")}
    boot = (source / "boot.js").read_text(encoding="utf-8").replace("@files@", json.dumps(game_files))
    names["boot.js"] = hashed("boot.js", boot.encode())
    files[names["boot.js"]] = boot.encode()

    page = (source / "index.html").read_text(encoding="utf-8")
    for key, value in [("@manifest@", names["manifest.webmanifest"]), ("@icon192@", names["icon-192.png"]),
                       ("@boot@", names["boot.js"])]:
        page = page.replace(key, value)
    files["index.html"] = page.encode()

    cached = ["./"] + sorted(n for n in files if n != "index.html")
    version = hashlib.sha256(b"".join(files[n] for n in sorted(files))).hexdigest()[:16]
    worker = (source / "sw.js").read_text(encoding="utf-8").replace("@version@", version).replace("@files@", json.dumps(cached))
    files["sw.js"] = worker.encode()

    total = total_gz = 0
    rows = []
    for name in sorted(files, key=lambda n: -len(files[n])):
        data = files[name]
        (site / name).write_bytes(data)
        gz = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += gz
        rows.append((name, len(data), gz))
    width = max(len(r[0]) for r in rows)
    print(f"{'file':<{width}}  {'bytes':>9}  {'gzip':>9}")
    for name, size, gz in rows:
        print(f"{name:<{width}}  {size:>9}  {gz:>9}")
    print(f"{'total (first visit)':<{width}}  {total:>9}  {total_gz:>9}  of {BUDGET} allowed")
    print(f"site {site} (build {version})")
    if total_gz > BUDGET:
        sys.exit(f"the first visit would download {total_gz} bytes gzip, over the {BUDGET} allowed")


if __name__ == "__main__":
    main()
