#!/usr/bin/python3
"""Draws the program's artwork at each display scale: biplane picture, icon, About banner and hand cursor."""
# Run with Debian's python3 and python3-pil; the outputs are committed, so a build needs no Python.
# Aircraft are small polygon models lit and painted back to front at 4x and box-filtered down;
# the icon is painted in flat tones at 8x and each pixel takes the colour most of it shows.
# Nothing depends on time or an unseeded generator, so two runs give identical bytes.

import io
import math
import os
import random
import struct

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255)


# ---------------------------------------------------------------- vectors

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1.0 / n)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(table, s):
    """Catmull-Rom through (s, value) rows, so station tables give fair curves."""
    if s <= table[0][0]:
        return table[0][1]
    if s >= table[-1][0]:
        return table[-1][1]
    k = 0
    while table[k + 1][0] < s:
        k += 1
    (s0, p0), (s1, p1) = table[k], table[k + 1]
    m0 = (p1 - table[k - 1][1]) / (s1 - table[k - 1][0]) if k > 0 else (p1 - p0) / (s1 - s0)
    m1 = (table[k + 2][1] - p0) / (table[k + 2][0] - s0) if k + 2 < len(table) else (p1 - p0) / (s1 - s0)
    h = s1 - s0
    t = (s - s0) / h
    return ((2 * t ** 3 - 3 * t ** 2 + 1) * p0 + (t ** 3 - 2 * t ** 2 + t) * h * m0
            + (-2 * t ** 3 + 3 * t ** 2) * p1 + (t ** 3 - t ** 2) * h * m1)


# ---------------------------------------------------------------- polygon models

class Material:
    def __init__(self, paint, ks=0.15, shine=20, alpha=1.0, lit=True):
        self.paint = paint      # (body point, body normal) -> rgb in 0..1
        self.ks = ks
        self.shine = shine
        self.alpha = alpha
        self.lit = lit


def plain(rgb, **kw):
    return Material(lambda p, n: rgb, **kw)


class Face:
    __slots__ = ("pts", "normal", "mat", "two_sided")

    def __init__(self, pts, normal, mat, two_sided):
        self.pts, self.normal, self.mat, self.two_sided = pts, normal, mat, two_sided


def grid(fn, nu, nv, mat, inside=None, two_sided=False):
    """Quads of the surface fn(u, v), u and v in 0..1; normals point away from inside(point)."""
    rows = [[fn(i / nu, j / nv) for j in range(nv + 1)] for i in range(nu + 1)]
    faces = []
    for i in range(nu):
        for j in range(nv):
            q = [rows[i][j], rows[i + 1][j], rows[i + 1][j + 1], rows[i][j + 1]]
            n = cross(sub(q[2], q[0]), sub(q[3], q[1]))
            if dot(n, n) < 1e-14:
                continue
            n = unit(n)
            if inside is not None:
                c = mul(add(add(q[0], q[1]), add(q[2], q[3])), 0.25)
                if dot(n, sub(c, inside(c))) < 0:
                    n = mul(n, -1)
            faces.append(Face(q, n, mat, two_sided))
    return faces


def box(lo, hi, mat):
    """Axis-aligned box in body space."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    c = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    corners = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    quads = [(0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4), (1, 3, 7, 5)]
    faces = []
    for q in quads:
        pts = [corners[k] for k in q]
        n = unit(cross(sub(pts[2], pts[0]), sub(pts[3], pts[1])))
        if dot(n, sub(pts[0], c)) < 0:
            n = mul(n, -1)
        faces.append(Face(pts, n, mat, False))
    return faces


def rod(a, b, r, mat, sides=6):
    """Round strut from a to b."""
    axis = unit(sub(b, a))
    side = unit(cross(axis, (0.0, 0.0, 1.0) if abs(axis[2]) < 0.9 else (1.0, 0.0, 0.0)))
    other = cross(axis, side)

    def at(u, v):
        t = 2 * math.pi * v
        return add(add(a, mul(sub(b, a), u)), add(mul(side, r * math.cos(t)), mul(other, r * math.sin(t))))

    def inside(p):
        return add(a, mul(axis, dot(sub(p, a), axis)))
    return grid(at, 1, sides, mat, inside)


def wheel(centre, radius, width, tyre, hub, sides=24):
    """Tyre as a short fat torus-like drum with flat hub caps, axle along body y."""
    cx, cy, cz = centre

    def tread(u, v):
        t = 2 * math.pi * v
        bulge = math.sin(math.pi * u)
        r = radius * (0.78 + 0.22 * bulge)
        return (cx + r * math.cos(t), cy + width * (u - 0.5), cz + r * math.sin(t))

    def axle(p):
        return (cx, p[1], cz)
    faces = grid(tread, 4, sides, tyre, axle)
    for side in (-0.5, 0.5):
        def cap(u, v, side=side):
            t = 2 * math.pi * v
            r = radius * 0.78 * u
            return (cx + r * math.cos(t), cy + width * side, cz + r * math.sin(t))
        faces += grid(cap, 2, sides, hub, lambda p, side=side: (cx, cy - side, cz))
    return faces


class Placement:
    """Body (x forward, y left, z up) to world, by heading, bank and pitch."""

    def __init__(self, origin, heading_deg, bank_deg=0.0, pitch_deg=0.0):
        h, b, p = (math.radians(a) for a in (heading_deg, bank_deg, pitch_deg))
        fwd = (math.sin(h) * math.cos(p), math.cos(h) * math.cos(p), math.sin(p))
        left0 = unit(cross((0.0, 0.0, 1.0), fwd))
        up0 = cross(fwd, left0)
        # Positive bank lowers the left wing.
        self.left = add(mul(left0, math.cos(b)), mul(up0, -math.sin(b)))
        self.up = add(mul(up0, math.cos(b)), mul(left0, math.sin(b)))
        self.fwd = fwd
        self.origin = origin

    def point(self, p):
        return add(self.origin, self.vector(p))

    def vector(self, v):
        return add(add(mul(self.fwd, v[0]), mul(self.left, v[1])), mul(self.up, v[2]))


class Camera:
    def __init__(self, pos, yaw_deg, pitch_deg, focal, centre):
        y, p = math.radians(yaw_deg), math.radians(pitch_deg)
        self.pos = pos
        self.fwd = (math.sin(y) * math.cos(p), math.cos(y) * math.cos(p), math.sin(p))
        self.right = (math.cos(y), -math.sin(y), 0.0)
        self.up = cross(self.right, self.fwd)
        self.focal = focal
        self.cx, self.cy = centre

    def local(self, p):
        d = sub(p, self.pos)
        return (dot(d, self.right), dot(d, self.up), dot(d, self.fwd))

    def screen(self, c):
        return (self.cx + self.focal * c[0] / c[2], self.cy - self.focal * c[1] / c[2])

    def project(self, p):
        return self.screen(self.local(p))

    def polygon(self, pts, near=0.5):
        """Screen polygon of world points, clipped at the near plane."""
        cs = [self.local(p) for p in pts]
        out = []
        for k, c in enumerate(cs):
            d = cs[k - 1]
            if (c[2] >= near) != (d[2] >= near):
                t = (near - d[2]) / (c[2] - d[2])
                out.append(self.screen(add(d, mul(sub(c, d), t))))
            if c[2] >= near:
                out.append(self.screen(c))
        return out


class Light:
    def __init__(self, sun_dir, sun, sky, ground):
        self.dir = unit(sun_dir)
        self.sun, self.sky, self.ground = sun, sky, ground

    def shade(self, rgb, n, view, mat):
        if not mat.lit:
            return rgb
        diffuse = max(0.0, dot(n, self.dir))
        ambient = mix(self.ground, self.sky, 0.5 + 0.5 * n[2])
        specular = 0.0
        if diffuse > 0:
            specular = mat.ks * max(0.0, dot(n, unit(add(self.dir, view)))) ** mat.shine
        return tuple(c * (a + s * diffuse) + specular * s for c, a, s in zip(rgb, ambient, self.sun))


def to8(rgb, top=255):
    return tuple(max(0, min(top, int(round(c * 255)))) for c in rgb)


def paint_model(img, faces, place, cam, light, mask=None, top=255):
    """Lit faces of a placed model, drawn back to front; mask (mode L) records coverage.

    Translucent faces (a propeller disc) share one layer that is blended once at their mean
    depth, so the seams between them do not show as a net of doubled edges."""
    items, veil = [], []
    for k, f in enumerate(faces):
        pw = [place.point(p) for p in f.pts]
        c = mul(add(add(pw[0], pw[1]), add(pw[2], pw[-1])), 0.25)
        n = place.vector(f.normal)
        view = unit(sub(cam.pos, c))
        if dot(n, view) < 0:
            if not f.two_sided:
                continue
            n = mul(n, -1)
        item = (-cam.local(c)[2], k, pw, f, n, view)
        (veil if f.mat.alpha < 1.0 else items).append(item)
    if veil:
        items.append((sum(v[0] for v in veil) / len(veil), -1, None, None, None, None))
    items.sort(key=lambda t: (t[0], t[1]))
    draw = ImageDraw.Draw(img)
    mdraw = ImageDraw.Draw(mask) if mask is not None else None

    def colour(f, n, view):
        body_c = mul(add(add(f.pts[0], f.pts[1]), add(f.pts[2], f.pts[-1])), 0.25)
        return to8(light.shade(f.mat.paint(body_c, f.normal), n, view, f.mat), top)

    for _, _, pw, f, n, view in items:
        if f is None:
            layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
            ldraw = ImageDraw.Draw(layer)
            for _, _, vpw, vf, vn, vview in veil:
                ldraw.polygon([cam.project(p) for p in vpw],
                              fill=colour(vf, vn, vview) + (int(round(255 * vf.mat.alpha)),))
            img.paste(layer, (0, 0), layer)
            continue
        poly = [cam.project(p) for p in pw]
        draw.polygon(poly, fill=colour(f, n, view))
        if mdraw is not None:
            mdraw.polygon(poly, fill=255)


def shadow_mask(size, faces, place, cam, light):
    """Where the model's shadow falls on the ground plane z = 0."""
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    L = light.dir
    for f in faces:
        if f.mat.alpha < 1.0:
            continue
        pts = []
        for p in f.pts:
            w = place.point(p)
            pts.append(sub(w, mul(L, w[2] / L[2])))
        poly = cam.polygon(pts)
        if len(poly) >= 3:
            d.polygon(poly, fill=255)
    return m


