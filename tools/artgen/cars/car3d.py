# Authoring helper: a small rally hatch as flat-shaded solids, projected for
# each sprite frame and written out as SVG text (base, paint, damage).
import math

ELEV = math.radians(18.0)
CE, SE = math.cos(ELEV), math.sin(ELEV)
_L = (0.0, 0.50, -0.87)
_ln = math.sqrt(sum(c * c for c in _L))
LIGHT = tuple(c / _ln for c in _L)


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def norm(a):
    l = math.sqrt(dot(a, a))
    return (a[0] / l, a[1] / l, a[2] / l) if l > 1e-12 else (0.0, 0.0, 0.0)
def lerp(a, b, t): return a + (b - a) * t


def newell(pts):
    n = [0.0, 0.0, 0.0]
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    return norm(tuple(n))


class Face:
    __slots__ = ("pts", "mat", "part", "decals", "lines", "solid", "edges", "stroke", "keep", "torn")

    def __init__(self, pts, mat, part="body", solid=None, stroke=True):
        self.pts = pts
        self.mat = mat
        self.part = part
        self.decals = []   # faces drawn right after this one (coplanar)
        self.lines = []    # (polyline pts, style) drawn right after this one
        self.solid = solid  # faces of one solid share edges (feature-edge test)
        self.edges = None  # per edge: draw a line
        self.stroke = stroke
        self.keep = False  # draw even when facing away (flat two-sided bits)
        self.torn = False


# ---------------------------------------------------------------- the model
# Car space: x right, y up, z forward (nose), metres; ground at y = 0.
WHEEL_R = 0.33
AXLE_F, AXLE_R = 1.20, -1.17
TRACK_X = 0.80  # wheel centre
ARCH_R = 0.395

LOW = [  # z, body bottom, half width, beltline
    (-1.86, 0.47, 0.74, 0.84),
    (-1.83, 0.47, 0.80, 0.865),
    (-1.76, 0.43, 0.835, 0.885),
    (-1.62, 0.26, 0.86, 0.895),
    (-0.70, 0.24, 0.865, 0.895),
    (0.80, 0.24, 0.865, 0.88),
    (1.56, 0.27, 0.845, 0.84),
    (1.72, 0.36, 0.81, 0.81),
    (1.82, 0.43, 0.765, 0.785),
    (1.86, 0.46, 0.70, 0.765),
]
TOP = [  # z, kind, top height, roof half width at the rail
    (-1.86, "deck", 0.885, 0),
    (-1.815, "deck", 0.93, 0),
    (-1.40, "cabin", 1.215, 0.53),
    (-1.16, "cabin", 1.232, 0.545),
    (0.10, "cabin", 1.222, 0.55),
    (0.92, "deck", 0.95, 0),
    (1.46, "deck", 0.905, 0),
    (1.86, "deck", 0.83, 0),
]


def interp_table(tab, z, idx):
    for i in range(len(tab) - 1):
        z0, z1 = tab[i][0], tab[i + 1][0]
        if z0 <= z <= z1:
            t = 0 if z1 == z0 else (z - z0) / (z1 - z0)
            return tab[i], tab[i + 1], t
    return (tab[0], tab[0], 0) if z < tab[0][0] else (tab[-1], tab[-1], 0)


def low_profile_at(yb, hw, belt):
    return [(0.0, yb), (hw - 0.07, yb), (hw - 0.005, yb + 0.05), (hw + 0.005, yb + 0.13),
            (hw + 0.012, (yb + 0.13 + belt) / 2), (hw - 0.002, belt - 0.06), (hw - 0.045, belt)]


def top_profile_at(kind, ytop, hwr, hw, belt):
    if kind == "cabin":
        return [(hw - 0.045, belt), (hw - 0.09, belt + 0.03), (hwr, ytop - 0.085), (hwr - 0.055, ytop - 0.018),
                (0.25, ytop), (0.10, ytop), (0.0, ytop + 0.004)]
    return [(hw - 0.045, belt), (hw - 0.095, belt + 0.016), (hw - 0.17, ytop - 0.03), (hw - 0.26, ytop - 0.008),
            (0.25, ytop), (0.10, ytop), (0.0, ytop + 0.004)]


