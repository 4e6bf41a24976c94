# Projects the car model for one frame and writes its SVG layers.
import math
from car3d import *

COL = {
    "paint": "#14161c", "black": "#3b404b", "flare": "#363b46", "stripe": "#272c37",
    "tyre": "#26282e", "tyreside": "#303339", "rim": "#d6dce5", "rimdark": "#596170", "hub": "#a3acba",
    "tail": "#d42529", "tailhi": "#ff8f7c", "amber": "#ffa329", "plate": "#f0eee4", "head": "#e4eeff",
    "headhi": "#ffffff", "grille": "#1d2028", "chrome": "#c5cbd5", "pipe": "#111217", "strap": "#e8372f",
    "mirror": "#4b5f82", "lamp": "#fff1b0", "lamphi": "#ffffff", "well": "#111318", "glass": "#000000",
    "sideglass": "#000000", "mud": "#2d313b",
}
NOSTROKE = {"tailhi", "headhi", "lamphi", "hub", "well", "rimdark", "amber"}
INK = "#1d2333"
LINESTYLE = {  # colour, width px, opacity, also black in the paint mask
    "shut": (INK, 0.9, 0.85, True), "handle": (INK, 1.6, 0.9, True), "trimline": ("#252932", 0.9, 1.0, False),
    "platetext": ("#3b4150", 1.3, 1.0, False), "slat": ("#4a505d", 1.2, 1.0, False),
}


def hexrgb(h):
    return int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)


def shade_hex(h, f):
    r, g, b = hexrgb(h)
    return "#%02x%02x%02x" % (min(255, int(r * f + 0.5)), min(255, int(g * f + 0.5)), min(255, int(b * f + 0.5)))


class View:
    def __init__(self, yaw_deg, roll_deg=0.0, steer_deg=0.0):
        self.phi = math.radians(yaw_deg)
        self.roll = math.radians(roll_deg)
        self.steer = math.radians(steer_deg)

    def yaw(self, p):
        c, s = math.cos(self.phi), math.sin(self.phi)
        return (p[0] * c - p[2] * s, p[1], p[0] * s + p[2] * c)

    deform = None  # wrecks: car-space change of body points
    whole = None   # wrecks: car-space change of every point (after deform)

    def body(self, p):
        if self.deform:
            p = self.deform(p)
        if self.whole:
            p = self.whole(p)
        # roll about the car's long axis at 0.3 m; positive: roof toward +x
        c, s = math.cos(self.roll), math.sin(self.roll)
        y = p[1] - 0.3
        q = (p[0] * c + y * s, -p[0] * s + y * c + 0.3, p[2])
        return self.yaw(q)

    def wheelpt(self, p, cx, cz, side, steer):
        x = p[0]
        z = p[2]
        if steer:
            c, s = math.cos(self.steer), math.sin(self.steer)
            x, z = x * c - z * s, x * s + z * c
        q = (x + cx, p[1] + WHEEL_R, z + cz)
        if self.whole:
            q = self.whole(q)
        return self.yaw(q)


def cam(p):
    return (p[0], p[1] * CE + p[2] * SE, p[2] * CE - p[1] * SE)


def camn(n):
    return cam(n)


DLINES = {}


def getattr_dlines(f):
    return DLINES.get(id(f), ())


class Item:
    __slots__ = ("pts", "mat", "lam", "depth", "edges", "facing", "kind", "style", "host")


def ekey(a, b):
    ka = (round(a[0], 4), round(a[1], 4), round(a[2], 4))
    kb = (round(b[0], 4), round(b[1], 4), round(b[2], 4))
    return (ka, kb) if ka < kb else (kb, ka)


def static_edges(faces):
    """Per face, per edge: the neighbouring face in the same solid (or None)."""
    by = {}
    for f in faces:
        n = len(f.pts)
        for i in range(n):
            by.setdefault((id(f.solid), ekey(f.pts[i], f.pts[(i + 1) % n])), []).append(f)
    out = {}
    for f in faces:
        n = len(f.pts)
        nb = []
        for i in range(n):
            lst = by.get((id(f.solid), ekey(f.pts[i], f.pts[(i + 1) % n])), [])
            o = [g for g in lst if g is not f]
            nb.append(o[0] if (o and f.solid is not None) else None)
        out[id(f)] = nb
    return out


