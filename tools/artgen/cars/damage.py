# Damage decals in car space, by level (each level adds to the ones below).
import math, random
from car3d import *


def side_pt(s, z, y):
    prof, hw, belt = low_at(z)
    pts = prof[2:]
    x = pts[-1][0]
    for a, b in zip(pts, pts[1:]):
        if a[1] <= y <= b[1]:
            t = (y - a[1]) / (b[1] - a[1]) if b[1] != a[1] else 0
            x = lerp(a[0], b[0], t)
            break
    return (s * (x + 0.006), y, z)


def glass_pt(s, z, t):
    prof = top_at(z)
    a, b = prof[1], prof[2]
    return (s * (lerp(a[0], b[0], t) + 0.006), lerp(a[1], b[1], t) + 0.004, z)


def top_pt(z, x):
    prof = top_at(z)
    ax = abs(x)
    pts = prof[2:][::-1]  # centre outward
    y = pts[0][1]
    for a, b in zip(pts, pts[1:]):
        if a[0] <= ax <= b[0]:
            t = (ax - a[0]) / (b[0] - a[0]) if b[0] != a[0] else 0
            y = lerp(a[1], b[1], t)
            break
    # lift along the surface normal, roughly up
    return (x, y + 0.006, z)


def rear_pt(x, y):
    return (x, y, -1.866)


def bump_pt(x, y):
    return (x, y, -1.931)


def front_pt(x, y):
    return (x, y, 1.866)