def lerp_prof(a, b, t):
    return [(lerp(p[0], q[0], t), lerp(p[1], q[1], t)) for p, q in zip(a, b)]


def low_at(z):
    a, b, t = interp_table(LOW, z, 0)
    pa, pb = low_profile_at(*a[1:]), low_profile_at(*b[1:])
    return lerp_prof(pa, pb, t), lerp(a[2], b[2], t), lerp(a[3], b[3], t)


def top_at(z):
    low, hw, belt = low_at(z)
    a, b, t = interp_table(TOP, z, 0)
    pa = top_profile_at(a[1], a[2], a[3], hw, belt)
    pb = top_profile_at(b[1], b[2], b[3], hw, belt)
    prof = lerp_prof(pa, pb, t)
    prof[0] = low[-1]
    return prof


def top_mat(zm, j):
    # j: 0 sill, 1 side glass band, 2 rail, 3 roof side, 4 stripe, 5 centre
    if zm < -1.815:
        return "stripe" if j == 4 else "paint"
    if zm < -1.40:  # hatch
        return "glass" if j >= 3 else ("glass" if j == 2 and False else "paint")
    if zm < 0.10:  # cabin
        if j == 1:
            if -1.14 < zm < -0.66 or -0.58 < zm < 0.08:
                return "sideglass"
            if -0.66 <= zm <= -0.58:
                return "black"
            return "paint"
        return "stripe" if j == 4 else "paint"
    if zm < 0.92:  # windscreen
        return "glass" if j >= 3 else "paint"
    return "stripe" if j == 4 else "paint"


def low_mat(zm, k):
    if k == 0:
        return None
    if k in (1, 2):
        return "black"
    return "paint"


def stations():
    zs = sorted(set([r[0] for r in LOW] + [r[0] for r in TOP] + [-1.14, -0.66, -0.58, 0.08, -1.0, -0.3, 0.5,
                                                                   AXLE_R - 0.5, AXLE_R, AXLE_R + 0.5,
                                                                   AXLE_F - 0.5, AXLE_F, AXLE_F + 0.5]))
    return zs


def mirror_pts(pts):
    return [(-p[0], p[1], p[2]) for p in pts]


def build_body():
    faces = []
    body = "body"
    zl = sorted(set(r[0] for r in LOW))
    zt = sorted(set([r[0] for r in LOW] + [r[0] for r in TOP] + [-1.14, -0.66, -0.58, 0.08]))
    for zs, prof_at, matf in ((zl, lambda z: low_at(z)[0], low_mat), (zt, top_at, top_mat)):
        profs = [prof_at(z) for z in zs]
        for i in range(len(zs) - 1):
            za, zb = zs[i], zs[i + 1]
            zm = (za + zb) / 2
            prof_a, prof_b = profs[i], profs[i + 1]
            for k in range(len(prof_a) - 1):
                m = matf(zm, k)
                if m is None:
                    continue
                # right half, outward normal: order a_k, b_k, b_k1, a_k1 gives normal ... check below
                p = [(prof_a[k][0], prof_a[k][1], za), (prof_a[k + 1][0], prof_a[k + 1][1], za),
                     (prof_b[k + 1][0], prof_b[k + 1][1], zb), (prof_b[k][0], prof_b[k][1], zb)]
                p = dedupe(p)
                if len(p) < 3:
                    continue
                f = Face(orient_out(p, (0, 0.7, zm)), m, "body", body)
                faces.append(f)
                q = dedupe(mirror_pts(p))
                faces.append(Face(orient_out(q, (0, 0.7, zm)), m, "body", body))
    # end caps
    lows = [low_at(zl[0])[0], low_at(zl[-1])[0]]
    tops = [top_at(zt[0]), top_at(zt[-1])]
    rear = [(x, y, -1.86) for (x, y) in lows[0][1:] + tops[0][1:]]
    rear_full = rear + mirror_pts(rear)[::-1]
    front = [(x, y, 1.86) for (x, y) in lows[-1][1:] + tops[-1][1:]]
    front_full = front + mirror_pts(front)[::-1]
    rc = Face(orient_out(dedupe(rear_full), (0, 0.7, 0)), "paint", "rear", body)
    fc = Face(orient_out(dedupe(front_full), (0, 0.7, 0)), "paint", "front", body)
    return faces, rc, fc


