"""Renders sampled poses of a figure JSON to a PNG contact sheet (pure python)."""
import json
import math
import struct
import sys
import zlib

PX = 90  # pixels per world unit
CW, CH = 150, 150  # cell size in pixels
ORIGIN = (75, 125)


def hexcol(s):
    s = s.lstrip("#")
    v = [int(s[i:i + 2], 16) / 255 for i in range(0, len(s), 2)]
    if len(v) == 3:
        v.append(1.0)
    return v


def sample(keys, t, idx):
    ts = [k["time"] for k in keys]
    if t <= ts[0]:
        return keys[0]["v"]
    if t >= ts[-1]:
        return keys[-1]["v"]
    for i in range(len(keys) - 1):
        a, b = keys[i], keys[i + 1]
        if a["time"] <= t <= b["time"]:
            if a.get("curve") == "stepped":
                return a["v"]
            f = (t - a["time"]) / (b["time"] - a["time"])
            return [x + (y - x) * f for x, y in zip(a["v"], b["v"])]


def pose(fig, anim, t, skin):
    parts = fig["parts"]
    names = {p["name"]: i for i, p in enumerate(parts)}
    att = []
    for p in parts:
        d = {"shape": p.get("shape", "none"), "size": p.get("size", [0, 0]), "points": p.get("points"),
             "colour": hexcol(p.get("colour", "FFFFFFFF"))}
        att.append(d)
    if skin:
        for pn, o in fig["skins"][skin].items():
            d = att[names[pn]]
            for k in ("shape", "size", "points"):
                if k in o:
                    d[k] = o[k]
            if "colour" in o:
                d["colour"] = hexcol(o["colour"])
    chans = {}
    if anim:
        for pn, keys in fig["animations"][anim].get("parts", {}).items():
            for prop in ("position", "rotation", "scale", "colour", "alpha"):
                ks = []
                for k in keys:
                    if prop in k:
                        v = k[prop]
                        if prop == "colour":
                            v = hexcol(v)[:3]
                        elif not isinstance(v, list):
                            v = [v]
                        ks.append({"time": k["time"], "v": v, "curve": k.get("curve")})
                if ks:
                    chans[(pn, prop)] = sample(ks, t, 0)
    world = []
    for i, p in enumerate(parts):
        lp = list(p.get("position", [0, 0]))
        lr = p.get("rotation", 0)
        ls = list(p.get("scale", [1, 1]))
        tint = [1, 1, 1]
        alpha = 1
        n = p["name"]
        if (n, "position") in chans:
            lp = [lp[0] + chans[(n, "position")][0], lp[1] + chans[(n, "position")][1]]
        if (n, "rotation") in chans:
            lr += chans[(n, "rotation")][0]
        if (n, "scale") in chans:
            ls = [ls[0] * chans[(n, "scale")][0], ls[1] * chans[(n, "scale")][1]]
        if (n, "colour") in chans:
            tint = chans[(n, "colour")]
        if (n, "alpha") in chans:
            alpha = chans[(n, "alpha")][0]
        if "parent" in p:
            pp = world[names[p["parent"]]]
            ppos, prot, pscale = pp["pos"], pp["rot"], pp["scale"]
        else:
            ppos, prot, pscale = (0, 0), 0, (1, 1)
        c, s = math.cos(math.radians(prot)), math.sin(math.radians(prot))
        lx, ly = lp[0] * pscale[0], lp[1] * pscale[1]
        world.append({"pos": (ppos[0] + c * lx - s * ly, ppos[1] + s * lx + c * ly), "rot": prot + lr,
                      "scale": (pscale[0] * ls[0], pscale[1] * ls[1]), "att": att[i],
                      "tint": tint, "alpha": alpha, "order": p.get("order", i), "i": i})
    return sorted(world, key=lambda w: (w["order"], w["i"]))


def inside(att, x, y):
    sh = att["shape"]
    if sh == "rect":
        return abs(x) <= att["size"][0] / 2 and abs(y) <= att["size"][1] / 2
    if sh == "ellipse":
        a, b = att["size"][0] / 2, att["size"][1] / 2
        return (x / a) ** 2 + (y / b) ** 2 <= 1
    if sh == "polygon":
        pts = att["points"]
        c = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return False