class Frame:
    """One projected frame: an ordered draw list."""

    def __init__(self, car, view, scale, markers_local):
        self.car = car
        self.v = view
        self.S = scale
        self.items = []  # ("face", pts2, mat, lam, edgeflags) / ("line", pts2, style)
        self.markers_local = markers_local

    def P(self, p3):
        c = cam(p3)
        return (c[0] * self.S, -c[1] * self.S, c[2])

    def prepare(self, faces, tf):
        """Transforms faces with tf; returns records (face, world pts, normal cam, depth, facing)."""
        recs = []
        for f in faces:
            w = [tf(p) for p in f.pts]
            n = camn(newell(w))
            c = cam(centroid(w))
            recs.append((f, w, n, c[2], n[2] < -1e-3))
        return recs

    def emit_face(self, rec, nbvis, tf):
        f, w, n, d, facing = rec
        lam = max(0.0, dot(n, LIGHT))
        pts = [self.P(p) for p in w]
        edges = []
        nn = len(pts)
        for i in range(nn):
            nb = nbvis[i] if nbvis else None
            # nb: None -> boundary; ('vis', mat, n) or ('hid',)
            if f.mat in NOSTROKE or not f.stroke:
                edges.append(0)
            elif nb is None or nb[0] == "hid":
                edges.append(2)
            else:
                _, m2, n2 = nb
                crease = dot(n, n2) < math.cos(math.radians(38))
                edges.append(1 if (m2 != f.mat or crease) else 0)
        self.items.append(("face", pts, f.mat, lam, edges, n, cam(w[0])))
        for dcl in f.decals:
            dw = [tf(p) for p in dcl.pts]
            dn = camn(newell(dw))
            if dn[2] >= -1e-3:
                continue
            dl = max(0.0, dot(dn, LIGHT))
            dp = [self.P(p) for p in dw]
            st = 0 if (dcl.mat in NOSTROKE or not dcl.stroke) else 1
            self.items.append(("face", dp, dcl.mat, dl, [st] * len(dp), dn, cam(dw[0])))
            for ln, style in dcl.lines:
                self.items.append(("line", [self.P(tf(p)) for p in ln], style))
        for ln, style in f.lines:
            self.items.append(("line", [self.P(tf(p)) for p in ln], style))
        for ln, style, level in getattr_dlines(f):
            w3 = [tf(p) for p in ln]
            self.items.append(("dline", [self.P(p) for p in w3], style, level, [cam(p) for p in w3]))

    def emit_group(self, faces, tf, nbmap, sort=True):
        recs = self.prepare(faces, tf)
        vis = {id(r[0]): r for r in recs}
        order = [r for r in recs if r[4] or r[0].keep]
        if sort:
            order.sort(key=lambda r: -r[3])
        for r in order:
            nbs = nbmap.get(id(r[0]))
            nbvis = None
            if nbs is not None:
                nbvis = []
                for g in nbs:
                    if g is None:
                        nbvis.append(None)
                    else:
                        gr = vis.get(id(g))
                        if gr is None or not gr[4]:
                            nbvis.append(("hid",))
                        else:
                            nbvis.append(("vis", g.mat, gr[2]))
            self.items.append(("mark", len(self.items)))
            self.emit_face(r, nbvis, tf)

    def build(self, damage=None):
        car, v = self.car, self.v
        bt = v.body
        nb = car["nb"]
        # shadow on the ground (turns with the car)
        sh = []
        for i in range(28):
            t = 2 * math.pi * i / 28
            sh.append(v.yaw((1.0 * math.cos(t), 0.0, 1.9 * math.sin(t))))
        self.shadow = [self.P(p) for p in sh]
        sh2 = []
        for i in range(28):
            t = 2 * math.pi * i / 28
            sh2.append(v.yaw((0.86 * math.cos(t), 0.0, 1.68 * math.sin(t))))
        self.shadow2 = [self.P(p) for p in sh2]
        # wheels
        wheels = []
        for (cz, steer) in ((AXLE_R, False), (AXLE_F, True)):
            for side in (1, -1):
                near = camn(v.yaw((side, 0, 0)))[2] < -NEAR
                c = cam(v.yaw((side * TRACK_X, WHEEL_R, cz)))
                wheels.append((near, c[2], cz, side, steer))
        far = sorted([w for w in wheels if not w[0]], key=lambda w: -w[1])
        nearw = sorted([w for w in wheels if w[0]], key=lambda w: -w[1])

        def draw_wheel(w):
            _, _, cz, side, steer = w
            faces = car["wheel"][side]
            tf = lambda p, cz=cz, side=side, steer=steer: v.wheelpt(p, side * TRACK_X, cz, side, steer)
            mud = None
            if cz < 0:
                mud = [f for f in car["mud"] if (f.pts[0][0] > 0) == (side > 0)]
            mud_front = False
            if mud:
                recs = self.prepare(mud, bt)
                mud_front = any(r[4] and newell(r[0].pts)[2] < -0.9 for r in recs)
                if not mud_front:
                    self.emit_group(mud, bt, nb)
            self.emit_group(faces, tf, car["nbw"])
            if mud and mud_front:
                self.emit_group(mud, bt, nb)

        def side_facing(s):
            return camn(v.yaw((s, 0, 0)))[2] < -0.02

        skip = getattr(v, "skip", ())
        if "wheels" in skip:
            far, nearw = [], []
        for w in far:
            draw_wheel(w)
        # far flares
        for fl, s in car["flares"]:
            if not side_facing(s):
                self.emit_group(fl, bt, nb)
        rear_facing = camn(v.yaw((0, 0, -1)))[2] < 0
        front_facing = camn(v.yaw((0, 0, 1)))[2] < 0
        ends_after = []
        sf = getattr(v, "skipfaces", ())
        for grp, facing in (([f for f in car["reargrp"] if id(f) not in sf], rear_facing),
                            ([f for f in car["frontgrp"] if id(f) not in sf], front_facing)):
            if facing:
                ends_after.append(grp)
            else:
                self.emit_group(grp, bt, nb)
        self.emit_group([f for f in car["bodyall"] if id(f) not in getattr(v, "skipfaces", ())], bt, nb)
        for ln, style, s in car["sidelines"]:
            if side_facing(s):
                self.items.append(("line", [self.P(bt(p)) for p in ln], style))
        if damage:
            for ln, style, s in damage.get("side", []):
                if side_facing(s):
                    self.items.append(("dline", [self.P(bt(p)) for p in ln], style))
        for wl, s in car["wells"]:
            if camn(v.yaw((s, 0, 0)))[2] < -NEAR:
                self.emit_group([wl], bt, {})
        for w in nearw:
            draw_wheel(w)
        for fl, s in car["flares"]:
            if side_facing(s):
                self.emit_group(fl, bt, nb)
        for grp in ends_after:
            self.emit_group(grp, bt, nb)
        # markers
        self.markers = [self.P(bt(m)) for m in self.markers_local]

    # --------------------------------------------------------------- output
    def bounds(self):
        xs, ys = [], []
        for it in self.items:
            if it[0] in ("face", "line"):
                for p in it[1]:
                    xs.append(p[0])
                    ys.append(p[1])
        for p in self.shadow:
            xs.append(p[0])
            ys.append(p[1])
        return min(xs), max(xs), min(ys), max(ys)