def unpremultiply(rgb, alpha, key, top):
    """Downsampled colour over black plus coverage -> hard-edged picture on the key colour."""
    out = Image.new("RGB", rgb.size, key)
    src, a, dst = rgb.load(), alpha.load(), out.load()
    for y in range(rgb.size[1]):
        for x in range(rgb.size[0]):
            if a[x, y] >= 128:
                dst[x, y] = tuple(min(top, int(round(c * 255 / a[x, y]))) for c in src[x, y])
    return out, [(x, y) for y in range(rgb.size[1]) for x in range(rgb.size[0]) if a[x, y] >= 128]


# ---------------------------------------------------------------- the fighter (About banner)

GREEN = (0.25, 0.30, 0.17)
EARTH = (0.45, 0.35, 0.22)
DUCK_EGG = (0.70, 0.77, 0.64)
ROUND_YELLOW = (0.88, 0.72, 0.16)
ROUND_BLUE = (0.14, 0.20, 0.46)
ROUND_WHITE = (0.90, 0.90, 0.88)
ROUND_RED = (0.72, 0.12, 0.10)

# Fuselage stations: (distance aft of the spinner tip, half width / top / bottom), in metres.
FUSE_W = [(0.70, 0.40), (1.2, 0.45), (2.0, 0.47), (2.9, 0.48), (3.8, 0.47), (4.8, 0.43), (5.8, 0.36),
          (6.8, 0.27), (7.8, 0.17), (8.7, 0.08), (9.15, 0.02)]
FUSE_TOP = [(0.70, 0.40), (1.2, 0.50), (2.0, 0.56), (2.9, 0.60), (3.6, 0.62), (4.5, 0.70), (5.2, 0.69),
            (6.2, 0.60), (7.2, 0.50), (8.2, 0.42), (8.8, 0.37), (9.15, 0.33)]
FUSE_BOT = [(0.70, -0.42), (1.2, -0.58), (2.0, -0.66), (2.9, -0.68), (3.8, -0.66), (4.8, -0.58),
            (5.8, -0.42), (6.8, -0.25), (7.8, -0.06), (8.7, 0.10), (9.15, 0.18)]
SPINNER = 0.70
WING_X, WING_Z, WING_SPAN, WING_ROOT = -2.65, -0.48, 5.6, 2.5


def sgnpow(t, e):
    return math.copysign(abs(t) ** e, t)


def camo(a, b):
    g = math.sin(0.9 * a + 1.6 * b + 0.5) + 0.7 * math.sin(1.9 * a - 1.2 * b + 2.0) + 0.35 * math.sin(3.3 * a + 0.4 * b)
    return GREEN if g > 0.05 else EARTH


def roundel(r, rings):
    for radius, colour in rings:
        if r <= radius:
            return colour
    return None


def fuselage_paint(p, n):
    s, y, z = -p[0], p[1], p[2]
    mid = (smooth(FUSE_TOP, s) + smooth(FUSE_BOT, s)) / 2
    if 7.25 < s < 7.6:
        return DUCK_EGG
    mark = roundel(math.hypot(s - 5.9, z - 0.08),
                   [(0.14, ROUND_RED), (0.28, ROUND_WHITE), (0.40, ROUND_BLUE), (0.46, ROUND_YELLOW)])
    if mark and abs(y) > 0.05:
        return mark
    if z < mid - 0.12 + 0.05 * math.sin(s * 1.3):
        return DUCK_EGG
    base = camo(s, 2.2 * z + (0 if y > 0 else 3.0))
    if 1.0 < s < 4.5 and abs(y) > 0.2 and -0.1 < z < 0.5:  # exhaust staining
        k = max(0.0, 1 - (s - 1.6) / 3.0) * max(0.0, 1 - abs(z - 0.22) / 0.3)
        base = mix(base, (0.12, 0.11, 0.10), 0.55 * min(1.0, k))
    return base


