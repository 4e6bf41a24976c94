import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from car3d import *
from render import *

OUT = sys.argv[1] if len(sys.argv) > 1 else "car_frames_out"


def make_car():
    parts = build_car()
    car = {}
    body = parts["body"] + parts["spoiler"] + parts["mirrors"] + parts["vent"]
    car["bodyall"] = body
    car["reargrp"] = [parts["rearcap"]] + parts["rearbump"] + parts["exhaust"]
    car["frontgrp"] = [parts["frontcap"]] + parts["frontbump"] + parts["lamps"]
    allf = body + car["reargrp"] + car["frontgrp"]
    # mudflaps: thin boxes behind the rear wheels
    mud = []
    for s in (1, -1):
        b = box(0.66, 0.86, 0.06, 0.37, -1.56, -1.545, "mud", "body")
        for f in b.values():
            f.pts = [(s * p[0], p[1], p[2]) for p in f.pts]
            if s < 0:
                f.pts = f.pts[::-1]
            if newell(f.pts)[2] < -0.9:
                f.decals.append(poly_on_plane_z(-1.5605, [(s * x, y) for x, y in rounded_rect(0.685, 0.835, 0.09, 0.14, 0.01)], "plate", "body"))
            mud.append(f)
    car["mud"] = mud
    car["flares"] = []
    car["wells"] = []
    for az in (AXLE_R, AXLE_F):
        for s in (1, -1):
            fl = flare(az, s)
            car["flares"].append((fl, s))
            car["wells"].append((well(az, s), s))
            allf = allf + fl
    allf += mud
    car["nb"] = static_edges(allf)
    wf = wheel(0, 0, 1, "wheel")
    wl = []
    sl = object()
    for f in wf:
        g = Face([(-p[0], p[1], p[2]) for p in f.pts][::-1], f.mat, f.part, sl if f.solid is not None else None)
        g.decals = [Face([(-p[0], p[1], p[2]) for p in d.pts][::-1], d.mat, d.part) for d in f.decals]
        wl.append(g)
    car["wheel"] = {1: wf, -1: wl}
    car["nbw"] = static_edges(wf + wl)
    car["sidelines"] = side_lines()
    attach_damage(body + car["reargrp"] + car["frontgrp"])
    return car


def attach_damage(hosts):
    from damage import damage_lines
    import render
    from damage import gloss_lines
    dl = damage_lines()
    dl[0] = gloss_lines()
    for level, lines in sorted(dl.items()):
        for pts, style in lines:
            m = centroid(pts)
            best, bd = None, 1e9
            for f in hosts:
                n = newell(f.pts)
                d = abs(dot(n, sub(m, f.pts[0])))
                xs = [p[0] for p in f.pts]; ys = [p[1] for p in f.pts]; zs = [p[2] for p in f.pts]
                e = 0.04
                if not (min(xs) - e <= m[0] <= max(xs) + e and min(ys) - e <= m[1] <= max(ys) + e and min(zs) - e <= m[2] <= max(zs) + e):
                    continue
                if d < bd:
                    best, bd = f, d
            if best is None:
                print("no host for", style, m)
                continue
            render.DLINES.setdefault(id(best), []).append((pts, style, level))


EXH = [(-0.36, 0.25, -1.95), (0.36, 0.25, -1.95)]


def views():
    v = {}
    for k in range(24):
        v[k] = (k * 360.0 / 23.0 if k < 23 else 0.0, 0.0, 0.0)
    # steering poses: n frames to the right of straight (27 - n)
    yaw = {1: 3.2, 2: 6.6, 3: 9.8, 4: 12.6}
    roll = {1: 0.4, 2: 0.8, 3: 1.1, 4: 1.4}
    steer = {1: 3, 2: 6, 3: 9, 4: 11}
    for n in range(1, 5):
        v[27 - n] = (-yaw[n], -roll[n], -steer[n])
        v[27 + n] = (yaw[n], roll[n], steer[n])
    v[27] = (0.0, 0.0, 0.0)
    return v


def main():
    car = make_car()
    S = 56.0
    frames = {}
    for k, (yw, rl, st) in sorted(views().items()):
        fr = Frame(car, View(yw, rl, st), S, EXH)
        fr.build()
        frames[k] = fr
    # width at 27
    b = frames[27].bounds()
    print("frame 27 width px", b[1] - b[0])
    K = max(fr.bounds()[3] for fr in frames.values())
    os.makedirs(OUT, exist_ok=True)
    for k, fr in frames.items():
        x0, x1, y0, y1 = fr.bounds()
        hw = int(math.ceil(max(-x0, x1))) + 2
        top = int(math.floor(y0 - K)) - 2
        W, H = 2 * hw, -top
        ox, oy = hw, H - K
        with open(os.path.join(OUT, "base_%02d.svg" % k), "w") as f:
            f.write(write_base(fr, W, H, ox, oy))
        with open(os.path.join(OUT, "colour_%02d.svg" % k), "w") as f:
            f.write(write_colour(fr, W, H, ox, oy))
        segs = visible_dlines(fr)
        for lv in (1, 2, 3):
            with open(os.path.join(OUT, "damage%d_%02d.svg" % (lv, k)), "w") as f:
                f.write(write_damage(fr, W, H, ox, oy, lv, segs))
        print(k, W, H, [(round(m[0], 1), round(m[1] - K, 1)) for m in fr.markers])


if __name__ == "__main__":
    main()
