"""Small authoring kit for Quillmere skeleton figures: parts with automatic dark outlines,
skins, and keyframed animations, written out as the engine's skeleton JSON."""
import json
import math

OUTLINE = "2B2238"
OUTLINE_W = 0.02


def fmt(x):
    if isinstance(x, float):
        r = round(x, 4)
        if r == int(r):
            return str(int(r))
        return repr(r)
    return json.dumps(x)


def dumpv(v):
    if isinstance(v, (list, tuple)):
        return "[" + ", ".join(dumpv(e) for e in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + dumpv(e) for k, e in v.items()) + "}"
    if isinstance(v, float):
        return fmt(v)
    return json.dumps(v)


def offset_polygon(points, d):
    """Pushes each corner out by d along the bisector of its two edges (a mitred outline)."""
    n = len(points)
    # orientation: positive area = counter-clockwise
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    sign = 1 if area > 0 else -1
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]

        def normal(a, b):
            ex, ey = b[0] - a[0], b[1] - a[1]
            l = math.hypot(ex, ey) or 1
            # outward normal for a ccw polygon is (ey, -ex)
            return (sign * ey / l, -sign * ex / l)

        n1, n2 = normal(p0, p1), normal(p1, p2)
        bx, by = n1[0] + n2[0], n1[1] + n2[1]
        bl = math.hypot(bx, by)
        if bl < 1e-6:
            bx, by, bl = n1[0], n1[1], 1
        bx, by = bx / bl, by / bl
        cos_half = max(0.5, bx * n1[0] + by * n1[1])
        k = d / cos_half
        out.append([round(p1[0] + bx * k, 4), round(p1[1] + by * k, 4)])
    return out


def drawing(shape, size=None, points=None, colour=None):
    d = {"shape": shape}
    if size is not None:
        d["size"] = [float(size[0]), float(size[1])]
    if points is not None:
        d["points"] = [[float(x), float(y)] for x, y in points]
    if colour is not None:
        d["colour"] = colour
    return d


def outline_of(d, width):
    o = {"shape": d["shape"]}
    if d["shape"] in ("rect", "ellipse"):
        o["size"] = [d["size"][0] + 2 * width, d["size"][1] + 2 * width]
    elif d["shape"] == "polygon":
        o["points"] = offset_polygon(d["points"], width)
    o["colour"] = OUTLINE
    return o


class Figure:
    def __init__(self, name):
        self.name = name
        self.parts = []        # dicts in declaration order
        self.index = {}
        self.accessories = {}  # part name -> drawing shown only by skins
        self.skins = {}
        self.anims = {}

    # z: layer; fills draw at 2z, their outlines at 2z-1, so a part's outline covers what is behind it.
    def part(self, name, parent=None, pos=(0, 0), rot=0, scale=None, shape="none", size=None, points=None,
             colour=None, z=0, outline=True, accessory=None):
        p = {"name": name}
        if parent:
            p["parent"] = parent
        body = drawing(shape, size, points, colour) if shape != "none" else {}
        p.update(body)
        if pos != (0, 0):
            p["position"] = [float(pos[0]), float(pos[1])]
        if rot:
            p["rotation"] = float(rot)
        if scale is not None:
            p["scale"] = [float(scale[0]), float(scale[1])]
        p["order"] = 2 * z
        p["_z"] = z
        p["_drawn"] = shape != "none" or accessory is not None
        self.index[name] = len(self.parts)
        self.parts.append(p)
        has_outline = outline and (shape != "none" or accessory is not None)
        if shape != "none" and outline:
            ol = {"name": name + "_ol", "parent": name}
            ol.update(outline_of(body, OUTLINE_W))
            ol["order"] = 2 * z - 1
            ol["_drawn"] = True
            self.index[ol["name"]] = len(self.parts)
            self.parts.append(ol)
        elif accessory is not None:
            self.accessories[name] = accessory
            if outline:
                ol = {"name": name + "_ol", "parent": name, "order": 2 * z - 1, "_drawn": True}
                self.index[ol["name"]] = len(self.parts)
                self.parts.append(ol)
                self.accessories[name + "_ol"] = outline_of(accessory, OUTLINE_W)
        p["_outline"] = has_outline
        return name

    def skin(self, name, colours, show=()):
        """colours: part -> colour; show: accessory parts this skin draws."""
        s = {}
        for part, colour in colours.items():
            assert part in self.index, part
            s.setdefault(part, {})["colour"] = colour
        for part in show:
            d = dict(self.accessories[part])
            s.setdefault(part, {}).update(d)
            if part + "_ol" in self.accessories:
                s[part + "_ol"] = dict(self.accessories[part + "_ol"])
        self.skins[name] = s

    def anim(self, name, duration, loop, events=()):
        a = Anim(self, name, duration, loop, list(events))
        self.anims[name] = a
        return a

    def drawn_parts(self):
        return [p["name"] for p in self.parts if p["_drawn"]]

    def to_json(self):
        lines = ["{", '  "name": ' + json.dumps(self.name) + ",", '  "parts": [']
        plines = []
        for p in self.parts:
            q = {k: v for k, v in p.items() if not k.startswith("_")}
            plines.append("    " + dumpv(q))
        lines.append(",\n".join(plines))
        lines.append("  ],")
        slines = []
        for sname, s in self.skins.items():
            inner = ",\n".join("      " + json.dumps(k) + ": " + dumpv(v) for k, v in s.items())
            slines.append("    " + json.dumps(sname) + ": {\n" + inner + "\n    }")
        if slines:
            lines.append('  "skins": {')
            lines.append(",\n".join(slines))
            lines.append("  },")
        lines.append('  "animations": {')
        alines = []
        for a in self.anims.values():
            alines.append(a.to_json())
        lines.append(",\n".join(alines))
        lines.append("  }")
        lines.append("}")
        return "\n".join(lines) + "\n"