def fmt(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def path_d(pts, ox, oy, close=True):
    d = "M" + " ".join("%s %s" % (fmt(p[0] + ox), fmt(p[1] + oy)) for p in pts)
    return d + ("Z" if close else "")


def edge_paths(pts, edges, ox, oy):
    out = {1: [], 2: []}
    n = len(pts)
    if not any(edges):
        return out
    # start after an unflagged edge (or a change of kind) so runs chain
    start = 0
    for i in range(n):
        if edges[i] != edges[i - 1]:
            start = i
            break
    i = 0
    while i < n:
        j = (start + i) % n
        e = edges[j]
        if not e:
            i += 1
            continue
        seq = [pts[j]]
        while i < n and edges[(start + i) % n] == e:
            seq.append(pts[((start + i) % n + 1) % n])
            i += 1
        out[e].append("M" + "L".join("%s %s" % (fmt(p[0] + ox), fmt(p[1] + oy)) for p in seq))
    return out


def dedupe_edges(fr):
    """An outline shared by two faces is drawn once, with the later face."""
    seen = set()
    for it in reversed(fr.items):
        if it[0] != "face":
            continue
        pts, edges = it[1], it[4]
        n = len(pts)
        for i in range(n):
            if not edges[i]:
                continue
            a, b = pts[i], pts[(i + 1) % n]
            ka = (round(a[0], 1), round(a[1], 1))
            kb = (round(b[0], 1), round(b[1], 1))
            k = (ka, kb) if ka < kb else (kb, ka)
            if k in seen:
                edges[i] = 0
            else:
                seen.add(k)


W_FEATURE, W_SIL = 0.9, 1.9
NEAR = 0.3
GLASS_FLAT = False
WRECK_TINT = None  # wrecks: paint colour by face (pts, shade)


def q_lam(lam):
    return round(lam * 12) / 12.0


def flush_run(o, run, fill_attr, stroke_col):
    if not run:
        return
    d = "".join(x[0] for x in run)
    if stroke_col:
        o.append('<path d="%s" %s stroke="%s" stroke-width="0.6" stroke-linejoin="round"/>' % (d, fill_attr, stroke_col))
    else:
        o.append('<path d="%s" %s/>' % (d, fill_attr))
    for k, wdt in ((1, W_FEATURE), (2, W_SIL)):
        e = "".join("".join(x[1][k]) for x in run)
        if e:
            o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (e, run[0][2], wdt))