def dedupe(p):
    out = []
    for q in p:
        if not out or max(abs(q[i] - out[-1][i]) for i in range(3)) > 1e-6:
            out.append(q)
    if len(out) > 1 and max(abs(out[0][i] - out[-1][i]) for i in range(3)) < 1e-6:
        out.pop()
    return out


def centroid(p):
    n = len(p)
    return (sum(q[0] for q in p) / n, sum(q[1] for q in p) / n, sum(q[2] for q in p) / n)


def orient_out(p, inside):
    n = newell(p)
    c = centroid(p)
    if dot(n, sub(c, inside)) < 0:
        return p[::-1]
    return p


def box(x0, x1, y0, y1, z0, z1, mat, part, matmap=None, chamfer=None):
    """Axis box; matmap maps face names (l r b t k f) to materials."""
    mm = matmap or {}
    P = lambda x, y, z: (x, y, z)
    fs = {
        "l": [P(x0, y0, z0), P(x0, y0, z1), P(x0, y1, z1), P(x0, y1, z0)],
        "r": [P(x1, y0, z0), P(x1, y1, z0), P(x1, y1, z1), P(x1, y0, z1)],
        "b": [P(x0, y0, z0), P(x1, y0, z0), P(x1, y0, z1), P(x0, y0, z1)],
        "t": [P(x0, y1, z0), P(x0, y1, z1), P(x1, y1, z1), P(x1, y1, z0)],
        "k": [P(x0, y0, z0), P(x0, y1, z0), P(x1, y1, z0), P(x1, y0, z0)],
        "f": [P(x0, y0, z1), P(x1, y0, z1), P(x1, y1, z1), P(x0, y1, z1)],
    }
    solid = object()
    ctr = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    return {k: Face(orient_out(v, ctr), mm.get(k, mat), part, solid) for k, v in fs.items()}


def prism_xz(poly, y0, y1, mat, part, topmat=None, sidemat=None):
    """Extrudes a convex plan polygon (x, z) between heights y0 and y1."""
    solid = object()
    cx = sum(p[0] for p in poly) / len(poly)
    cz = sum(p[1] for p in poly) / len(poly)
    ctr = (cx, (y0 + y1) / 2, cz)
    out = [Face(orient_out([(x, y1, z) for x, z in poly], ctr), topmat or mat, part, solid)]
    out.append(Face(orient_out([(x, y0, z) for x, z in poly], ctr), mat, part, solid))
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        out.append(Face(orient_out([(a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1])], ctr),
                        sidemat(i) if sidemat else mat, part, solid))
    return out


def disc(c, axis_u, axis_v, r, n=20, a0=0.0):
    return [add(c, add(mul(axis_u, r * math.cos(a0 + 2 * math.pi * i / n)), mul(axis_v, r * math.sin(a0 + 2 * math.pi * i / n))))
            for i in range(n)]


