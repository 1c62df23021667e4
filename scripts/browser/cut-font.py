#!/usr/bin/env python3
"""Cuts the embedded font down to the characters the game may show, for the browser build.

Usage: cut-font.py FONT CHARACTERS_FILE SOURCE_ROOT OUTPUT

Keeps the glyphs (with their kerning) of every character in CHARACTERS_FILE, then checks every
text the game can show against the cut face: each string in the content's JSON files (levels,
catalogues, skeletons, sounds, effects) and each string literal in the game's C++ sources.
A character the cut face lacks fails the build, naming the file and the text, so a new text is
never drawn with holes; add the character to CHARACTERS_FILE (the source face must have it).
Runs with Debian's python3-fonttools.
"""
import json
import pathlib
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

GAME_SOURCE_FOLDERS = ["engine", "progress", "services", "core", "actors", "boss", "tutorial", "screens",
                       "monetisation", "sdk", "scenes", "app"]


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)


SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def decode_literal(raw):
    """The text an ordinary C++ string literal stands for: escapes such as \\xE2\\x80\\x94 are the
    UTF-8 bytes of one character (an em dash), so the check sees the character, not the escape."""
    out = bytearray()
    i, n = 0, len(raw)
    while i < n:
        c = raw[i]
        if c != "\\" or i + 1 >= n:
            out += c.encode("utf-8")
            i += 1
            continue
        e = raw[i + 1]
        if e == "x":
            j = i + 2
            while j < n and raw[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(int(raw[i + 2:j] or "0", 16) & 0xFF)
            i = j
        elif e in "01234567":
            j = i + 1
            while j < n and j < i + 4 and raw[j] in "01234567":
                j += 1
            out.append(int(raw[i + 1:j], 8) & 0xFF)
            i = j
        else:
            out += SIMPLE_ESCAPES.get(e, e).encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


def cpp_string_literals(text):
    """String literals of a C++ source (escapes decoded, raw strings as written), comments and
    character literals skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end
            yield text[open_paren + 1:end]
            i = end + len(delim) + 2
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                yield decode_literal(text[i + 1:j])
            i = j + 1
        else:
            i += 1


def texts(root):
    content = root / "content"
    for path in sorted(content.rglob("*")):
        if path.suffix in (".json", ".tmj"):
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except ValueError:
                continue  # the game's own loaders report broken files
            for s in json_strings(data):
                yield path, s
    for folder in GAME_SOURCE_FOLDERS:
        for path in sorted((root / "src" / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for s in cpp_string_literals(path.read_text(encoding="utf-8")):
                    yield path, s


def main():
    font, characters_file, root, output = sys.argv[1:5]
    root = pathlib.Path(root)
    keep = set(pathlib.Path(characters_file).read_text(encoding="utf-8")) - {"\n"}
    options = subset.Options()
    options.layout_features = ["kern"]
    options.legacy_kern = True
    options.hinting = False
    options.name_IDs = [1, 2]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    face = TTFont(font)
    missing_in_source = sorted(c for c in keep if ord(c) not in face.getBestCmap())
    if missing_in_source:
        sys.exit(f"{characters_file}: the font {font} has no glyph for {' '.join(missing_in_source)}")
    cutter = subset.Subsetter(options)
    cutter.populate(text="".join(sorted(keep)))
    cutter.subset(face)
    face.save(output)
    cmap = TTFont(output).getBestCmap()
    problems = []
    for path, s in texts(root):
        # Control and format characters (a byte order mark the readers skip) are never drawn.
        lacking = sorted({c for c in s if unicodedata.category(c) not in ("Cc", "Cf") and ord(c) not in cmap})
        if lacking:
            problems.append(f"{path.relative_to(root)}: {' '.join(lacking)} in {s[:60]!r}")
    if problems:
        pathlib.Path(output).unlink()
        sys.exit("the cut font lacks characters that texts use (add them to " + characters_file + "):\n  " +
                 "\n  ".join(problems))
    print(f"cut font: {len(keep)} characters, {pathlib.Path(output).stat().st_size} bytes (from {pathlib.Path(font).stat().st_size})")


if __name__ == "__main__":
    main()