def write_base(fr, W, H, ox, oy, gloss=()):
    o = []
    o.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H))
    o.append('<defs>')
    o.append('<linearGradient id="gw" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
             '<stop offset="0" stop-color="#a9c2e6"/><stop offset="1" stop-color="#27324a"/></linearGradient>' % H)
    o.append('<linearGradient id="gs" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
             '<stop offset="0" stop-color="#7791bb"/><stop offset="1" stop-color="#1d2537"/></linearGradient>' % H)
    o.append('</defs>')
    o.append('<path d="%s" fill="#000000" fill-opacity="0.14"/>' % path_d(fr.shadow, ox, oy))
    o.append('<path d="%s" fill="#000000" fill-opacity="0.2"/>' % path_d(fr.shadow2, ox, oy))
    run, key = [], None
    for it in fr.items:
        if it[0] == "face":
            _, pts, mat, lam, edges = it[:5]
            lam = q_lam(lam)
            d = path_d(pts, ox, oy)
            ep = edge_paths(pts, edges, ox, oy)
            if mat in ("glass", "sideglass") and GLASS_FLAT:
                mat = "hole"
            if mat in ("glass", "sideglass"):
                flush_run(o, run, *key) if run else None
                run, key = [], None
                gid = "gw" if mat == "glass" else "gs"
                o.append('<path d="%s" fill="url(#%s)" stroke="url(#%s)" stroke-width="0.6"/>' % (d, gid, gid))
                dark = 0.45 * (1 - min(1.0, 0.3 + lam))
                if dark > 0.03:
                    o.append('<path d="%s" fill="#000000" fill-opacity="%.2f"/>' % (d, dark))
                flush_run(o, [(d, ep, INK)], 'fill="none"', None) if (ep[1] or ep[2]) else None
                # the stroke-only run above draws nothing but the edge lines
                continue
            f = min(1.06, 0.52 + 0.62 * lam)
            col = shade_hex(COL[mat], f)
            if WRECK_TINT and mat == "paint":
                col = WRECK_TINT(pts, f)
            k = ('fill="%s"' % col, col)
            if key != k:
                if run:
                    flush_run(o, run, *key)
                run, key = [], k
            run.append((d, ep, INK))
        elif it[0] == "line":
            if run:
                flush_run(o, run, *key)
            run, key = [], None
            _, pts, style = it[:3]
            c, wdt, op, _m = LINESTYLE[style]
            o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s" stroke-linecap="round"/>'
                     % (path_d(pts, ox, oy, False), c, wdt, op))
    if run:
        flush_run(o, run, *key)
    for style in ("gloss", "glossthin"):
        d = "".join("M%s %sL%s %s" % (fmt(a[0] + ox), fmt(a[1] + oy), fmt(b[0] + ox), fmt(b[1] + oy))
                    for st, lv, a, b in gloss if st == style)
        if d:
            c, w, op = DSTYLE[style]
            o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s" stroke-linecap="round"/>'
                     % (d, c, w, op))
    o.append('</svg>')
    return "\n".join(o) + "\n"


