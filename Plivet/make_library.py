#!/usr/bin/env python3
"""Makes the shipped shape library through the real pipeline.

Every shape is drawn as a 600 by 600 BMP drawing (a thin black closed curve
on white and a 5 by 5 pure red centre dot), the drawings are traced and
compiled with `plivet trace --seed 1 --wshp`, and the .wshp files are copied
into this folder by theme. Running it again gives the same files.

usage: make_library.py PLIVET [--work DIR] [--only NAME ...]
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys

SIZE = 600
HERE = os.path.dirname(os.path.abspath(__file__))


# ----------------------------------------------------------------- geometry

def polar(centre, radius_at, count=1440):
    """Closed curve r(angle) about centre; angles counter-clockwise on screen."""
    cx, cy = centre
    points = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius_at(a)
        points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return points


def angle_gap(a, b):
    """Smallest signed difference a - b of two angles."""
    return (a - b + math.pi) % (2 * math.pi) - math.pi


def bump(a, at, width):
    """Smooth bump of height 1 at angle `at`, zero beyond `width`."""
    d = abs(angle_gap(a, at)) / width
    return math.cos(d * math.pi / 2) ** 2 if d < 1 else 0.0


def ellipse_radius(a, rx, ry):
    return rx * ry / math.hypot(ry * math.cos(a), rx * math.sin(a))


def rounded_polygon(corners, radius, per_corner=24):
    """Convex or star polygon with every corner rounded by an arc."""
    n = len(corners)
    points = []
    for i in range(n):
        p = corners[i]
        prev, nxt = corners[i - 1], corners[(i + 1) % n]
        u = unit((prev[0] - p[0], prev[1] - p[1]))
        v = unit((nxt[0] - p[0], nxt[1] - p[1]))
        half = math.acos(max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1]))) / 2
        back = radius / math.tan(half)
        a = (p[0] + u[0] * back, p[1] + u[1] * back)
        b = (p[0] + v[0] * back, p[1] + v[1] * back)
        # Quadratic Bezier through the corner: close to an arc, stays inside.
        for k in range(per_corner + 1):
            t = k / per_corner
            points.append(((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * p[0] + t * t * b[0],
                           (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * p[1] + t * t * b[1]))
    return points


def unit(v):
    n = math.hypot(v[0], v[1])
    return (v[0] / n, v[1] / n)


def profile(top, bottom, half_width, axis=300.0, count=600):
    """Upright shape symmetric about x = axis with half-width w(y)."""
    right = [(axis + half_width(top + (bottom - top) * i / count), top + (bottom - top) * i / count)
             for i in range(count + 1)]
    left = [(2 * axis - x, y) for (x, y) in reversed(right)]
    return right + left


def disc_half(y, cy, r):
    d = r * r - (y - cy) ** 2
    return math.sqrt(d) if d > 0 else 0.0


def star_points(centre, outer, inner, tips, turn=math.pi / 2):
    cx, cy = centre
    pts = []
    for i in range(2 * tips):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / tips
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


# ------------------------------------------------------------------ shapes

def circle():
    return polar((300, 300), lambda a: 255), (300, 300)


def ellipse():
    return polar((300, 300), lambda a: ellipse_radius(a, 270, 175)), (300, 300)


def egg():
    pts = []
    for i in range(1440):
        t = 2 * math.pi * i / 1440
        y = -250 * math.sin(t)                      # up on screen for t < pi
        x = 185 * math.cos(t) * (1 + 0.16 * math.sin(-t))
        pts.append((300 + x, 305 + y))
    return pts, (300, 330)


def rounded_square():
    c = [(70, 70), (530, 70), (530, 530), (70, 530)]
    return rounded_polygon(c, 80), (300, 300)


def hexagon():
    c = [(300 + 265 * math.cos(math.pi / 3 * i), 300 - 265 * math.sin(math.pi / 3 * i)) for i in range(6)]
    return rounded_polygon(c, 14), (300, 300)


def star():
    return rounded_polygon(star_points((300, 320), 275, 118, 5), 10, 16), (300, 320)


def heart():
    pts = []
    for i in range(1440):
        t = 2 * math.pi * i / 1440
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((300 + 16.5 * x, 285 - 16.5 * y))
    return pts, (300, 290)


def drop():
    pts = []
    for i in range(1440):
        t = 2 * math.pi * i / 1440
        along = math.cos(t)                          # 1 at the tip (top)
        across = math.sin(t) * math.sin(t / 2) ** 1.6
        pts.append((300 + 230 * across, 310 - 270 * along))
    return pts, (300, 400)


def leaf():
    # A pointed oval leaf lying on the diagonal, tips softened.
    pts = []
    length, width = 265, 125
    for i in range(1440):
        t = 2 * math.pi * i / 1440
        s = math.cos(t)
        w = width * math.sin(t) * abs(math.sin(t)) ** 0.8
        x, y = length * s, w
        a = math.radians(40)
        pts.append((300 + x * math.cos(a) - y * math.sin(a), 300 - x * math.sin(a) - y * math.cos(a)))
    return pts, (300, 300)


def maple_leaf():
    # Tips and notches about the centre (angle in degrees, radius), stem at the bottom.
    lobes = [(90, 275), (108, 150), (125, 215), (140, 170), (158, 265), (178, 150), (200, 185),
            (215, 95), (246, 60), (262, 210), (278, 210), (294, 60), (325, 95), (340, 185),
            (2, 150), (22, 265), (40, 170), (55, 215), (72, 150)]
    c = [(300 + r * math.cos(math.radians(d)), 300 - r * math.sin(math.radians(d))) for d, r in lobes]
    return rounded_polygon(c, 8, 12), (300, 300)


def flower():
    return polar((300, 300), lambda a: 185 + 85 * math.cos(5 * (a - math.pi / 2))), (300, 300)


def clover():
    def r(a):
        leaves = sum(bump(a, math.pi / 4 + k * math.pi / 2, 1.0) for k in range(4))
        return 120 + 150 * leaves ** 0.8
    return polar((300, 300), r), (300, 300)


def cloud():
    circles = [(300 + 120 * math.cos(math.radians(d)), 290 - 95 * math.sin(math.radians(d)), rr)
               for d, rr in [(0, 150), (50, 140), (105, 150), (155, 140), (195, 140), (250, 130), (290, 130), (330, 140)]]

    def r(a):
        dx, dy = math.cos(a), -math.sin(a)
        best = 0.0
        for (x, y, rr) in circles:
            # Far crossing of the ray from (300, 290) with the circle (it contains the centre).
            ox, oy = 300 - x, 290 - y
            b = ox * dx + oy * dy
            c = ox * ox + oy * oy - rr * rr
            best = max(best, -b + math.sqrt(b * b - c))
        if dy > 0:  # flat bottom
            best = min(best, 150 / dy)
        return min(best, 280)
    return polar((300, 290), r), (300, 290)


def apple():
    def r(a):
        base = 225 + 12 * math.sin(a) ** 2
        dimple = 45 * bump(a, math.pi / 2, 0.45) + 22 * bump(a, -math.pi / 2, 0.4)
        leaf = 75 * bump(a, math.radians(68), 0.16)
        return base - dimple + leaf
    return polar((300, 320), r), (300, 320)


def pear():
    def w(y):
        bottom = disc_half(y, 395, 175)
        top = disc_half(y, 205, 105)
        neck = 112 if 215 < y < 380 else 0
        return max(bottom, top, neck * (1 - ((y - 300) / 300) ** 2) if neck else 0, 0.0)
    return profile(100.5, 569.5, lambda y: max(w(y), 3.0)), (300, 390)


def butterfly():
    def r(a):
        upper = bump(a, math.radians(38), 0.9) + bump(a, math.radians(142), 0.9)
        lower = bump(a, math.radians(-48), 0.6) + bump(a, math.radians(-132), 0.6)
        return 55 + 215 * upper + 155 * lower
    return polar((300, 300), r), (300, 300)


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def fish():
    def r(a):
        body = ellipse_radius(a, 205, 125)
        d = abs(angle_gap(a, math.pi))  # the tail on the left, a shallow fork at its end
        fin = 300 - 55 * math.cos(min(1.0, d / 0.45) * math.pi / 2) ** 0.8
        return body + max(0.0, fin - body) * (1 - smoothstep(0.3, 0.62, d))
    return polar((330, 300), r), (330, 300)


def bird():
    def r(a):
        body = ellipse_radius(a, 165, 115)
        head = 70 * bump(a, math.radians(32), 0.5)
        beak = 70 * bump(a, math.radians(20), 0.12)
        wing = 140 * bump(a, math.radians(115), 0.55)
        tail = 110 * bump(a, math.radians(195), 0.32)
        return body + head + beak + wing + tail
    return polar((290, 330), r), (290, 330)


def cat_face():
    def r(a):
        face = ellipse_radius(a, 220, 190)
        ears = sum(130 * bump(a, math.radians(d), 0.32) ** 0.7 for d in (55, 125))
        return face + ears
    return polar((300, 340), r), (300, 340)


def bell():
    def w(y):
        if y < 130:
            return 35 * math.sqrt(max(0.0, 1 - ((y - 130) / 30) ** 2))   # handle knob
        if y < 300:
            return 80 + 60 * math.sqrt(max(0.0, 1 - ((300 - y) / 170) ** 2))
        if y < 460:
            return 140 + 90 * ((y - 300) / 160) ** 1.6
        return 230 * math.sqrt(max(0.0, 1 - ((y - 460) / 40) ** 2)) if y > 470 else 230
    return profile(100.5, 499.5, lambda y: max(w(y), 3.0)), (300, 360)


def smooth_max(a, b, k):
    """max(a, b) with the corner rounded over about k."""
    return 0.5 * (a + b + math.sqrt((a - b) ** 2 + k * k))


def vase():
    # A round body and a long narrow neck opening slightly to the mouth. The
    # neck opens more slowly than the view from the centre dot widens, so the
    # dot sees the whole outline: a flared lip would hide its underside.
    def w(y):
        neck = 34 + 0.04 * (285 - y)
        return smooth_max(neck, disc_half(y, 420, 150), 20)
    return profile(70.5, 569.5, lambda y: max(w(y), 3.0)), (300, 430)


def bottle():
    def w(y):
        if y < 120:
            return 42
        if y < 230:
            return 42 + 3 * math.sin((y - 120) / 110 * math.pi)
        if y < 330:
            return 42 + 98 * (0.5 - 0.5 * math.cos((y - 230) / 100 * math.pi))
        return 140 if y < 540 else 140 - 60 * ((y - 540) / 30) ** 2
    return profile(50.5, 570, lambda y: max(w(y), 3.0)), (300, 420)


def crescent_moon():
    # Outer disc minus a larger disc shifted up and right, placed so that the
    # centre dot sees the whole outline (straight spokes, no mapped levels);
    # tips rounded.
    oc, orr = (300, 300), 255
    ic, irr = (300 + 240 * math.cos(math.radians(40)), 300 - 240 * math.sin(math.radians(40))), 260
    pts = []
    count = 1440
    for i in range(count):
        a = 2 * math.pi * i / count
        p = (oc[0] + orr * math.cos(a), oc[1] - orr * math.sin(a))
        if math.hypot(p[0] - ic[0], p[1] - ic[1]) >= irr:
            pts.append((a, p))
    # Outer arc runs counter-clockwise; find where it leaves the inner disc.
    angles = [a for a, _ in pts]
    gaps = [(angles[(k + 1) % len(angles)] - angles[k]) % (2 * math.pi) for k in range(len(angles))]
    cut = max(range(len(gaps)), key=lambda k: gaps[k])
    ordered = [p for _, p in pts[cut + 1:] + pts[:cut + 1]]
    first, last = ordered[0], ordered[-1]
    b0 = math.atan2(-(last[1] - ic[1]), last[0] - ic[0])
    b1 = math.atan2(-(first[1] - ic[1]), first[0] - ic[0])
    span = (b1 - b0) % (2 * math.pi)  # counter-clockwise from last to first: the inner arc goes the other way
    # The inner arc runs clockwise back from the last outer point to the first.
    inner = [(ic[0] + irr * math.cos(b0 - ((2 * math.pi - span) * k / 600)),
              ic[1] - irr * math.sin(b0 - ((2 * math.pi - span) * k / 600))) for k in range(1, 600)]
    pts = ordered + inner
    return round_corner(round_corner(pts, first, 40), last, 40), (150, 450)


def round_corner(points, corner, reach):
    """Replaces the vertex `corner` by a curve from `reach` before it to
    `reach` after it (arc length), the corner being its control point."""
    n = len(points)
    index = points.index(corner)

    def walk(step):
        k, travelled = index, 0.0
        while travelled < reach:
            nxt = (k + step) % n
            travelled += math.dist(points[k], points[nxt])
            k = nxt
        return k
    before, after = walk(-1), walk(1)
    a, p, b = points[before], points[index], points[after]
    curve = [((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * p[0] + t * t * b[0],
              (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * p[1] + t * t * b[1])
             for t in (k / 24 for k in range(1, 24))]
    out, k = [], after
    while k != before:
        out.append(points[k])
        k = (k + 1) % n
    out.append(points[before])
    return out + curve


def speech_bubble():
    body = rounded_polygon([(60, 80), (540, 80), (540, 400), (60, 400)], 90, 30)
    # A tail leaving the flat bottom edge (run right to left) toward the lower left.
    pts = []
    for i, (x, y) in enumerate(body):
        pts.append((x, y))
        nxt = body[(i + 1) % len(body)]
        if y == 400 and nxt[1] == 400 and x > 260 > nxt[0]:
            pts += [(260, 400), (120, 545), (180, 400)]
    return pts, (300, 270)


SHAPES = [
    ("basic", "circle", circle),
    ("basic", "ellipse", ellipse),
    ("basic", "egg", egg),
    ("basic", "rounded-square", rounded_square),
    ("basic", "hexagon", hexagon),
    ("basic", "star", star),
    ("basic", "heart", heart),
    ("basic", "drop", drop),
    ("basic", "speech-bubble", speech_bubble),
    ("nature", "leaf", leaf),
    ("nature", "maple-leaf", maple_leaf),
    ("nature", "flower", flower),
    ("nature", "clover", clover),
    ("nature", "cloud", cloud),
    ("nature", "apple", apple),
    ("nature", "pear", pear),
    ("nature", "crescent-moon", crescent_moon),
    ("animals", "butterfly", butterfly),
    ("animals", "fish", fish),
    ("animals", "bird", bird),
    ("animals", "cat-face", cat_face),
    ("objects", "bell", bell),
    ("objects", "vase", vase),
    ("objects", "bottle", bottle),
]


# ----------------------------------------------------------------- drawing

def fill_mask(points):
    """Pixels whose centres lie inside the closed polygon (even-odd rule)."""
    mask = [bytearray(SIZE) for _ in range(SIZE)]
    n = len(points)
    for row in range(SIZE):
        y = row + 0.5
        xs = []
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 <= y) != (y1 <= y):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            first = max(0, math.ceil(xs[k] - 0.5))
            last = min(SIZE - 1, math.floor(xs[k + 1] - 0.5))
            for col in range(first, last + 1):
                mask[row][col] = 1
    return mask


def drawing_pixels(points, centre):
    """Rows top-down of (b, g, r): the filled shape's rim in black, the dot in red."""
    mask = fill_mask(points)
    ink = [bytearray(SIZE) for _ in range(SIZE)]
    for row in range(SIZE):
        for col in range(SIZE):
            if not mask[row][col]:
                continue
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                r, c = row + dr, col + dc
                if r < 0 or r >= SIZE or c < 0 or c >= SIZE or not mask[r][c]:
                    ink[row][col] = 1
                    break
    cx, cy = int(round(centre[0])), int(round(centre[1]))
    rows = []
    for row in range(SIZE):
        line = bytearray()
        for col in range(SIZE):
            if abs(col - cx) <= 2 and abs(row - cy) <= 2:
                line += b"\x00\x00\xff"
            elif ink[row][col]:
                line += b"\x00\x00\x00"
            else:
                line += b"\xff\xff\xff"
        rows.append(bytes(line))
    return rows