def fuselage():
    def at(u, v):
        s = SPINNER + (9.15 - SPINNER) * u
        w = smooth(FUSE_W, s)
        top, bot = smooth(FUSE_TOP, s), smooth(FUSE_BOT, s)
        mid, half = (top + bot) / 2, (top - bot) / 2
        t = 2 * math.pi * v
        return (-s, w * sgnpow(math.cos(t), 0.8), mid + half * sgnpow(math.sin(t), 0.8))

    def axis(p):
        s = -p[0]
        return (p[0], 0.0, (smooth(FUSE_TOP, s) + smooth(FUSE_BOT, s)) / 2)
    return grid(at, 110, 48, Material(fuselage_paint, ks=0.12, shine=14), axis)


def spinner():
    def at(u, v):
        s = SPINNER * u
        r = 0.41 * (1 - (1 - u) ** 2) ** 0.85
        t = 2 * math.pi * v
        return (-s, r * math.cos(t), -0.01 + r * math.sin(t))
    return grid(at, 10, 32, plain(DUCK_EGG, ks=0.2, shine=30), lambda p: (p[0], 0.0, -0.01))


def canopy():
    """Windscreen and sliding hood on the fuselage spine."""
    s0, s1 = 2.95, 4.7
    prof = [(2.95, 0.0), (3.35, 0.36), (3.7, 0.43), (4.1, 0.42), (4.45, 0.33), (4.7, 0.15)]

    def at(u, v):
        s = s0 + (s1 - s0) * u
        h = max(0.0, smooth(prof, s))
        w = 0.27 * min(1.0, 0.35 + h / 0.3)
        t = math.pi * v
        return (-s, w * math.cos(t), 0.55 + h * math.sin(t))

    def glass(p, n):
        s = -p[0]
        if abs(s - 3.35) < 0.035 or abs(s - 3.72) < 0.025 or abs(s - 4.45) < 0.03:
            return GREEN
        sky = max(0.0, n[2])
        return mix((0.10, 0.13, 0.18), (0.55, 0.65, 0.78), 0.55 * sky ** 2)
    return grid(at, 40, 20, Material(glass, ks=0.9, shine=60), lambda p: (p[0], 0.0, 0.55))


def airfoil(x, t):
    """Half thickness of a NACA four-digit section of thickness t at chord fraction x."""
    return 5 * t * (0.2969 * math.sqrt(x) - 0.126 * x - 0.3516 * x ** 2 + 0.2843 * x ** 3 - 0.1015 * x ** 4)


def elliptic_wing(x_axis, z0, span, root, t_root, dihedral, paint, y_start=0.0, axis_frac=0.3, nu=40, nv=14):
    """Both halves of an elliptical wing in the x-y plane, axis_frac of the chord ahead of x_axis."""
    faces = []
    phi0 = math.asin(y_start / span)

    def geometry(u, side):
        phi = phi0 + (math.pi / 2 - phi0) * u
        y = span * math.sin(phi)
        c = root * math.cos(phi)
        return side * y, c, x_axis + axis_frac * c, z0 + y * math.tan(math.radians(dihedral))

    for side in (-1, 1):
        for upper in (1, -1):
            def at(u, v, side=side, upper=upper):
                y, c, le, zc = geometry(u, side)
                xc = (1 - math.cos(math.pi * v)) / 2
                t = t_root * (1 - 0.35 * abs(y) / span)
                return (le - xc * c, y, zc + upper * airfoil(xc, t) * c)

            def mean(p, side=side):
                y = abs(p[1])
                return (p[0], p[1], z0 + y * math.tan(math.radians(dihedral)))
            faces += grid(at, nu, nv, Material(paint, ks=0.12, shine=14), mean)
    return faces


def wing_paint(p, n):
    if n[2] < 0:
        return DUCK_EGG
    y = abs(p[1])
    phi = math.asin(min(1.0, y / WING_SPAN))
    c = WING_ROOT * math.cos(phi)
    le = WING_X + 0.3 * c
    mark = roundel(math.hypot(p[0] - (le - 0.45 * c), y - 3.5), [(0.22, ROUND_RED), (0.56, ROUND_BLUE)])
    if mark:
        return mark
    xc = (le - p[0]) / c if c > 0 else 0
    base = camo(-p[0], p[1])
    if abs(xc - 0.74) < 0.012 and 1.6 < y < 4.9:  # flap and aileron hinge line
        base = mul(base, 0.7)
    return base


def tail_paint(p, n):
    if n[2] < -0.3:
        return DUCK_EGG
    return camo(-p[0], p[1])


def fin_paint(p, n):
    s, z = -p[0], p[2]
    if 0.42 < z < 1.05 and 7.95 < s < 8.55:
        return [ROUND_RED, ROUND_WHITE, ROUND_BLUE][min(2, int((s - 7.95) / 0.2))]
    if s > 8.62 and abs(s - 8.63) < 0.015:
        return mul(EARTH, 0.7)
    return camo(s, 2.2 * z + (0 if p[1] > 0 else 3.0))


def fin():
    H, root = 1.45, 1.45

    def at(u, v, side):
        phi = math.pi / 2 * u
        h = H * math.sin(phi)
        c = root * math.cos(phi) ** 0.8
        te = -9.2 + 0.15 * h
        xc = (1 - math.cos(math.pi * v)) / 2
        return (te + c * (1 - xc), side * airfoil(xc, 0.1) * c, 0.22 + h)

    faces = []
    for side in (-1, 1):
        faces += grid(lambda u, v, side=side: at(u, v, side), 16, 10, Material(fin_paint, ks=0.12, shine=14),
                      lambda p: (p[0], 0.0, p[2]))
    return faces


def prop_disc():
    def at(u, v):
        r = 0.35 + 1.32 * u
        t = 2 * math.pi * v
        return (-0.42, r * math.cos(t), -0.01 + r * math.sin(t))
    faces = []
    rings = 8
    for ring in range(rings):
        r = (ring + 0.5) / rings
        for f in grid(lambda u, v, ring=ring: at((ring + u) / rings, v), 1, 48, None, two_sided=True):
            c = mul(add(f.pts[0], f.pts[2]), 0.5)
            t = math.atan2(c[2], c[1])
            ghost = 0.75 + 0.5 * abs(math.cos(1.5 * t)) ** 6
            if ring == rings - 1:
                f.mat = plain((0.80, 0.68, 0.18), alpha=0.42 * ghost, lit=False)
            else:
                f.mat = plain((0.16, 0.15, 0.14), alpha=(0.13 + 0.10 * r) * ghost, lit=False)
            faces.append(f)
    return faces