def grey(v):
    g = max(0, min(255, int(round(v * 255))))
    return "#%02x%02x%02x" % (g, g, g)


def write_colour(fr, W, H, ox, oy):
    items = []
    started = False
    run, key = [], None

    def flush():
        if not run:
            return
        d = "".join(x[0] for x in run)
        if key[0] is None:
            items.append('<path d="%s"/>' % d)
        else:
            items.append('<path d="%s" fill="%s" stroke="%s" stroke-width="0.6" stroke-linejoin="round"/>' % (d, key[0], key[0]))
            for k, wdt in ((1, W_FEATURE), (2, W_SIL)):
                e = "".join("".join(x[1][k]) for x in run)
                if e:
                    items.append('<path d="%s" fill="none" stroke="#000000" stroke-width="%s" stroke-linecap="round"/>' % (e, wdt))

    for it in fr.items:
        if it[0] == "face":
            _, pts, mat, lam, edges = it[:5]
            if mat == "paint":
                started = True
            if not started:
                continue
            d = path_d(pts, ox, oy)
            if mat == "paint":
                v = min(1.0, 0.50 + 0.70 * q_lam(lam))
                k = (grey(v),)
                ep = edge_paths(pts, edges, ox, oy)
            else:
                k = (None,)
                ep = None
            if k != key:
                flush()
                run, key = [], k
            run.append((d, ep))
        elif it[0] == "line" and started:
            _, pts, style = it[:3]
            c, wdt, op, m = LINESTYLE[style]
            if m:
                flush()
                run, key = [], None
                items.append('<path d="%s" fill="none" stroke="#000000" stroke-width="%s" stroke-opacity="%s" stroke-linecap="round"/>'
                             % (path_d(pts, ox, oy, False), wdt, op))
    flush()
    o = []
    o.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H))
    o.append('<defs>')
    o.append('<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
             '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffffff" stop-opacity="0.84"/></linearGradient>' % H)
    o.append('<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">' % (W, H))
    o.extend(items)
    o.append('</mask>')
    o.append('</defs>')
    o.append('<rect width="%d" height="%d" fill="url(#g)" mask="url(#m)"/>' % (W, H))
    o.append('</svg>')
    return "\n".join(o) + "\n"


DSTYLE = {  # colour, width, opacity
    "scratch": ("#f4f6fa", 0.8, 0.9), "dent": ("#1d2333", 1.5, 0.5), "denthi": ("#ffffff", 0.9, 0.55),
    "crack": ("#f2f7ff", 0.7, 0.95), "broken": ("#3b0c10", 2.6, 0.95), "soot": ("#18191d", 7, 0.4),
    "gloss": ("#ffffff", 3.2, 0.32), "glossthin": ("#ffffff", 1.4, 0.3),
    "rust": ("#b0582c", 1.3, 0.75), "char": ("#0d0d0f", 9, 0.35),
}