PROPS = ("position", "rotation", "scale", "colour", "alpha")


class Anim:
    def __init__(self, fig, name, duration, loop, events):
        self.fig = fig
        self.name = name
        self.duration = duration
        self.loop = loop
        self.events = events
        self.keys = {}  # part -> prop -> {time: value}

    def k(self, part, t, **props):
        assert part in self.fig.index, part
        assert 0 <= t <= self.duration + 1e-9, (self.name, part, t)
        for prop, v in props.items():
            assert prop in PROPS, prop
            if isinstance(v, tuple):
                v = list(v)
            self.keys.setdefault(part, {}).setdefault(prop, {})[round(t, 4)] = v
        return self

    def track(self, part, prop, pairs):
        for t, v in pairs:
            self.k(part, t, **{prop: v})
        return self

    def fade_all(self, t0, t1):
        for part in self.fig.drawn_parts():
            self.k(part, t0, alpha=1.0)
            self.k(part, t1, alpha=0.0)
        return self

    def sample(self, part, prop, t):
        ch = self.keys.get(part, {}).get(prop)
        if not ch:
            return None
        ts = sorted(ch)
        if t <= ts[0]:
            return ch[ts[0]]
        if t >= ts[-1]:
            return ch[ts[-1]]
        for a, b in zip(ts, ts[1:]):
            if a <= t <= b:
                f = (t - a) / (b - a)
                va, vb = ch[a], ch[b]
                if isinstance(va, str):
                    ca = [int(va[i:i + 2], 16) for i in (0, 2, 4)]
                    cb = [int(vb[i:i + 2], 16) for i in (0, 2, 4)]
                    return "".join("%02X" % round(x + (y - x) * f) for x, y in zip(ca, cb))
                if isinstance(va, list):
                    return [x + (y - x) * f for x, y in zip(va, vb)]
                return va + (vb - va) * f

    def check_loop(self):
        for part, props in self.keys.items():
            for prop in props:
                a, b = self.sample(part, prop, 0), self.sample(part, prop, self.duration)
                assert a == b or (isinstance(a, list) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))), \
                    (self.fig.name, self.name, part, prop, a, b)

    def to_json(self):
        if self.loop:
            self.check_loop()
        out = '    ' + json.dumps(self.name) + ': {\n      "duration": ' + fmt(float(self.duration))
        if self.keys:
            out += ',\n      "parts": {\n'
            plist = []
            for part in [p["name"] for p in self.fig.parts if p["name"] in self.keys]:
                props = self.keys[part]
                times = sorted({t for ch in props.values() for t in ch})
                klines = []
                for t in times:
                    key = {"time": float(t)}
                    for prop in PROPS:
                        if prop in props and t in props[prop]:
                            v = props[prop][t]
                            key[prop] = [float(x) for x in v] if isinstance(v, list) else (
                                float(v) if not isinstance(v, str) else v)
                    klines.append("          " + dumpv(key))
                plist.append("        " + json.dumps(part) + ": [\n" + ",\n".join(klines) + "\n        ]")
            out += ",\n".join(plist) + "\n      }"
        if self.events:
            out += ',\n      "events": [' + ", ".join(
                dumpv({"name": n, "time": float(t)}) for n, t in self.events) + "]"
        out += "\n    }"
        return out