def wheel(cx, cz, side, name):
    """A wheel at (side*TRACK_X, R, cz) as a list of faces in wheel-local space
    with the axle along x (outer face toward side)."""
    R = WHEEL_R
    solid = object()
    faces = []
    n = 16
    wo, wi = 0.125, -0.125  # outer, inner face offsets from the wheel centre
    rings = [(wi, R - 0.035), (wi + 0.02, R - 0.002), (wo - 0.02, R - 0.002), (wo, R - 0.035)]
    ctr = (0, 0, 0)
    for j in range(len(rings) - 1):
        (xa, ra), (xb, rb) = rings[j], rings[j + 1]
        for i in range(n):
            a0 = 2 * math.pi * i / n
            a1 = 2 * math.pi * (i + 1) / n
            p = [(xa, ra * math.sin(a0), ra * math.cos(a0)), (xb, rb * math.sin(a0), rb * math.cos(a0)),
                 (xb, rb * math.sin(a1), rb * math.cos(a1)), (xa, ra * math.sin(a1), ra * math.cos(a1))]
            faces.append(Face(orient_out(p, ctr), "tyre" if j == 1 else "tyreside", name, solid))
    for xo, nm in ((wo, "out"), (wi, "in")):
        d = [(xo, (R - 0.035) * math.sin(2 * math.pi * i / n), (R - 0.035) * math.cos(2 * math.pi * i / n)) for i in range(n)]
        f = Face(orient_out(d, ctr), "tyreside", name, solid)
        if nm == "out":
            rim = [(xo + 0.002, 0.205 * math.sin(2 * math.pi * i / n), 0.205 * math.cos(2 * math.pi * i / n)) for i in range(n)]
            rf = Face(orient_out(rim, ctr), "rim", name)
            f.decals.append(rf)
            # spoke windows
            for s in range(6):
                a = 2 * math.pi * s / 6 + math.pi / 6
                w = []
                for t in range(4):
                    aa = a - 0.36 + 0.72 * t / 3
                    w.append((xo + 0.003, 0.168 * math.sin(aa), 0.168 * math.cos(aa)))
                for t in range(3):
                    aa = a + 0.30 - 0.60 * t / 2
                    w.append((xo + 0.003, 0.085 * math.sin(aa), 0.085 * math.cos(aa)))
                f.decals.append(Face(orient_out(w, ctr), "rimdark", name))
            hub = [(xo + 0.004, 0.045 * math.sin(2 * math.pi * i / 10), 0.045 * math.cos(2 * math.pi * i / 10)) for i in range(10)]
            f.decals.append(Face(orient_out(hub, ctr), "hub", name))
        faces.append(f)
    return faces


def flare(az, side):
    """The wheel-arch flare on one side: a ring above the axle."""
    solid = object()
    faces = []
    hw = 0.868
    prof = [(ARCH_R - 0.005, hw - 0.01), (ARCH_R + 0.015, hw + 0.09), (ARCH_R + 0.085, hw + 0.085),
            (ARCH_R + 0.12, hw - 0.005)]
    n = 9
    a0, a1 = math.radians(-12), math.radians(192)
    ctr = (side * (hw - 0.2), WHEEL_R, az)
    for i in range(n):
        ta = a0 + (a1 - a0) * i / n
        tb = a0 + (a1 - a0) * (i + 1) / n
        for j in range(len(prof) - 1):
            (ra, xa), (rb, xb) = prof[j], prof[j + 1]
            pts = [(side * xa, WHEEL_R + ra * math.sin(ta), az + ra * math.cos(ta)),
                   (side * xb, WHEEL_R + rb * math.sin(ta), az + rb * math.cos(ta)),
                   (side * xb, WHEEL_R + rb * math.sin(tb), az + rb * math.cos(tb)),
                   (side * xa, WHEEL_R + ra * math.sin(tb), az + ra * math.cos(tb))]
            faces.append(Face(orient_out(pts, ctr), "flare", "flare", solid))
    return faces


def well(az, side):
    hw = 0.876
    pts = []
    n = 14
    for i in range(n + 1):
        t = math.radians(-12) + math.radians(204) * i / n
        pts.append((side * hw, WHEEL_R + (ARCH_R - 0.005) * math.sin(t), az + (ARCH_R - 0.005) * math.cos(t)))
    yb = 0.23
    pts = [(side * hw, yb, az - ARCH_R)] + pts[::-1] + [(side * hw, yb, az + ARCH_R)]
    pts = [(p[0], max(p[1], yb), p[2]) for p in pts]
    f = Face(dedupe(pts), "well", "well")
    n_ = newell(f.pts)
    if n_[0] * side < 0:
        f.pts = f.pts[::-1]
    f.stroke = False
    return f


def quad_on_plane_z(z, x0, x1, y0, y1, mat, part, outward=-1):
    p = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
    n = newell(p)
    if n[2] * outward < 0:
        p = p[::-1]
    return Face(p, mat, part)


def poly_on_plane_z(z, pts2, mat, part, outward=-1):
    p = [(x, y, z) for x, y in pts2]
    n = newell(p)
    if n[2] * outward < 0:
        p = p[::-1]
    return Face(p, mat, part)