def corners(att):
    sh = att["shape"]
    if sh in ("rect", "ellipse"):
        w, h = att["size"][0] / 2, att["size"][1] / 2
        return [(-w, -h), (w, -h), (w, h), (-w, h)]
    if sh == "polygon":
        return att["points"]
    return []


def draw(img, w, ox, oy, parts):
    for p in parts:
        att = p["att"]
        if att["shape"] == "none":
            continue
        col = att["colour"]
        a = max(0, min(1, col[3] * p["alpha"]))
        if a <= 0:
            continue
        rgb = [col[k] * p["tint"][k] for k in range(3)]
        c, s = math.cos(math.radians(p["rot"])), math.sin(math.radians(p["rot"]))
        sx, sy = p["scale"]
        if abs(sx) < 1e-6 or abs(sy) < 1e-6:
            continue
        pts = []
        for (x, y) in corners(att):
            x, y = x * sx, y * sy
            pts.append((p["pos"][0] + c * x - s * y, p["pos"][1] + s * x + c * y))
        x0 = int(min(q[0] for q in pts) * PX) - 1
        x1 = int(max(q[0] for q in pts) * PX) + 2
        y0 = int(min(q[1] for q in pts) * PX) - 1
        y1 = int(max(q[1] for q in pts) * PX) + 2
        for py in range(y0, y1):
            for px in range(x0, x1):
                X, Y = ox + px, oy - py
                if not (ox - ORIGIN[0] <= X < ox - ORIGIN[0] + CW and oy - ORIGIN[1] <= Y < oy - ORIGIN[1] + CH):
                    continue
                wx, wy = (px + 0.5) / PX - p["pos"][0], (py + 0.5) / PX - p["pos"][1]
                lx, ly = (c * wx + s * wy) / sx, (-s * wx + c * wy) / sy
                if inside(att, lx, ly):
                    o = (Y * w + X) * 3
                    for k in range(3):
                        img[o + k] = int(img[o + k] * (1 - a) + rgb[k] * 255 * a)


def png(path, w, h, img):
    raw = b"".join(b"\x00" + bytes(img[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def sheet(fig, rows, path):
    """rows: list of (anim, skin, [times])"""
    cols = max(len(r[2]) for r in rows)
    w, h = cols * CW, len(rows) * CH
    img = bytearray([235, 240, 245] * (w * h))
    for r, (anim, skin, times) in enumerate(rows):
        for cidx, t in enumerate(times):
            ox, oy = cidx * CW + ORIGIN[0], r * CH + ORIGIN[1]
            draw(img, w, ox, oy, pose(fig, anim, t, skin))
            for X in range(cidx * CW, cidx * CW + CW):  # ground line
                o = (oy * w + X) * 3
                img[o:o + 3] = bytes([180, 180, 190])
    png(path, w, h, img)


if __name__ == "__main__":
    fig = json.load(open(sys.argv[1]))
    out = sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "anims"
    rows = []
    if mode == "skins":
        skins = list(fig["skins"])
        for i in range(0, len(skins), 5):
            rows.append(("idle", None, [0]))
            rows[-1] = ("idle", skins[i], [0])
        rows = [("idle", s, [0]) for s in skins]
        # lay skins out as one row of cells
        cols = len(skins)
        w, h = cols * CW, CH
        img = bytearray([235, 240, 245] * (w * h))
        for cidx, s in enumerate(skins):
            draw(img, w, cidx * CW + ORIGIN[0], ORIGIN[1], pose(fig, "idle", 0, s))
        png(out, w, h, img)
    else:
        skin = sys.argv[4] if len(sys.argv) > 4 else None
        names = sys.argv[5].split(",") if len(sys.argv) > 5 else list(fig["animations"])
        for name in names:
            d = fig["animations"][name]["duration"]
            rows.append((name, skin, [d * k / 6 for k in range(7)]))
        sheet(fig, rows, out)