def exhausts():
    faces = []
    for k in range(6):
        s = 1.05 + 0.24 * k
        for side in (-1, 1):
            w = smooth(FUSE_W, s)
            faces += box((-s - 0.09, side * (w - 0.03), 0.17), (-s + 0.05, side * (w + 0.06), 0.27),
                         plain((0.17, 0.14, 0.12), ks=0.2))
    return faces


def fighter():
    return (fuselage() + spinner() + canopy() + fin() + prop_disc() + exhausts()
            + elliptic_wing(WING_X, WING_Z, WING_SPAN, WING_ROOT, 0.13, 6.0, wing_paint, y_start=0.3)
            + elliptic_wing(-8.35, 0.18, 1.65, 1.2, 0.09, 0.0, tail_paint, y_start=0.1, axis_frac=0.4, nu=14, nv=8))


# ---------------------------------------------------------------- the About banner scene

BANNER_SIZE = (254, 137)
HAZE = (0.80, 0.85, 0.89)


def fog(rgb, distance):
    return mix(rgb, HAZE, 1 - math.exp(-distance / 2600.0))


def ground_quad(draw, cam, x0, x1, y0, y1, rgb, alpha=255):
    poly = cam.polygon([(x0, y0, 0.0), (x1, y0, 0.0), (x1, y1, 0.0), (x0, y1, 0.0)])
    if len(poly) >= 3:
        draw.polygon(poly, fill=to8(fog(rgb, (y0 + y1) / 2)) + (alpha,))


def distances(start, stop, steps):
    """Segment ends spaced evenly in 1/distance, so every segment has about the same screen height."""
    a, b = 1.0 / start, 1.0 / stop
    return [1.0 / (a + (b - a) * k / steps) for k in range(steps + 1)]


def sky(img, horizon):
    draw = ImageDraw.Draw(img)
    top, low = (0.29, 0.49, 0.76), HAZE
    for y in range(horizon + 1):
        t = (y / horizon) ** 1.6
        draw.line([(0, y), (img.size[0], y)], fill=to8(mix(top, low, t)))


def clouds(img, horizon, scale, width):
    """Soft fair-weather cumulus: blurred clusters of discs, shaded darker at their base."""
    puffs = [(0.12, 0.40, 0.9), (0.55, 0.22, 0.6), (0.88, 0.34, 1.0), (0.36, 0.70, 0.45), (0.70, 0.74, 0.4)]
    w, h = width, img.size[1]
    layer = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(layer)
    for cx, cy, size in puffs:
        cx, cy, r = cx * w, cy * horizon, 22 * scale * size
        for dx, dy, rr in [(-1.6, 0.3, 0.8), (-0.7, -0.3, 1.1), (0.3, -0.5, 1.25), (1.3, -0.1, 0.95),
                           (2.1, 0.3, 0.7), (0.2, 0.35, 1.0)]:
            d.ellipse([cx + dx * r - rr * r, cy + dy * r - rr * r * 0.8, cx + dx * r + rr * r, cy + dy * r + rr * r * 0.8],
                      fill=200)
        d.rectangle([cx - 2.2 * r, cy + 0.45 * r, cx + 2.8 * r, cy + 2 * r], fill=0)
    layer = layer.filter(ImageFilter.GaussianBlur(2 * scale))
    shade = Image.new("RGB", img.size)
    sd = ImageDraw.Draw(shade)
    for y in range(h):
        sd.line([(0, y), (img.size[0], y)], fill=to8(mix((0.98, 0.98, 0.99), (0.80, 0.83, 0.88), min(1.0, y / horizon))))
    img.paste(shade, (0, 0), layer)


def ground(img, cam):
    draw = ImageDraw.Draw(img, "RGBA")
    far = distances(15.0, 6000.0, 240)
    for y0, y1 in zip(far, far[1:]):
        grass = mix((0.25, 0.41, 0.15), (0.36, 0.52, 0.24), min(1.0, y0 / 250.0))
        ground_quad(draw, cam, -4000, 4000, y0, y1, grass)
    near = distances(15.0, 900.0, 120)
    for k in range(-40, 40):
        if k % 2 == 0:
            for y0, y1 in zip(near, near[1:]):
                ground_quad(draw, cam, 12.0 * k, 12.0 * k + 12.0, y0, y1, (0.45, 0.60, 0.28), 60)
    # Runway: asphalt, edge lines, centre-line dashes, touchdown bars, tyre marks.
    strip = distances(15.0, 1800.0, 200)
    for y0, y1 in zip(strip, strip[1:]):
        ground_quad(draw, cam, -15, 15, y0, y1, (0.43, 0.43, 0.41))
        for x in (-14.4, 13.8):
            ground_quad(draw, cam, x, x + 0.6, y0, y1, (0.86, 0.86, 0.82))
    for k in range(36):
        y = 6.0 + 50.0 * k
        ground_quad(draw, cam, -0.45, 0.45, y, y + 30.0, (0.88, 0.88, 0.84))
    for x in (-10.0, 4.0):
        ground_quad(draw, cam, x, x + 6.0, 260.0, 300.0, (0.88, 0.88, 0.84))
    for x in (-3.4, -2.6, 2.3, 3.1):
        ground_quad(draw, cam, x, x + 0.5, 90.0, 420.0, (0.18, 0.18, 0.17), 50)


def treeline(img, cam):
    rnd = random.Random(1936)
    draw = ImageDraw.Draw(img)
    for row, (dist, tone) in enumerate([(1900.0, 0.72), (1300.0, 0.55), (800.0, 0.42)]):
        x = -1800.0
        while x < 1800.0:
            height = rnd.uniform(9, 18)
            width = rnd.uniform(8, 20)
            y = dist + rnd.uniform(-80, 80)
            if row < 2 or rnd.random() < 0.35:
                base = cam.project((x, y, 0.0))
                tip = cam.project((x, y, height))
                r = (tip[1] - base[1]) * -0.5
                rw = r * width / height * 1.1
                colour = to8(mix((0.16, 0.27, 0.14), HAZE, tone + rnd.uniform(-0.04, 0.04)))
                draw.ellipse([base[0] - rw, tip[1], base[0] + rw, base[1] + r * 0.3], fill=colour)
                draw.rectangle([base[0] - rw, base[1] - r, base[0] + rw, base[1]], fill=colour)
            x += width * rnd.uniform(0.5, 1.0)