def arc(c, r, a0, a1, n, fn):
    """Points on a circle around c (u, v) in a surface's own (u, v), mapped by fn."""
    return [fn(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), c[1] + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def star(c, fn, rays, rng, rmin, rmax, ring=None):
    out = []
    for i in range(rays):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / rays
        r1 = rng.uniform(rmin, rmax)
        mid = (c[0] + 0.5 * r1 * math.cos(a), c[1] + 0.5 * r1 * math.sin(a))
        b = a + rng.uniform(-0.35, 0.35)
        end = (mid[0] + 0.5 * r1 * math.cos(b), mid[1] + 0.5 * r1 * math.sin(b))
        out.append(([fn(*c), fn(*mid), fn(*end)], "crack"))
        if rng.random() < 0.5:
            bb = b + rng.choice([-1, 1]) * rng.uniform(0.5, 0.9)
            e2 = (mid[0] + 0.3 * r1 * math.cos(bb), mid[1] + 0.3 * r1 * math.sin(bb))
            out.append(([fn(*mid), fn(*e2)], "crack"))
    if ring:
        out.append((arc(c, ring, 0, 360, 10, fn), "crack"))
    return out


def damage_lines():
    rng = random.Random(7)
    L = {1: [], 2: [], 3: []}
    for s in (1, -1):
        sp = lambda z, y, s=s: side_pt(s, z, y)
        # 1: scrapes
        for i in range(3):
            L[1].append(([sp(-1.55, 0.63 + 0.025 * i), sp(-1.25, 0.615 + 0.022 * i), sp(-0.98, 0.60 + 0.02 * i)], "scratch"))
        for i in range(2):
            L[1].append(([sp(-0.25, 0.49 + 0.03 * i), sp(0.2, 0.475 + 0.03 * i), sp(0.55, 0.47 + 0.025 * i)], "scratch"))
        L[1].append(([sp(1.45, 0.62), sp(1.62, 0.6)], "scratch"))
        # 2: dents and longer scrapes
        L[2].append((arc((-1.45, 0.74), 0.13, 200, 320, 6, lambda u, v: sp(u, v)), "dent"))
        L[2].append((arc((-1.45, 0.755), 0.11, 205, 315, 6, lambda u, v: sp(u, v)), "denthi"))
        L[2].append((arc((0.25, 0.70), 0.16, 210, 330, 6, lambda u, v: sp(u, v)), "dent"))
        L[2].append((arc((0.25, 0.715), 0.14, 215, 325, 6, lambda u, v: sp(u, v)), "denthi"))
        L[2].append((arc((1.5, 0.74), 0.10, 200, 330, 5, lambda u, v: sp(u, v)), "dent"))
        for i in range(3):
            L[2].append(([sp(-0.6 + 0.05 * i, 0.56 + 0.02 * i), sp(0.0, 0.55 + 0.02 * i), sp(0.75, 0.53 + 0.018 * i)], "scratch"))
        # 3: cracked side glass, soot, deep dents
        gp = lambda z, t, s=s: glass_pt(s, z, t)
        L[3] += star((-0.35, 0.45), gp, 7, rng, 0.18, 0.3, ring=0.04)
        L[3] += star((-0.95, 0.55), gp, 5, rng, 0.12, 0.2)
        for z in (-1.25, 1.3):
            for i in range(4):
                a = rng.uniform(0, 2 * math.pi)
                c = (z + rng.uniform(-0.12, 0.12), 0.66 + rng.uniform(-0.06, 0.1))
                L[3].append(([sp(c[0], c[1]), sp(c[0] + 0.16 * math.cos(a), c[1] + 0.08 * math.sin(a))], "soot"))
        L[3].append((arc((-0.9, 0.62), 0.2, 200, 340, 7, lambda u, v: sp(u, v)), "dent"))
        L[3].append((arc((-0.9, 0.64), 0.18, 205, 335, 7, lambda u, v: sp(u, v)), "denthi"))
    # rear panel and bumper
    L[1].append(([rear_pt(-0.78, 0.52), rear_pt(-0.62, 0.56)], "scratch"))
    L[1].append(([rear_pt(-0.76, 0.5), rear_pt(-0.64, 0.53)], "scratch"))
    L[1].append(([bump_pt(0.62, 0.33), bump_pt(0.76, 0.36)], "scratch"))
    L[1].append(([bump_pt(0.6, 0.36), bump_pt(0.74, 0.40)], "scratch"))
    L[1].append(([bump_pt(-0.7, 0.40), bump_pt(-0.55, 0.42)], "scratch"))
    L[1].append(([front_pt(0.55, 0.5), front_pt(0.7, 0.52)], "scratch"))
    L[2].append((arc((-0.6, 0.56), 0.12, 10, 150, 6, rear_pt), "dent"))
    L[2].append((arc((-0.6, 0.545), 0.1, 15, 145, 6, rear_pt), "denthi"))
    # broken right tail light
    for i in range(4):
        y = 0.64 + 0.045 * i
        L[2].append(([rear_pt(0.47 + 0.03 * (i % 2), y), rear_pt(0.60, y + 0.02), rear_pt(0.70, y - 0.01)], "broken"))
    L[2] += [(l, st) for l, st in star((0.58, 0.71), rear_pt, 6, rng, 0.08, 0.14)]
    L[2].append((arc((0.3, 0.40), 0.1, 190, 330, 5, bump_pt), "dent"))
    # 3: rear window and windscreen cracks, soot
    hatch = lambda x, t: top_pt(lerp(-1.79, -1.43, t), x)
    L[3] += star((0.16, 0.45), hatch, 9, rng, 0.2, 0.36, ring=0.045)
    L[3] += star((-0.3, 0.7), hatch, 5, rng, 0.1, 0.2)
    wind = lambda x, t: top_pt(lerp(0.88, 0.14, t), x)
    L[3] += star((-0.2, 0.4), wind, 8, rng, 0.2, 0.38, ring=0.05)
    for i in range(9):  # soot round the exhausts and the rear panel
        x = rng.uniform(-0.6, 0.6)
        y = rng.uniform(0.3, 0.44)
        L[3].append(([bump_pt(x, y), bump_pt(x + rng.uniform(-0.15, 0.15), y + rng.uniform(0.0, 0.05))], "soot"))
    for i in range(7):
        x = rng.uniform(-0.65, 0.65)
        y = rng.uniform(0.5, 0.78)
        L[3].append(([rear_pt(x, y), rear_pt(x + rng.uniform(-0.18, 0.18), y + rng.uniform(-0.05, 0.05))], "soot"))
    for i in range(14):  # bonnet fire
        z = rng.uniform(1.05, 1.75)
        x = rng.uniform(-0.55, 0.55)
        L[3].append(([top_pt(z, x), top_pt(z + rng.uniform(-0.2, 0.2), max(-0.6, min(0.6, x + rng.uniform(-0.2, 0.2))))], "soot"))
    for i in range(8):  # roof
        z = rng.uniform(-1.3, 0.0)
        x = rng.uniform(-0.4, 0.4)
        L[3].append(([top_pt(z, x), top_pt(z + rng.uniform(-0.25, 0.25), max(-0.45, min(0.45, x + rng.uniform(-0.15, 0.15))))], "soot"))
    L[3].append((arc((0.0, 0.63), 0.16, 200, 340, 7, rear_pt), "dent"))
    L[3].append((arc((0.0, 0.645), 0.14, 205, 335, 7, rear_pt), "denthi"))
    L[3] += [(l, st) for l, st in star((0.35, 0.62), front_pt, 5, rng, 0.08, 0.15)]
    return L


def gloss_lines():
    """Light streaks across the glass, drawn with the body (level 0)."""
    out = []
    hatch = lambda x, t: top_pt(lerp(-1.79, -1.43, t), x)
    for x0, w in ((-0.42, 0.10), (-0.18, 0.05)):
        out.append(([hatch(x0, 0.08), hatch(x0 + 0.22, 0.92)], "gloss" if w > 0.06 else "glossthin"))
    wind = lambda x, t: top_pt(lerp(0.88, 0.14, t), x)
    for x0, w in ((0.30, 0.1), (0.08, 0.05)):
        out.append(([wind(x0, 0.08), wind(x0 - 0.2, 0.92)], "gloss" if w > 0.06 else "glossthin"))
    for s in (1, -1):
        gp = lambda z, t, s=s: glass_pt(s, z, t)
        out.append(([gp(-0.05, 0.1), gp(-0.3, 0.9)], "gloss"))
        out.append(([gp(-0.78, 0.1), gp(-0.98, 0.9)], "glossthin"))
    return out
