import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
import render

REPO = sys.argv[1]
S = float(os.environ.get("CARSCALE", "52"))
SRC = list(range(12)) + [23, 24, 25, 26]


def source_of(k):
    if k <= 11 or 23 <= k <= 26:
        return k, False
    if 12 <= k <= 22:
        return 23 - k, True
    if k == 27:
        return 0, False
    return 54 - k, True


class _Mirror:
    pass


def mirrored(fr):
    m = _Mirror()
    items = []
    for it in fr.items:
        if it[0] in ("face", "line", "dline"):
            pts = [(-p[0], p[1]) + tuple(p[2:]) for p in it[1]]
            items.append((it[0], pts) + tuple(it[2:]))
        else:
            items.append(it)
    m.items = items
    m.shadow = [(-p[0], p[1]) for p in fr.shadow]
    m.shadow2 = [(-p[0], p[1]) for p in fr.shadow2]
    return m


def main():
    car = make_car()
    frames = {}
    for k, (yw, rl, st) in sorted(views().items()):
        fr = Frame(car, View(yw, rl, st), S, EXH)
        fr.build()
        frames[k] = fr
    b = frames[27].bounds()
    print("frame 27 width px %.1f" % (b[1] - b[0]))
    K = max(fr.bounds()[3] for fr in frames.values())
    d = os.path.join(REPO, "assets/cars/car")
    os.makedirs(d, exist_ok=True)
    size = {}
    for k in SRC:
        fr = frames[k]
        segs = visible_dlines(fr)
        print("frame", k, "hidden faces dropped", cull_hidden(fr))
        dedupe_edges(fr)
        x0, x1, y0, y1 = fr.bounds()
        hw = int(math.ceil(max(-x0, x1))) + 2
        top = int(math.floor(y0 - K)) - 2
        W, H = 2 * hw, -top
        ox, oy = hw, H - K
        size[k] = (W, H)
        gl = [s_ for s_ in segs if s_[1] == 0]
        open(os.path.join(d, "base_%02d.svg" % k), "w").write(write_base(fr, W, H, ox, oy, gl))
        open(os.path.join(d, "paint_%02d.svg" % k), "w").write(write_colour(fr, W, H, ox, oy))
        for lv in (1, 2, 3):
            open(os.path.join(d, "damage%d_%02d.svg" % (lv, k)), "w").write(write_damage(fr, W, H, ox, oy, lv, segs))
        # Mirror partners are written out flipped, so every frame blits a prepared raster.
        for m in range(32):
            s_, mir = source_of(m)
            if mir and s_ == k:
                mf = mirrored(fr)
                msegs = [(st, lv, (-a[0], a[1]), (-b[0], b[1])) for st, lv, a, b in segs]
                open(os.path.join(d, "base_%02d.svg" % m), "w").write(
                    write_base(mf, W, H, ox, oy, [s_ for s_ in msegs if s_[1] == 0]))
                open(os.path.join(d, "paint_%02d.svg" % m), "w").write(write_colour(mf, W, H, ox, oy))
                for lv in (1, 2, 3):
                    open(os.path.join(d, "damage%d_%02d.svg" % (lv, m)), "w").write(write_damage(mf, W, H, ox, oy, lv, msegs))
    x = []
    x.append('<?xml version="1.0" encoding="utf-8"?>')
    x.append('<!-- The car sprite set: one frame layout shared by every layer (cars/CATALOGUE.md).')
    x.append('     Frames 0-22 turn the car nose-left through a full turn, 23-31 are the steering')
    x.append('     poses (27 straight); frame 27 is drawing 0. Registered at the')
    x.append('     bottom centre. -->')
    x.append('<library>')
    layers = (("car_base", "base"), ("car_colour", "paint"), ("car_damage_level1", "damage1"),
              ("car_damage_level2", "damage2"), ("car_damage_level3", "damage3"))
    for clip, stem in layers:
        x.append('')
        x.append('  <clip name="%s">' % clip)
        for k in range(32):
            s, m = source_of(k)
            W, H = size[s]
            if m:
                x.append('    <frame><svg src="cars/car/%s_%02d.svg" x="%d" y="%d"/></frame>  <!-- %d -->'
                         % (stem, k, -W // 2, -H, k))
                continue
            if m:
                x.append('    <frame><svg src="cars/car/%s_%02d.svg" x="%d" y="%d" scalex="-1"/></frame>  <!-- %d -->'
                         % (stem, s, W // 2, -H, k))
            else:
                x.append('    <frame><svg src="cars/car/%s_%02d.svg" x="%d" y="%d"/></frame>  <!-- %d -->'
                         % (stem, s, -W // 2, -H, k))
        x.append('  </clip>')
    x.append('')
    x.append('  <!-- Exhaust points of each car frame, in car sprite pixels from its registration')
    x.append('       point: the markers are an empty 1 x 1 drawing, read by code, never drawn. -->')
    x.append('  <clip name="car_engineglow">')
    for k in range(32):
        s, m = source_of(k)
        pts = [(p[0], p[1] - K) for p in frames[s].markers]
        if m:
            pts = [(-p[0], p[1]) for p in pts[::-1]]
        x.append('    <frame><svg name="exhaust_l" src="cars/marker.svg" x="%.1f" y="%.1f"/>'
                 '<svg name="exhaust_r" src="cars/marker.svg" x="%.1f" y="%.1f"/></frame>  <!-- %d -->'
                 % (pts[0][0], pts[0][1], pts[1][0], pts[1][1], k))
    x.append('  </clip>')
    x.append('</library>')
    open(os.path.join(REPO, "assets/cars/car_frames.xml"), "w").write("\n".join(x) + "\n")



main()