def hangar(img, cam, x, y, width, depth, height, scale=1.0):
    """Arched-roof hangar facing the runway."""
    draw = ImageDraw.Draw(img)
    wall = (0.58, 0.56, 0.50)
    roof = (0.44, 0.46, 0.44)
    dist = y
    arc = [(x + width * (1 - math.cos(math.pi * k / 16)) / 2, y, height * 0.55 + height * 0.45 * math.sin(math.pi * k / 16))
           for k in range(17)]
    front = [(x, y, 0.0)] + arc + [(x + width, y, 0.0)]
    back = [(p[0], p[1] + depth, p[2]) for p in arc]
    roof_poly = [cam.project(p) for p in arc + back[::-1]]
    draw.polygon(roof_poly, fill=to8(fog(roof, dist)))
    draw.polygon([cam.project(p) for p in front], fill=to8(fog(wall, dist)))
    door = [(x + width * 0.1, y - 0.1, 0.0), (x + width * 0.9, y - 0.1, 0.0), (x + width * 0.9, y - 0.1, height * 0.6),
            (x + width * 0.1, y - 0.1, height * 0.6)]
    draw.polygon([cam.project(p) for p in door], fill=to8(fog((0.30, 0.30, 0.28), dist)))
    for k in range(1, 8):
        px = x + width * (0.1 + 0.8 * k / 8)
        draw.line([cam.project((px, y - 0.2, 0.0)), cam.project((px, y - 0.2, height * 0.6))],
                  fill=to8(fog((0.22, 0.22, 0.21), dist)), width=round(2 * scale))


def windsock(img, cam, x, y, scale=1.0):
    draw = ImageDraw.Draw(img)
    base, top = cam.project((x, y, 0.0)), cam.project((x, y, 6.0))
    draw.line([base, top], fill=to8(fog((0.35, 0.35, 0.33), y)), width=round(3 * scale))
    for k in range(4):
        a = cam.project((x - 0.8 * k, y + 0.3 * k, 5.8 - 0.15 * k))
        b = cam.project((x - 0.8 * (k + 1), y + 0.3 * (k + 1), 5.8 - 0.15 * (k + 1)))
        r = (top[1] - base[1]) * -0.05 * (1 - 0.15 * k)
        colour = (0.95, 0.45, 0.1) if k % 2 == 0 else (0.93, 0.93, 0.9)
        draw.polygon([(a[0], a[1] - r), (b[0], b[1] - r * 0.85), (b[0], b[1] + r * 0.85), (a[0], a[1] + r)],
                     fill=to8(fog(colour, y)))


def banner(scale=1.0, size=BANNER_SIZE):
    """The scene framed as at 100 % times scale; a size beyond that shows more of the runway
    below and the field to the right, where the dialog crops a picture drawn a little large."""
    s = 4
    nominal = (BANNER_SIZE[0] * scale * s, BANNER_SIZE[1] * scale * s)
    w, h = size[0] * s, size[1] * s
    cam = Camera((4.0, 0.0, 3.2), 4.0, 1.5, 520.0 * scale * s, (nominal[0] / 2, nominal[1] / 2))
    horizon = int(cam.cy + cam.focal * math.tan(math.radians(1.5)))
    img = Image.new("RGB", (w, h), to8(HAZE))
    sky(img, horizon)
    clouds(img, horizon, s * scale, nominal[0])
    ground(img, cam)
    treeline(img, cam)
    hangar(img, cam, -125.0, 560.0, 40.0, 40.0, 13.0, scale)
    hangar(img, cam, -75.0, 520.0, 40.0, 40.0, 13.0, scale)
    windsock(img, cam, 34.0, 140.0, scale)
    light = Light((0.45, -0.5, 0.75), (0.90, 0.86, 0.78), (0.40, 0.45, 0.55), (0.28, 0.28, 0.22))
    plane = fighter()
    place = Placement((4.0, 34.0, 5.2), 232.0, bank_deg=22.0, pitch_deg=0.0)
    shadow = shadow_mask(img.size, plane, place, cam, light).filter(ImageFilter.GaussianBlur(2.5 * s * scale))
    dark = img.point(lambda v: int(v * 0.55))
    img.paste(dark, (0, 0), shadow.point(lambda v: int(v * 0.75)))
    paint_model(img, plane, place, cam, light)
    return img.reduce(s)


# ---------------------------------------------------------------- the biplane (picture and icon)

BLUE = (0.13, 0.25, 0.60)
YELLOW = (0.96, 0.74, 0.12)
RED = (0.78, 0.12, 0.10)
CREAM = (0.97, 0.96, 0.92)
WOOD = (0.50, 0.30, 0.14)
TYRE = (0.10, 0.10, 0.10)
STEEL = (0.55, 0.56, 0.58)
STRUT = (0.22, 0.22, 0.25)
ENGINE = (0.16, 0.15, 0.15)
COCKPIT = (0.08, 0.07, 0.07)

# Stations as for the fighter, aft of the engine face.
BI_W = [(0.45, 0.50), (1.0, 0.48), (2.5, 0.46), (4.0, 0.36), (5.5, 0.22), (6.8, 0.08), (7.3, 0.03)]
BI_TOP = [(0.45, 0.52), (1.0, 0.56), (2.5, 0.56), (4.0, 0.50), (5.5, 0.40), (6.8, 0.30), (7.3, 0.27)]
BI_BOT = [(0.45, -0.52), (1.0, -0.56), (2.5, -0.56), (4.0, -0.44), (5.5, -0.26), (6.8, -0.04), (7.3, 0.08)]


def bi_fuselage_paint(p, n):
    s = -p[0]
    if n[2] > 0.6:
        for centre, (rx, ry) in ((2.45, (0.34, 0.30)), (3.45, (0.34, 0.30))):
            if ((s - centre) / rx) ** 2 + (p[1] / ry) ** 2 < 1:
                return COCKPIT
    mid = (smooth(BI_TOP, s) + smooth(BI_BOT, s)) / 2
    if abs(n[1]) > 0.5 and 0.6 < s < 6.9 and abs(p[2] - mid - 0.08) < 0.075:
        return RED
    return BLUE


def bi_fuselage():
    def at(u, v):
        s = 0.45 + (7.3 - 0.45) * u
        w = smooth(BI_W, s)
        top, bot = smooth(BI_TOP, s), smooth(BI_BOT, s)
        mid, half = (top + bot) / 2, (top - bot) / 2
        t = 2 * math.pi * v
        return (-s, w * sgnpow(math.cos(t), 0.55), mid + half * sgnpow(math.sin(t), 0.55))

    def axis(p):
        s = -p[0]
        return (p[0], 0.0, (smooth(BI_TOP, s) + smooth(BI_BOT, s)) / 2)
    return grid(at, 40, 28, Material(bi_fuselage_paint, ks=0.25, shine=18), axis)