def point_in(poly, x, y):
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i][0], poly[i][1]
        xj, yj = poly[j][0], poly[j][1]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def seg_inside_intervals(a, b, poly):
    ts = [0.0, 1.0]
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        ex, ey = q[0] - p[0], q[1] - p[1]
        den = dx * ey - dy * ex
        if abs(den) < 1e-12:
            continue
        t = ((p[0] - a[0]) * ey - (p[1] - a[1]) * ex) / den
        u = ((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / den
        if 0 < t < 1 and -1e-9 <= u <= 1 + 1e-9:
            ts.append(t)
    ts.sort()
    out = []
    for t0, t1 in zip(ts, ts[1:]):
        if t1 - t0 < 1e-9:
            continue
        tm = (t0 + t1) / 2
        if point_in(poly, a[0] + dx * tm, a[1] + dy * tm):
            out.append((t0, t1))
    return out


def subtract(vis, cut):
    out = []
    for v0, v1 in vis:
        cur = [(v0, v1)]
        for c0, c1 in cut:
            nxt = []
            for s0, s1 in cur:
                if c1 <= s0 or c0 >= s1:
                    nxt.append((s0, s1))
                else:
                    if c0 > s0:
                        nxt.append((s0, c0))
                    if c1 < s1:
                        nxt.append((c1, s1))
            cur = nxt
        out += cur
    return out


def visible_dlines(fr):
    """Damage lines cut by every later face that is not on their own surface."""
    res = []
    items = fr.items
    faces = [(i, it) for i, it in enumerate(items) if it[0] == "face"]
    boxes = {}
    for i, it in faces:
        xs = [p[0] for p in it[1]]
        ys = [p[1] for p in it[1]]
        boxes[i] = (min(xs), max(xs), min(ys), max(ys))
    for i, it in enumerate(items):
        if it[0] != "dline":
            continue
        _, pts, style, level, c3 = it
        later = []
        for j, f in faces:
            if j <= i:
                continue
            n, p0 = f[5], f[6]
            if all(abs(dot(n, sub(q, p0))) < 0.03 for q in c3):
                continue
            later.append(j)
        for a, b in zip(pts, pts[1:]):
            vis = [(0.0, 1.0)]
            bx0, bx1 = min(a[0], b[0]), max(a[0], b[0])
            by0, by1 = min(a[1], b[1]), max(a[1], b[1])
            for j in later:
                x0, x1, y0, y1 = boxes[j]
                if x1 < bx0 or x0 > bx1 or y1 < by0 or y0 > by1:
                    continue
                cut = seg_inside_intervals(a, b, items[j][1])
                if cut:
                    vis = subtract(vis, cut)
                    if not vis:
                        break
            for t0, t1 in vis:
                if t1 - t0 < 0.02:
                    continue
                pa = (a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0)
                pb = (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)
                res.append((style, level, pa, pb))
    return res


def write_damage(fr, W, H, ox, oy, level, segs):
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H)]
    for style in ("char", "soot", "rust", "dent", "denthi", "scratch", "broken", "crack"):
        d = "".join("M%s %sL%s %s" % (fmt(a[0] + ox), fmt(a[1] + oy), fmt(b[0] + ox), fmt(b[1] + oy))
                    for st, lv, a, b in segs if st == style and 1 <= lv <= level)
        if d:
            c, w, op = DSTYLE[style]
            o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s" stroke-linecap="round"/>'
                     % (d, c, w, op))
    o.append('</svg>')
    return "\n".join(o) + "\n"


def cull_hidden(fr, res=3.0):
    """Drops faces that no pixel of the finished picture shows (an id buffer at res x)."""
    items = fr.items
    xs = [p[0] for it in items if it[0] == "face" for p in it[1]]
    ys = [p[1] for it in items if it[0] == "face" for p in it[1]]
    x0, y0 = min(xs), min(ys)
    Wd = int((max(xs) - x0) * res) + 2
    Hd = int((max(ys) - y0) * res) + 2
    buf = [[-1] * Wd for _ in range(Hd)]
    for i, it in enumerate(items):
        if it[0] != "face":
            continue
        poly = [((p[0] - x0) * res, (p[1] - y0) * res) for p in it[1]]
        ymin = max(0, int(math.floor(min(p[1] for p in poly))))
        ymax = min(Hd - 1, int(math.ceil(max(p[1] for p in poly))))
        n = len(poly)
        for yy in range(ymin, ymax + 1):
            yc = yy + 0.5
            xs_ = []
            for j in range(n):
                a, b = poly[j], poly[(j + 1) % n]
                if (a[1] <= yc) != (b[1] <= yc):
                    xs_.append(a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            xs_.sort()
            row = buf[yy]
            for k in range(0, len(xs_) - 1, 2):
                xa = max(0, int(math.ceil(xs_[k] - 0.5)))
                xb = min(Wd - 1, int(math.floor(xs_[k + 1] - 0.5)))
                for xx in range(xa, xb + 1):
                    row[xx] = i
    seen = set()
    for row in buf:
        seen.update(row)
    keep = []
    dropped = 0
    for i, it in enumerate(items):
        if it[0] == "face" and i not in seen:
            # keep faces whose outline is drawn on the silhouette: cheap test, any silhouette edge
            dropped += 1
            continue
        keep.append(it)
    fr.items = keep
    return dropped
