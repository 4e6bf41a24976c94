import math, os, sys, copy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
import render

REPO = sys.argv[1]
S = 52.0
BURNT = {"paint": "#6a5247", "stripe": "#3d3431", "black": "#2b2b2e", "flare": "#2a2a2d", "tyre": "#1b1b1d",
         "tyreside": "#222225", "rim": "#85807a", "rimdark": "#3a3836", "hub": "#6a6661", "tail": "#3b1d1a",
         "tailhi": "#5a3a30", "amber": "#5a4428", "plate": "#857f72", "head": "#55544f", "headhi": "#6a6862",
         "grille": "#1a1a1c", "chrome": "#77736d", "pipe": "#111111", "strap": "#4a2320", "mirror": "#202226",
         "lamp": "#5c574a", "lamphi": "#6c675a", "well": "#0e0e10", "mud": "#262628", "hole": "#141417"}


TINT_RANGE = (0.0, 1.0)


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def caved(p):
    x, y, z = p
    if y > 0.9:
        k = smooth((z + 1.45) / 0.4) * smooth((0.75 - z) / 0.5)
        dip = 0.55 + 0.15 * (1 - abs(x) / 0.9)
        y = 0.9 + (y - 0.9) * (1 - k * dip)
    return (x, y, z)


def on_side(p):
    x, y, z = p
    return (y - 0.62, 0.965 - x, z)


def sunk(p):
    x, y, z = p
    sag = 0.2 + 0.04 * math.sin(z * 2.1)
    return (x, y - sag, z)


def broken(p):
    x, y, z = p
    cut = -0.62
    if z < cut:  # the rear half slews and drops at the break
        a = math.radians(16)
        dz, dx = z - cut, x
        x2 = dx * math.cos(a) - dz * math.sin(a) + 0.10
        z2 = dx * math.sin(a) + dz * math.cos(a) + cut - 0.34
        y2 = y - 0.10 * smooth((z + 0.62 + 0.9) / 0.9)
        return (x2, y2, z2)
    a = math.radians(-9)
    dz, dx = z - cut, x
    x2 = dx * math.cos(a) - dz * math.sin(a) - 0.04
    z2 = dx * math.sin(a) + dz * math.cos(a) + cut
    y2 = y - 0.14 * smooth((cut + 1.0 - z) / 1.0)
    return (x2, y2, z2)


def main():
    render.GLASS_FLAT = True
    # charred on top, rusty lower down, one soft two-stop blend by height on the sprite
    def tint(pts, f):
        yc = sum(p[1] for p in pts) / len(pts)
        t = max(0.0, min(1.0, (yc - TINT_RANGE[0]) / (TINT_RANGE[1] - TINT_RANGE[0] + 1e-9)))
        top, low = (0x3a, 0x33, 0x31), (0x8a, 0x4e, 0x32)
        c = [int(min(255, (a + (b - a) * t) * f)) for a, b in zip(top, low)]
        return "#%02x%02x%02x" % tuple(c)
    render.WRECK_TINT = tint
    saved = dict(render.COL)
    render.COL.update(BURNT)
    # break lines for the car broken in two
    import car3d
    for zc in (-0.66, -0.58):
        prof, hw, belt = car3d.low_at(zc)
        a, b, t = car3d.interp_table(car3d.LOW, zc, 0)
        car3d.LOW.append((zc, lerp(a[1], b[1], t), hw, belt))
    car3d.LOW.sort()
    car = make_car()
    # the torn ends: dark sections facing the gap
    for zc, out in ((-0.66, 1), (-0.58, -1)):
        sec = car3d.low_at(zc)[0][1:] + car3d.top_at(zc)[1:]
        ring = [(x, y, zc) for x, y in sec] + [(-x, y, zc) for x, y in sec][::-1]
        ring = car3d.dedupe(ring)
        f = Face(ring, "hole", "body")
        if newell(ring)[2] * out < 0:
            f.pts = ring[::-1]
        f.torn = True
        car["bodyall"].append(f)
    parts = {}
    wrecks = {}
    spoiler_ids = set()
    # faces to leave out per wreck (by id)
    mirrors = [f for f in car["bodyall"] if f.mat == "mirror" or (f.part == "body" and 0.79 < abs(centroid(f.pts)[0]) < 0.97 and 0.9 < centroid(f.pts)[1] < 1.02 and 0.7 < centroid(f.pts)[2] < 0.81)]
    rearbump = [f for f in car["reargrp"] if f.mat == "black"]
    frontbump = [f for f in car["frontgrp"] if f.mat == "black" and centroid(f.pts)[1] < 0.5]
    lamps = [f for f in car["frontgrp"] if centroid(f.pts)[2] > 1.9]
    spoiler = [f for f in car["bodyall"] if centroid(f.pts)[1] > 1.2 and centroid(f.pts)[2] < -1.3]
    torn = [f for f in car["bodyall"] if getattr(f, "torn", False)]
    specs = {
        "a": dict(yaw=22.0, deform=caved, skip=(), faces=mirrors[:len(mirrors) // 2]),
        "b": dict(yaw=-18.0, whole=on_side, skip=(), faces=[]),
        "c": dict(yaw=-40.0, deform=sunk, skip=("wheels",), faces=rearbump + spoiler + mirrors + lamps + car["reargrp"][-26:]),
        "d": dict(yaw=-62.0, whole=broken, skip=(), faces=[f for f in car["bodyall"] if -0.66 < centroid(f.pts)[2] < -0.58] + mirrors[:5]),
    }
    os.makedirs(os.path.join(REPO, "assets/cars/wreck"), exist_ok=True)
    for k, sp in specs.items():
        v = View(sp["yaw"])
        v.deform = sp.get("deform")
        v.whole = sp.get("whole")
        v.skip = sp["skip"]
        v.skipfaces = set(id(f) for f in sp["faces"])
        if k != "d":
            v.skipfaces |= set(id(f) for f in torn)
        fr = Frame(car, v, S, EXH)
        fr.build()
        if v.whole:  # lying on its side: the shadow is the car's outline on the ground
            pass
        segs = []
        for s_ in visible_dlines(fr):
            if s_[0] in ("crack", "denthi"):
                continue
            if s_[0] == "scratch":
                s_ = ("rust",) + tuple(s_[1:])
            if s_[0] == "soot":
                segs.append(("char",) + tuple(s_[1:]))
            segs.append(s_)
        ys = [p[1] for it in fr.items if it[0] == "face" for p in it[1]]
        global TINT_RANGE
        TINT_RANGE = (min(ys), max(ys))
        cull_hidden(fr)
        dedupe_edges(fr)
        x0, x1, y0, y1 = fr.bounds()
        K = y1
        hw = int(math.ceil(max(-x0, x1))) + 2
        top = int(math.floor(y0 - K)) - 2
        W, H = 2 * hw, -top
        ox, oy = hw, H - K
        base = write_base(fr, W, H, ox, oy).rstrip().rsplit("</svg>", 1)[0]
        dmg = write_damage(fr, W, H, ox, oy, 3, segs)
        body = dmg.split("\n", 1)[1].rsplit("</svg>", 1)[0]
        # extra soot and char all over
        out = base + "\n" + body + "</svg>\n"
        open(os.path.join(REPO, "assets/cars/wreck/wreck_%s.svg" % k), "w").write(out)
        print(k, W, H)


main()