def bi_nose():
    """Engine cowling: a drum with a dark engine face and a small hub."""
    def drum(u, v):
        t = 2 * math.pi * v
        r = 0.56 - 0.06 * u ** 3
        return (-0.45 + 0.45 * u, r * math.cos(t), r * math.sin(t))

    def face(u, v):
        t = 2 * math.pi * v
        r = 0.50 * u
        return (0.0 - 0.12 * u, r * math.cos(t), r * math.sin(t))
    return (grid(drum, 4, 28, plain(BLUE, ks=0.3, shine=18), lambda p: (p[0], 0.0, 0.0))
            + grid(face, 3, 28, plain(ENGINE, ks=0.2), lambda p: (-1.0, 0.0, 0.0))
            + grid(lambda u, v: (0.18 * (1 - u), 0.14 * math.sin(math.pi * u / 2) * math.cos(2 * math.pi * v),
                                 0.14 * math.sin(math.pi * u / 2) * math.sin(2 * math.pi * v)),
                   4, 12, plain(STEEL, ks=0.5, shine=30), lambda p: (-0.1, 0.0, 0.0)))


def straight_wing(le, z0, span, chord, thick, dihedral, y_start, paint, nu=24, nv=10):
    """Rectangular wing with rounded tips."""
    faces = []
    for side in (-1, 1):
        for upper in (1, -1):
            def at(u, v, side=side, upper=upper):
                y = y_start + (span - y_start) * math.sin(math.pi / 2 * u)
                tip = max(0.0, (y - (span - 0.45)) / 0.45)
                c = chord * math.sqrt(max(0.0, 1 - tip ** 2))
                x0 = le - (chord - c) * 0.5
                xc = (1 - math.cos(math.pi * v)) / 2
                zc = z0 + y * math.tan(math.radians(dihedral))
                return (x0 - xc * c, side * y, zc + upper * airfoil(xc, thick) * c)

            def mean(p):
                return (p[0], p[1], z0 + abs(p[1]) * math.tan(math.radians(dihedral)))
            faces += grid(at, nu, nv, Material(paint, ks=0.2, shine=16), mean)
    return faces


def wing_yellow(p, n):
    return YELLOW


def bi_fin_paint(p, n):
    s, z = -p[0], p[2]
    if s > 6.85:
        return RED if int((z - 0.2) / 0.2) % 2 == 0 else CREAM
    return BLUE


def bi_fin():
    faces = []
    for side in (-1, 1):
        def at(u, v, side=side):
            h = 1.25 * math.sin(math.pi / 2 * u)
            c = 1.05 * math.cos(math.pi / 2 * u) ** 0.6 + 0.1
            te = -7.4
            xc = (1 - math.cos(math.pi * v)) / 2
            return (te + c * (1 - xc), side * airfoil(xc, 0.1) * c, 0.25 + h)
        faces += grid(at, 10, 8, Material(bi_fin_paint, ks=0.2, shine=16), lambda p: (p[0], 0.0, p[2]))
    return faces


def bi_propeller(angle_deg):
    a = math.radians(angle_deg)
    faces = []
    for blade in (0, math.pi):
        def at(u, v, blade=blade):
            r = 0.12 + 1.18 * u
            w = 0.26 * math.sin(math.pi * (0.15 + 0.85 * u)) ** 0.5
            d = (v - 0.5) * w
            t = a + blade
            twist = 0.5 - 0.3 * u
            return (0.12 + d * math.sin(twist), r * math.cos(t) - d * math.cos(twist) * math.sin(t),
                    r * math.sin(t) + d * math.cos(twist) * math.cos(t))
        faces += grid(at, 10, 2, plain(WOOD, ks=0.35, shine=25), two_sided=True)
    return faces


def biplane(prop_angle, detail=2):
    """The trainer biplane. Detail 2 is the picture; 1 (icon) drops parts that only clutter a few
    pixels; 0 (small icon) also drops struts and landing gear, which at 16 pixels are only noise."""
    faces = bi_fuselage() + bi_nose() + bi_fin() + bi_propeller(prop_angle)
    faces += straight_wing(-0.75, 1.55, 4.9, 1.55, 0.12, 0.0, 0.0, wing_yellow)
    faces += straight_wing(-1.25, -0.45, 4.7, 1.50, 0.12, 3.0, 0.42, wing_yellow)
    faces += straight_wing(-6.35, 0.22, 1.65, 0.9, 0.08, 0.0, 0.0, wing_yellow, nu=10, nv=6)
    if detail == 0:
        return faces
    for side in (-1, 1):
        y = side * 3.5
        zl = -0.45 + 3.5 * math.tan(math.radians(3.0))
        if detail == 1:
            faces += rod((-1.75, y, zl + 0.05), (-1.45, y, 1.5), 0.12, plain(STRUT))
        else:
            faces += rod((-1.55, y, zl + 0.05), (-1.05, y, 1.5), 0.07, plain(STRUT))
            faces += rod((-2.4, y, zl + 0.03), (-1.95, y, 1.5), 0.07, plain(STRUT))
            faces += rod((-0.95, side * 0.32, 0.5), (-1.05, side * 0.55, 1.5), 0.05, plain(STRUT))
            faces += rod((-1.9, side * 0.32, 0.5), (-1.85, side * 0.55, 1.5), 0.05, plain(STRUT))
        axle = (-0.95, side * 1.05, -1.55)
        faces += rod((-1.05, side * 0.3, -0.5), axle, 0.06, plain(STRUT))
        faces += rod((-1.9, side * 0.3, -0.5), axle, 0.05, plain(STRUT))
        faces += wheel((axle[0], axle[1] + side * 0.08, axle[2]), 0.42, 0.2, plain(TYRE, ks=0.2), plain(STEEL, ks=0.4))
    if detail == 2:
        faces += rod((-6.9, 0.0, 0.05), (-7.05, 0.0, -0.22), 0.04, plain(STRUT))
        faces += wheel((-7.05, 0.0, -0.25), 0.12, 0.08, plain(TYRE), plain(STEEL))
        # Pilot's leather helmet in the rear cockpit.
        faces += grid(lambda u, v: (-3.45 + 0.16 * math.sin(math.pi * u) * math.cos(2 * math.pi * v),
                                    0.16 * math.sin(math.pi * u) * math.sin(2 * math.pi * v),
                                    0.66 + 0.16 * math.cos(math.pi * u)),
                      6, 10, plain((0.36, 0.22, 0.12), ks=0.3), lambda p: (-3.45, 0.0, 0.66))
    return faces


def fitted_camera(faces, place, eye, target, size, margin):
    """Camera at eye looking at target, zoomed and centred so the model fills size less margin."""
    d = sub(target, eye)
    yaw = math.degrees(math.atan2(d[0], d[1]))
    pitch = math.degrees(math.atan2(d[2], math.hypot(d[0], d[1])))
    cam = Camera(eye, yaw, pitch, 1.0, (0.0, 0.0))
    pts = [cam.project(place.point(p)) for f in faces for p in f.pts]
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
    f = min((size[0] - 2 * margin) / (x1 - x0), (size[1] - 2 * margin) / (y1 - y0))
    return Camera(eye, yaw, pitch, f, (size[0] / 2 - f * (x0 + x1) / 2, size[1] / 2 - f * (y0 + y1) / 2))