def rounded_rect(x0, x1, y0, y1, r, n=3):
    pts = []
    corners = [(x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270)]
    for cx, cy, a in corners:
        for i in range(n + 1):
            t = math.radians(a + 90 * i / n)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def build_car():
    parts = {}
    body, rcap, fcap = build_body()
    # rear details on the cap
    zr = -1.865
    for s in (1, -1):
        tl = poly_on_plane_z(zr, [(s * x, y) for x, y in rounded_rect(0.44, 0.715, 0.615, 0.80, 0.03)], "tail", "rear")
        rcap.decals.append(tl)
        rcap.decals.append(poly_on_plane_z(zr - 0.001, [(s * x, y) for x, y in rounded_rect(0.47, 0.69, 0.725, 0.775, 0.015)], "tailhi", "rear"))
        rcap.decals.append(poly_on_plane_z(zr - 0.001, [(s * x, y) for x, y in rounded_rect(0.47, 0.56, 0.64, 0.705, 0.012)], "amber", "rear"))
        # stripes on the rear panel
        rcap.decals.append(poly_on_plane_z(zr, [(s * 0.10, 0.885), (s * 0.25, 0.885), (s * 0.25, 0.815), (s * 0.10, 0.815)], "stripe", "rear"))
    plate = poly_on_plane_z(zr - 0.001, rounded_rect(-0.2, 0.2, 0.53, 0.645, 0.015), "plate", "rear")
    rcap.decals.append(plate)
    for i in range(5):
        x = -0.14 + 0.07 * i
        plate.lines.append(([(x - 0.02, 0.56, zr - 0.002), (x - 0.02, 0.615, zr - 0.002)], "platetext"))
        plate.lines.append(([(x + 0.02, 0.56, zr - 0.002), (x + 0.02, 0.615, zr - 0.002)], "platetext"))
    rcap.lines.append(([(-0.4, 0.845, zr - 0.001), (0.4, 0.845, zr - 0.001)], "shut"))
    parts["rearcap"] = rcap
    # rear bumper: a chamfered prism
    rb = [(-0.82, -1.62), (0.82, -1.62), (0.845, -1.68), (0.83, -1.875), (0.73, -1.925), (-0.73, -1.925),
          (-0.83, -1.875), (-0.845, -1.68)]
    bump = prism_xz(rb, 0.275, 0.465, "black", "rear")
    # the bumper's rear face: a fog lamp and a tow strap
    for f in bump:
        n = newell(f.pts)
        if n[2] < -0.95:
            f.decals.append(poly_on_plane_z(-1.927, rounded_rect(-0.62, -0.5, 0.33, 0.39, 0.015), "tail", "rear"))
            f.decals.append(poly_on_plane_z(-1.927, rounded_rect(0.54, 0.61, 0.30, 0.43, 0.02), "strap", "rear"))
            f.lines.append(([(-0.7, 0.43, -1.927), (0.7, 0.43, -1.927)], "trimline"))
    parts["rearbump"] = bump
    # exhaust tips, below the bumper
    ex = []
    for s in (1, -1):
        c = (s * 0.36, 0.25, -1.945)
        solid = object()
        n = 12
        rr = 0.058
        ring = disc(c, (1, 0, 0), (0, 1, 0), rr, n)
        ring2 = [(p[0], p[1], -1.76) for p in ring]
        for i in range(n):
            q = [ring[i], ring[(i + 1) % n], ring2[(i + 1) % n], ring2[i]]
            ex.append(Face(orient_out(q, (c[0], c[1], -1.86)), "chrome", "rear", solid))
        cap = Face(orient_out(ring, (c[0], c[1], -1.86)), "chrome", "rear", solid)
        cap.decals.append(Face(orient_out(disc((c[0], c[1], -1.946), (1, 0, 0), (0, 1, 0), rr * 0.68, n), (c[0], c[1], -1.86)), "pipe", "rear"))
        ex.append(cap)
    parts["exhaust"] = ex
    # front details
    zf = 1.865
    for s in (1, -1):
        fcap.decals.append(poly_on_plane_z(zf, [(s * x, y) for x, y in rounded_rect(0.40, 0.655, 0.56, 0.705, 0.03)], "head", "front", outward=1))
        fcap.decals.append(poly_on_plane_z(zf + 0.001, [(s * x, y) for x, y in rounded_rect(0.43, 0.53, 0.59, 0.68, 0.03)], "headhi", "front", outward=1))
    grille = poly_on_plane_z(zf, rounded_rect(-0.34, 0.34, 0.53, 0.70, 0.025), "grille", "front", outward=1)
    for i in range(4):
        y = 0.56 + 0.04 * i
        grille.lines.append(([(-0.31, y, zf + 0.002), (0.31, y, zf + 0.002)], "slat"))
    fcap.decals.append(grille)
    parts["frontcap"] = fcap
    fb = [(-0.83, 1.56), (0.83, 1.56), (0.85, 1.64), (0.83, 1.86), (0.72, 1.925), (-0.72, 1.925), (-0.83, 1.86),
          (-0.85, 1.64)]
    fbump = prism_xz(fb, 0.22, 0.465, "black", "front")
    for f in fbump:
        n = newell(f.pts)
        if n[2] > 0.95:
            f.lines.append(([(-0.5, 0.30, 1.927), (0.5, 0.30, 1.927)], "trimline"))
            f.decals.append(poly_on_plane_z(1.927, rounded_rect(-0.45, 0.45, 0.25, 0.36, 0.03), "grille", "front", outward=1))
    parts["frontbump"] = fbump
    # rally lamp pod: four round lamps on the bumper top
    lamps = []
    for x in (-0.42, -0.14, 0.14, 0.42):
        c = (x, 0.56, 1.96)
        solid = object()
        n = 12
        ring = disc(c, (1, 0, 0), (0, 1, 0), 0.095, n)
        back = [(p[0], p[1], 1.89) for p in ring]
        for i in range(n):
            q = [ring[i], ring[(i + 1) % n], back[(i + 1) % n], back[i]]
            lamps.append(Face(orient_out(q, (x, 0.56, 1.92)), "black", "front", solid))
        fr = Face(orient_out(ring, (x, 0.56, 1.92)), "black", "front", solid)
        fr.decals.append(Face(orient_out(disc((x, 0.56, 1.961), (1, 0, 0), (0, 1, 0), 0.072, n), (x, 0.56, 1.92)), "lamp", "front"))
        fr.decals.append(Face(orient_out(disc((x - 0.02, 0.58, 1.962), (1, 0, 0), (0, 1, 0), 0.028, 8), (x, 0.56, 1.92)), "lamphi", "front"))
        lamps.append(fr)
    parts["lamps"] = lamps
    # roof spoiler over the hatch
    sp = []
    solid = object()
    prof = [(-1.34, 1.215), (-1.35, 1.26), (-1.6, 1.242), (-1.61, 1.208)]
    ctr = (0, 1.235, -1.47)
    w = 0.60
    sp.append(Face(orient_out([(w, y, z) for z, y in prof], ctr), "paint", "body", solid))
    sp.append(Face(orient_out([(-w, y, z) for z, y in prof], ctr), "paint", "body", solid))
    for i in range(len(prof)):
        (za, ya), (zb, yb) = prof[i], prof[(i + 1) % len(prof)]
        sp.append(Face(orient_out([(-w, ya, za), (w, ya, za), (w, yb, zb), (-w, yb, zb)], ctr),
                       "black" if i == 2 else "paint", "body", solid))
    parts["spoiler"] = sp
    # mirrors
    mirrors = []
    for s in (1, -1):
        b = box(0.83, 0.94, 0.93, 0.995, 0.74, 0.80, "paint", "body", {"k": "mirror"})
        for f in b.values():
            f.pts = [(s * p[0], p[1], p[2]) for p in f.pts]
            if s < 0:
                f.pts = f.pts[::-1]
            mirrors.append(f)
    parts["mirrors"] = mirrors
    # roof vent
    parts["vent"] = list(prism_xz([(-0.16, -0.3), (0.16, -0.3), (0.13, -0.03), (-0.13, -0.03)], 1.215, 1.255, "black", "body").__iter__())
    parts["body"] = body
    return parts


# side decals (door shut lines, handles) live on the body side faces
def side_lines():
    out = []
    for s in (1, -1):
        x = s * 0.873
        out.append(([(x, 0.37, -0.62), (x, 0.90, -0.62)], "shut", s))
        out.append(([(x, 0.37, 0.84), (x, 0.62, 0.84), (x, 0.88, 0.76)], "shut", s))
        out.append(([(x, 0.78, -0.47), (x, 0.78, -0.35)], "handle", s))
    return out