def write_bmp(path, rows):
    row_bytes = SIZE * 3
    image = b"".join(reversed(rows))  # BMP rows are stored bottom-up
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    assert row_bytes % 4 == 0
    with open(path, "wb") as f:
        f.write(header + info + image)


def star_shaped(points, centre):
    """True when the curve turns strictly one way about the centre."""
    cx, cy = centre
    sign = 0
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
        c = (x0 - cx) * (y1 - cy) - (y0 - cy) * (x1 - cx)
        s = (c > 0) - (c < 0)
        if s == 0 or (sign and s != sign):
            return False
        sign = s
    return True


# -------------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("plivet", help="the built plivet program")
    parser.add_argument("--work", default=None, help="folder for the drawings and outlines")
    parser.add_argument("--only", nargs="*", help="make only these shapes")
    parser.add_argument("--out", default=HERE, help="library folder to fill (default: beside this script)")
    args = parser.parse_args()

    work = os.path.abspath(args.work or os.path.join(HERE, "..", "build", "shape-drawings"))
    if os.path.isdir(work):
        shutil.rmtree(work)
    chosen = [s for s in SHAPES if not args.only or s[1] in args.only]
    for theme, name, make in chosen:
        points, centre = make()
        if not star_shaped(points, centre):
            print(f"{name}: not star-shaped about its centre (the compiler maps it)")
        os.makedirs(os.path.join(work, theme), exist_ok=True)
        write_bmp(os.path.join(work, theme, name + ".bmp"), drawing_pixels(points, centre))

    run = subprocess.run([args.plivet, "trace", work, "--seed", "1", "--wshp"], capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        return run.returncode

    for theme, name, _ in chosen:
        target = os.path.join(args.out, theme)
        os.makedirs(target, exist_ok=True)
        shutil.copyfile(os.path.join(work, theme, name + ".wshp"), os.path.join(target, name + ".wshp"))
    print(f"{len(chosen)} shapes in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