def render_sprite(faces, size, scale, eye, margin, top):
    """Model on a transparent background: colour over black and its coverage, downsampled."""
    place = Placement((0.0, 0.0, 0.0), 0.0)
    big = (size[0] * scale, size[1] * scale)
    target = (0.0, -3.6, 0.3)
    cam = fitted_camera(faces, place, add(target, eye), target, big, margin * scale)
    light = Light((-0.55, 0.35, 0.75), (0.75, 0.72, 0.66), (0.48, 0.50, 0.56), (0.32, 0.30, 0.26))
    rgb = Image.new("RGB", big, (0, 0, 0))
    cover = Image.new("L", big, 0)
    paint_model(rgb, faces, place, cam, light, cover, top)
    return rgb.reduce(scale), cover.reduce(scale)


# ---------------------------------------------------------------- icon pixel art

# Sixteen icon colours. Black comes first: it is the outline and also the colour index that
# transparent pixels carry, because the screen is XORed with it and must stay unchanged.
ICON_BLACK = (0, 0, 0)
ICON_RAMPS = {  # base colour -> shadow, face, highlight
    BLUE: [(22, 38, 104), (44, 82, 176), (96, 138, 220)],
    YELLOW: [(188, 120, 12), (242, 182, 26), (252, 228, 112)],
    RED: [(150, 22, 14), (206, 34, 24), (206, 34, 24)],
    CREAM: [(196, 196, 188), (250, 250, 246), (250, 250, 246)],
    WOOD: [(100, 56, 20), (152, 92, 40), (152, 92, 40)],
    TYRE: [ICON_BLACK] * 3,
    STEEL: [(120, 120, 128), (192, 192, 198), (192, 192, 198)],
    STRUT: [(52, 52, 62)] * 3,
    ENGINE: [(52, 52, 62)] * 3,
    COCKPIT: [ICON_BLACK] * 3,
}
# Thin dark parts win a pixel they only partly cover, so struts and wheels stay unbroken.
ICON_PRIORITY = [(52, 52, 62), ICON_BLACK]


class ToonLight:
    """Three flat tones per colour instead of smooth shading: the look of hand-made icons."""

    def __init__(self, sun_dir):
        self.dir = unit(sun_dir)

    def shade(self, rgb, n, view, mat):
        i = max(0.0, dot(n, self.dir))
        tone = ICON_RAMPS[tuple(rgb)][0 if i < 0.25 else 1 if i < 0.75 else 2]
        return tuple(c / 255 for c in tone)


def pixel_art(faces, size, eye, scale=8):
    """Toon-shaded model reduced by majority vote per pixel, with a black outline; None = transparent."""
    place = Placement((0.0, 0.0, 0.0), 0.0)
    big = (size * scale, size * scale)
    target = (0.0, -3.6, 0.3)
    cam = fitted_camera(faces, place, add(target, eye), target, big, scale)
    rgb = Image.new("RGB", big, (0, 0, 0))
    cover = Image.new("L", big, 0)
    paint_model(rgb, faces, place, cam, ToonLight((-0.55, 0.35, 0.75)), cover)
    px, cv = rgb.load(), cover.load()
    art = [[None] * size for _ in range(size)]
    for by in range(size):
        for bx in range(size):
            counts = {}
            for y in range(by * scale, (by + 1) * scale):
                for x in range(bx * scale, (bx + 1) * scale):
                    if cv[x, y]:
                        counts[px[x, y]] = counts.get(px[x, y], 0) + 1
            if 2 * sum(counts.values()) < scale * scale:
                continue
            pick = [c for c in ICON_PRIORITY if 4 * counts.get(c, 0) >= scale * scale]
            art[by][bx] = pick[0] if pick else max(sorted(counts), key=lambda c: counts[c])
    edge = [(x, y) for y in range(size) for x in range(size) if art[y][x] is None and any(
        0 <= x + dx < size and 0 <= y + dy < size and art[y + dy][x + dx] is not None
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    for x, y in edge:
        art[y][x] = ICON_BLACK
    return art


# ---------------------------------------------------------------- the hand cursor

# The pointing hand (index finger raised) in units of a 32-pixel cursor, drawn at every size
# from these shapes: each finger a capsule (top centre, bottom centre, half width), the palm a
# polygon, then lines between the fingers. The outline is one pixel at any size.
HAND_FINGERS = [((7.0, 2.0), (7.0, 12.0), 2.0), ((10.0, 7.0), (10.0, 12.0), 2.0),
                ((13.0, 8.0), (13.0, 12.0), 2.0), ((15.5, 8.5), (15.5, 12.0), 1.5),
                ((1.8, 10.8), (5.5, 14.5), 1.8)]
HAND_PALM = [(5.0, 10.0), (17.0, 10.0), (17.0, 15.0), (16.0, 16.5), (15.0, 18.0), (15.0, 21.0), (4.0, 21.0),
             (4.0, 18.5), (2.5, 15.0), (5.0, 13.0)]
# Creases run down the right edge of the finger to their left, from where the next finger starts.
HAND_CREASES = [((9.0, 5.0), (9.0, 9.9)), ((12.0, 6.0), (12.0, 9.9)), ((15.0, 7.0), (15.0, 9.9))]
HAND_TIP = (6.5, 0.0)
CURSOR_SIZES = (32, 48, 64)


def hand_cursor(size):
    """Rows of 'X' (black), 'o' (white) and '.' (transparent), and the hot spot at the fingertip."""
    k, ss = size / 32.0, 8
    big = Image.new("L", (size * ss, size * ss), 0)
    d = ImageDraw.Draw(big)
    f = k * ss
    for (x0, y0), (x1, y1), r in HAND_FINGERS:
        steps = 24
        for t in range(steps + 1):
            cx, cy = x0 + (x1 - x0) * t / steps, y0 + (y1 - y0) * t / steps
            d.ellipse([(cx - r) * f, (cy - r) * f, (cx + r) * f, (cy + r) * f], fill=255)
    d.polygon([(x * f, y * f) for x, y in HAND_PALM], fill=255)
    cover = big.reduce(ss).load()
    inside = [[cover[x, y] >= 128 for x in range(size)] for y in range(size)]

    def edge(x, y):
        return any(not (0 <= x + dx < size and 0 <= y + dy < size and inside[y + dy][x + dx])
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    rows = [["X" if edge(x, y) else "o" for x in range(size)] if any(inside[y]) else ["."] * size
            for y in range(size)]
    for y in range(size):
        for x in range(size):
            if not inside[y][x]:
                rows[y][x] = "."
    for (x0, y0), (_, y1) in HAND_CREASES:
        x = int(x0 * k - 0.5)
        for y in range(int(y0 * k), int(y1 * k) + 1):
            if inside[y][x]:
                rows[y][x] = "X"
    tip_y = min(y for y in range(size) if any(inside[y]))
    tip_x = min((x for x in range(size) if inside[tip_y][x]), key=lambda x: abs(x + 0.5 - HAND_TIP[0] * k))
    return ["".join(r) for r in rows], (tip_x, tip_y)


# ---------------------------------------------------------------- file writers

def bitmap_info(width, height, bits, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_bytes, 0, 0, 0, 0)


def packed_rows(rows, bits):
    """Bottom-up rows of small integers, packed MSB first and padded to 32 bits, as DIBs store them."""
    out = b""
    for row in reversed(rows):
        acc, n = 0, 0
        data = bytearray()
        for v in row:
            acc = (acc << bits) | v
            n += bits
            if n == 8:
                data.append(acc)
                acc, n = 0, 0
        if n:
            data.append(acc << (8 - n))
        data += bytes(-len(data) % 4)
        out += bytes(data)
    return out


def icon_image(rgba):
    """One 32-bit icon image with alpha: header, BGRA rows, then the AND mask (1 where fully
    transparent), which systems without alpha use. 256 pixels go in as PNG, as Windows expects."""
    size = rgba.size[0]
    if size >= 256:
        out = io.BytesIO()
        rgba.save(out, "PNG", optimize=True)
        return out.getvalue()
    px = rgba.load()
    rows = [[px[x, y] for x in range(size)] for y in range(size)]
    xor = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
    mask = packed_rows([[1 if p[3] == 0 else 0 for p in row] for row in rows], 1)
    return bitmap_info(size, 2 * size, 32, len(xor) + len(mask)) + xor + mask


def write_ico(path, images):
    data = [icon_image(img) for img in images]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for img, image in zip(images, data):
        side = img.size[0] % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(data))


def write_cur(path, sizes):
    """Monochrome cursor images, one per size, each with its own hot spot."""
    images, spots = [], []
    for size in sizes:
        rows, hotspot = hand_cursor(size)
        xor = packed_rows([[1 if ch == "o" else 0 for ch in row] for row in rows], 1)
        mask = packed_rows([[1 if ch == "." else 0 for ch in row] for row in rows], 1)
        image = bitmap_info(size, 2 * size, 1, len(xor) + len(mask)) + struct.pack("<8B", 0, 0, 0, 0, 255, 255, 255, 0)
        images.append(image + xor + mask)
        spots.append(hotspot)
    head = struct.pack("<HHH", 0, 2, len(sizes))
    offset = len(head) + 16 * len(sizes)
    entries = b""
    for size, image, hotspot in zip(sizes, images, spots):
        # In a cursor file the planes and bit-count fields of the entry hold the hot spot.
        entries += struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(images))


def fitted_palette(img, count):
    """Best count colours for a picture. Pillow hands libimagequant the padding byte of RGB pixels
    as alpha, which after some operations is not 255, so the picture goes in as opaque RGBA."""
    fitted = img.convert("RGBA").quantize(count, method=Image.Quantize.LIBIMAGEQUANT).getpalette()[:3 * count]
    return [tuple(fitted[k:k + 3]) for k in range(0, len(fitted), 3)]


def palette_image(colours):
    pal = Image.new("P", (1, 1))
    pal.putpalette([v for c in colours for v in c] + [0] * (3 * (256 - len(colours))))
    return pal


def write_bmp8(path, indexed):
    """8-bit uncompressed BMP of a palette picture."""
    indexed.save(path, "BMP")


# ---------------------------------------------------------------- the resources

# Display scales in per cent; the files for 100 % carry no suffix.
SCALES = (100, 125, 150, 200, 250)
ICON_SIZES = (256, 64, 48, 40, 32, 24, 20, 16)


def art_name(stem, percent):
    return "%s.bmp" % stem if percent == 100 else "%s-%d.bmp" % (stem, percent)


def biplane_picture(percent):
    """Bitmap 131 and its scales: 64 x 48 at 100 %, on white, the see-through colour, which the
    plane itself never uses."""
    scale = percent / 100
    size = (round(64 * scale), round(48 * scale))
    rgb, cover = render_sprite(biplane(25.0, 2), size, 4, (-18.0, 17.0, 8.0), round(scale), 250)
    pic, inside = unpremultiply(rgb, cover, WHITE, 250)
    row = Image.new("RGB", (len(inside), 1))
    row.putdata([pic.getpixel(p) for p in inside])
    plane = fitted_palette(row, 255)
    plane += [(0, 0, 0)] * (255 - len(plane))
    # Index 255 is the background; plane pixels only ever get indices of plane colours.
    out = Image.new("P", pic.size, 255)
    out.putpalette([v for c in plane + [WHITE] for v in c])
    indices = row.quantize(palette=palette_image(plane), dither=Image.Dither.NONE).getdata()
    for p, k in zip(inside, indices):
        out.putpixel(p, k)
    return out


def banner_size(percent):
    """254 x 137 at 100 %, the box's size there. The dialog's box grows with its font, whose
    metrics do not follow the scale exactly, so the larger scales are drawn a little large
    (width rounded up, height as for 140) and the dialog crops them to the box."""
    if percent == 100:
        return BANNER_SIZE
    scale = percent / 100
    return (math.ceil(BANNER_SIZE[0] * scale), math.ceil(140 * scale))


def banner_picture(percent):
    """Bitmap 129 and its scales, with a palette fitted to each picture, mapped without dithering noise."""
    pic = banner(percent / 100, banner_size(percent))
    return pic.quantize(palette=palette_image(fitted_palette(pic, 256)), dither=Image.Dither.NONE)


def icon_art(size):
    """The biplane at one icon size, with alpha. Up to 32 pixels it is pixel art with a black
    outline; the small sizes look more from the front, where both wings read as two long bars.
    From 40 pixels it is the shaded model with soft edges."""
    if size <= 32:
        detail, eye = (0, (-14.0, 14.0, 6.0)) if size <= 20 else (1, (-22.0, 10.0, 6.0))
        art = pixel_art(biplane(25.0, detail), size, eye)
        img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        img.putdata([c + (255,) if c is not None else (0, 0, 0, 0) for row in art for c in row])
        return img
    rgb, cover = render_sprite(biplane(25.0, 1 if size < 64 else 2), (size, size), 8, (-22.0, 10.0, 6.0),
                               max(1, size // 32), 255)
    img = Image.new("RGBA", (size, size))
    src, a = rgb.load(), cover.load()
    img.putdata([tuple(min(255, round(c * 255 / a[x, y])) for c in src[x, y]) + (a[x, y],) if a[x, y] else
                 (0, 0, 0, 0) for y in range(size) for x in range(size)])
    return img


def main():
    for percent in SCALES:
        write_bmp8(os.path.join(HERE, art_name("biplane", percent)), biplane_picture(percent))
        write_bmp8(os.path.join(HERE, art_name("banner", percent)), banner_picture(percent))
    write_ico(os.path.join(HERE, "TavikLL.ico"), [icon_art(size) for size in ICON_SIZES])
    write_cur(os.path.join(HERE, "hand.cur"), CURSOR_SIZES)


if __name__ == "__main__":
    main()
