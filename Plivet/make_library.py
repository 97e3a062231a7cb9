#!/usr/bin/env python3
"""Makes the shipped shape library through the real pipeline.

Every shape is drawn as a 600 by 600 BMP drawing, as a person would draw
it: a closed curve in pen strokes 3 to 5 pixels wide, black or dark grey
with anti-aliased edges, on white, and a small pure red dot at the centre.
Each drawing is traced and compiled with `plivet trace --seed 1 --wshp` in a
folder of its own, so a shape the compiler refuses is reported with its
reason and the run goes on; the .wshp files made are copied into this folder
by theme. Running it again gives the same files. A shape named in KEPT
keeps the file the library has (the reason is printed).

usage: make_library.py PLIVET [--work DIR] [--only NAME ...] [--out DIR] [--keep-wpoly DIR]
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


# ------------------------------------------------ shapes made of parts
#
# Outlines that are not star-shaped about their centre (fingers, teeth,
# branches, legs) are easiest to describe as a union of simple parts: each
# part is a signed distance (negative inside), parts are joined with a
# rounded seam, and the outline is the zero contour of the whole.

def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_capsule(x, y, ax, ay, bx, by, r):
    """Distance to the segment a-b, less r: a stroke with round ends."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - r


def d_box(x, y, cx, cy, hx, hy, r=0.0):
    """Box of half sizes hx, hy about (cx, cy), corners rounded by r."""
    qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def d_ellipse(x, y, cx, cy, rx, ry, turn=0.0):
    """Close to a distance near the rim, which is all a contour needs."""
    c, s = math.cos(turn), math.sin(turn)
    u, v = (x - cx) * c - (y - cy) * s, (x - cx) * s + (y - cy) * c
    return (math.hypot(u / rx, v / ry) - 1) * min(rx, ry)


def d_arc(x, y, cx, cy, radius, a0, a1, r):
    """Stroke of half-width r along the arc of `radius` from angle a0
    counter-clockwise (on screen) to a1, round ends."""
    a = math.atan2(-(y - cy), x - cx)
    if (a - a0) % (2 * math.pi) <= (a1 - a0) % (2 * math.pi):
        return abs(math.hypot(x - cx, y - cy) - radius) - r
    ends = [(cx + radius * math.cos(e), cy - radius * math.sin(e)) for e in (a0, a1)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r


def d_polygon(x, y, corners):
    """Signed distance to a simple polygon."""
    best, inside = float("inf"), False
    n = len(corners)
    for i in range(n):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        if (ay <= y) != (by <= y) and x < ax + (y - ay) * dx / dy:
            inside = not inside
    return -best if inside else best


def joined(k, *distances):
    """Union of parts with the seams rounded over about k pixels."""
    d = distances[0]
    for e in distances[1:]:
        h = max(k - abs(d - e), 0.0) / k
        d = min(d, e) - h * h * k / 4
    return d


def zero_contour(field, step=2.0):
    """The longest closed curve where field(x, y) = 0 over the design
    space, by marching squares on a grid `step` pixels apart."""
    n = int(SIZE / step) + 1
    grid = []
    for j in range(n):
        row = []
        for i in range(n):
            v = field(i * step, j * step)
            row.append(v if v != 0 else 1e-9)   # no crossing exactly on a grid node
        grid.append(row)
    if min(grid[0] + grid[-1] + [row[0] for row in grid] + [row[-1] for row in grid]) < 0:
        raise ValueError("the shape reaches the edge of the drawing")

    def crossing(key):
        i, j, vertical = key
        a = grid[j][i]
        b = grid[j + 1][i] if vertical else grid[j][i + 1]
        t = a / (a - b)
        return ((i + (0 if vertical else t)) * step, (j + (t if vertical else 0)) * step)

    links = {}

    def link(p, q):
        links.setdefault(p, []).append(q)
        links.setdefault(q, []).append(p)
    for j in range(n - 1):
        for i in range(n - 1):
            tl, tr, br, bl = grid[j][i] < 0, grid[j][i + 1] < 0, grid[j + 1][i + 1] < 0, grid[j + 1][i] < 0
            top, right, bottom, left = (i, j, False), (i + 1, j, True), (i, j + 1, False), (i, j, True)
            cut = [e for e, on in ((top, tl != tr), (right, tr != br), (bottom, br != bl), (left, bl != tl)) if on]
            if len(cut) == 2:
                link(cut[0], cut[1])
            elif len(cut) == 4:
                middle = (grid[j][i] + grid[j][i + 1] + grid[j + 1][i + 1] + grid[j + 1][i]) < 0
                if middle == tl:    # the inside corners tl and br are joined through the middle
                    link(top, right)
                    link(bottom, left)
                else:
                    link(left, top)
                    link(right, bottom)
    loops, seen = [], set()
    for start in links:
        if start in seen:
            continue
        loop, previous, here = [], None, start
        while here not in seen:
            seen.add(here)
            loop.append(crossing(here))
            a, b = links[here]
            previous, here = here, (b if a == previous else a)
        loops.append(loop)
    return max(loops, key=len)


def hand():
    def f(x, y):
        palm = d_box(x, y, 300, 395, 105, 100, 45)
        fingers = [d_capsule(x, y, 235, 320, 180, 125, 28), d_capsule(x, y, 290, 310, 290, 88, 29),
                   d_capsule(x, y, 345, 315, 398, 115, 28), d_capsule(x, y, 390, 335, 472, 195, 25),
                   d_capsule(x, y, 222, 430, 108, 318, 32)]
        return joined(32, palm, *fingers)
    return zero_contour(f), (300, 410)


def key():
    def f(x, y):
        # Every seam well rounded: the bit's teeth soften into a notched block.
        return joined(50, d_circle(x, y, 150, 300, 95), d_box(x, y, 395, 300, 155, 28, 10),
                      d_box(x, y, 460, 348, 24, 38, 12), d_box(x, y, 526, 356, 22, 48, 12))
    return zero_contour(f), (150, 300)


def horseshoe():
    def f(x, y):
        shoe = d_arc(x, y, 300, 285, 175, math.radians(-48), math.radians(228), 55)
        heels = [d_box(x, y, 300 + s * 175 * math.cos(math.radians(48)), 285 + 175 * math.sin(math.radians(48)) + 30,
                       60, 22, 10) for s in (-1, 1)]
        return joined(16, shoe, *heels)
    return zero_contour(f), (300, 110)


def flared_vase():
    # The lip overhangs the neck: seen from the centre dot its underside is hidden.
    def f(x, y):
        return joined(45, d_ellipse(x, y, 300, 420, 165, 145), d_box(x, y, 300, 205, 52, 90),
                      d_box(x, y, 300, 112, 105, 27, 24))
    return zero_contour(f), (300, 420)


def tree():
    def f(x, y):
        return joined(44, d_capsule(x, y, 300, 540, 300, 330, 36), d_box(x, y, 300, 552, 64, 16, 10),
                      d_capsule(x, y, 300, 380, 170, 220, 25), d_capsule(x, y, 215, 275, 115, 262, 18),
                      d_capsule(x, y, 300, 345, 445, 200, 25), d_capsule(x, y, 395, 250, 490, 275, 18),
                      d_capsule(x, y, 300, 340, 300, 82, 26), d_capsule(x, y, 300, 175, 220, 108, 18),
                      d_capsule(x, y, 300, 215, 382, 138, 18))
    return zero_contour(f), (300, 460)


def running_dog():
    def f(x, y):
        return joined(28, d_ellipse(x, y, 290, 310, 140, 66, math.radians(8)),
                      d_capsule(x, y, 395, 285, 445, 225, 44), d_circle(x, y, 455, 200, 52),
                      d_capsule(x, y, 470, 205, 545, 225, 26), d_capsule(x, y, 430, 170, 405, 250, 20),
                      d_capsule(x, y, 390, 325, 485, 400, 22), d_capsule(x, y, 360, 335, 400, 450, 22),
                      d_capsule(x, y, 215, 320, 105, 395, 23), d_capsule(x, y, 240, 335, 200, 455, 22),
                      d_capsule(x, y, 165, 285, 72, 200, 16))
    return zero_contour(f), (290, 310)


def note():
    def flag(x, y):
        # A tapering hook down the right of the stem: short strokes along a curve.
        d, points = float("inf"), [(318 + 120 * math.sin(t * 1.5), 110 + 190 * t) for t in (k / 12 for k in range(13))]
        for k in range(12):
            (ax, ay), (bx, by) = points[k], points[k + 1]
            d = min(d, d_capsule(x, y, ax, ay, bx, by, 22 - 8 * k / 12))
        return d

    def f(x, y):
        return joined(30, d_ellipse(x, y, 235, 470, 84, 58, math.radians(25)), d_box(x, y, 303, 280, 17, 180, 6),
                      flag(x, y), d_capsule(x, y, 322, 135, 350, 170, 22))
    return zero_contour(f), (235, 470)


def letter_s():
    def f(x, y):
        return joined(6, d_arc(x, y, 300, 200, 100, math.radians(25), math.radians(270), 38),
                      d_arc(x, y, 300, 400, 100, math.radians(-155), math.radians(90), 38))
    return zero_contour(f), (300, 300)


def letter_g():
    def f(x, y):
        return joined(20, d_arc(x, y, 300, 300, 175, math.radians(42), math.radians(358), 45),
                      d_box(x, y, 418, 318, 64, 32, 16), d_box(x, y, 455, 378, 30, 66, 16))
    return zero_contour(f), (125, 300)


def dumbbell():
    def f(x, y):
        return joined(20, d_box(x, y, 125, 300, 62, 135, 30), d_box(x, y, 475, 300, 62, 135, 30),
                      d_box(x, y, 300, 300, 130, 30, 6))
    return zero_contour(f), (300, 300)


def boot():
    def f(x, y):
        corners = [(210, 60), (340, 60), (345, 330), (372, 372), (478, 398), (525, 440), (528, 515),
                   (200, 515), (205, 390)]
        return d_polygon(x, y, corners) - 10
    return zero_contour(f), (275, 300)


def mushroom():
    # The cap overhangs the stem; the dot sits in the stem just under the cap.
    def f(x, y):
        cap = -joined(16, -d_ellipse(x, y, 300, 265, 235, 185), 265 - y)   # rim rounded
        return joined(18, cap, d_box(x, y, 300, 410, 64, 150, 30))
    return zero_contour(f), (300, 345)


def cactus():
    def f(x, y):
        return joined(28, d_capsule(x, y, 300, 520, 300, 110, 58), d_capsule(x, y, 300, 390, 172, 390, 38),
                      d_capsule(x, y, 172, 390, 172, 225, 38), d_capsule(x, y, 300, 325, 430, 325, 36),
                      d_capsule(x, y, 430, 325, 430, 175, 36), d_box(x, y, 300, 548, 90, 16, 8))
    return zero_contour(f), (300, 460)


def plus():
    def f(x, y):
        return joined(40, d_capsule(x, y, 90, 300, 510, 300, 75), d_capsule(x, y, 300, 90, 300, 510, 75))
    return zero_contour(f), (300, 300)


def shield():
    def w(y):
        if y < 320:
            return 225 - 24 * max(0.0, 1 - (y - 58.5) / 24) ** 2   # rounded top corners
        return 225 * math.sqrt(max(0.0, 1 - ((y - 320) / 250) ** 2))
    pts = profile(58.5, 569.5, lambda y: max(w(y), 4.0))
    # The top edge, left to right, with a shallow dip in the middle.
    w0 = w(58.5)
    top = [(300 - w0 + 2 * w0 * k / 40, 58.5 + 18 * math.sin(math.pi * k / 40)) for k in range(1, 40)]
    return pts + top, (300, 290)


def house():
    c = [(95, 560), (95, 285), (300, 70), (505, 285), (505, 560)]
    return rounded_polygon(c, 16, 16), (300, 380)


def crown():
    c = [(105, 520), (92, 165), (195, 250), (300, 110), (405, 250), (508, 165), (495, 520)]
    return rounded_polygon(c, 14, 16), (300, 420)


def sun():
    def r(a):
        return 180 + 90 * sum(bump(a, k * math.pi / 4, 0.28) for k in range(8))
    return polar((300, 300), r), (300, 300)


def lemon():
    def r(a):
        return ellipse_radius(a, 225, 165) + 45 * bump(a, 0, 0.3) + 45 * bump(a, math.pi, 0.3)
    return polar((300, 300), r), (300, 300)


def gem():
    c = [(170, 150), (430, 150), (545, 275), (300, 555), (55, 275)]
    return rounded_polygon(c, 12, 16), (300, 290)


def triangle():
    return rounded_polygon([(300, 55), (558, 525), (42, 525)], 22), (300, 365)


def octagon():
    c = [(300 + 268 * math.cos(math.pi / 8 + math.pi / 4 * i), 300 - 268 * math.sin(math.pi / 8 + math.pi / 4 * i))
         for i in range(8)]
    return rounded_polygon(c, 18), (300, 300)


def tag():
    return rounded_polygon([(55, 165), (415, 165), (548, 300), (415, 435), (55, 435)], 24), (280, 300)


def kite():
    return rounded_polygon([(300, 40), (500, 230), (300, 565), (100, 230)], 20), (300, 260)


def bean():
    def r(a):
        return ellipse_radius(a, 240, 160) - 38 * bump(a, math.pi / 2, 1.3)
    return polar((300, 320), r), (300, 320)


def ghost():
    # Dome, straight sides, and a hem of three scallops.
    right = [(490, 250 + 255 * k / 40) for k in range(40)]
    hem = [(490 - 380 * t, 505 + 40 * math.sin(3 * math.pi * t) ** 2) for t in (k / 180 for k in range(180))]
    left = [(110, 505 - 255 * k / 40) for k in range(40)]
    dome = [(300 + 190 * math.cos(a), 250 - 190 * math.sin(a)) for a in (math.pi * (1 - k / 180) for k in range(180))]
    return right + hem + left + dome, (300, 330)


# ------------------------------------- more shapes that are not star-shaped
#
# Bent, hooked and lobed outlines: seen from the centre dot some part of the
# outline hides behind another, so the compiler maps them through the disc.

def d_path(x, y, points, half_width):
    """A stroke along the polyline `points`, round ends, whose half-width is
    half_width(u) at the fraction u of the way along."""
    d, n = float("inf"), len(points) - 1
    for k in range(n):
        (ax, ay), (bx, by) = points[k], points[k + 1]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        r = half_width((k + t) / n)   # the width changes smoothly along the way
        d = min(d, math.hypot(x - ax - t * dx, y - ay - t * dy) - r)
    return d


def bezier(p0, c, p1, count=16):
    """Points of the quadratic Bezier curve from p0 to p1 pulled toward c."""
    return [((1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * c[0] + t * t * p1[0],
             (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * c[1] + t * t * p1[1])
            for t in (k / count for k in range(count + 1))]


def arc_points(cx, cy, radius, a0, a1, count=24):
    """Points along the arc from angle a0 to a1 (degrees, counter-clockwise on screen)."""
    return [(cx + radius * math.cos(math.radians(a0 + (a1 - a0) * k / count)),
             cy - radius * math.sin(math.radians(a0 + (a1 - a0) * k / count))) for k in range(count + 1)]


def banana():
    # Fat in the middle, narrowing to both ends, a short stem at the upper right.
    curve = arc_points(300, 100, 260, 200, 335, 90)

    def f(x, y):
        return joined(12, d_path(x, y, curve, lambda u: 23 + 36 * math.sin(math.pi * u) ** 0.8),
                      d_capsule(x, y, curve[-1][0], curve[-1][1], curve[-1][0] + 28, curve[-1][1] - 42, 17))
    return zero_contour(f), (300, 355)


def boomerang():
    arm_l = bezier((300, 165), (185, 215), (80, 440))
    arm_r = bezier((300, 165), (415, 215), (520, 440))

    def f(x, y):
        return joined(20, d_path(x, y, arm_l, lambda u: 52 - 14 * u), d_path(x, y, arm_r, lambda u: 52 - 14 * u))
    return zero_contour(f), (300, 185)


def letter_c():
    def f(x, y):
        return d_arc(x, y, 315, 300, 180, math.radians(50), math.radians(310), 56)
    return zero_contour(f), (135, 300)


def magnet():
    def f(x, y):
        bend = d_arc(x, y, 300, 300, 165, math.radians(180), math.radians(360), 62)
        legs = [d_box(x, y, 300 + s * 165, 205, 62, 95, 8) for s in (-1, 1)]
        return joined(8, bend, *legs)
    return zero_contour(f), (300, 465)


def rainbow():
    def f(x, y):
        band = abs(math.hypot(x - 300, y - 440) - 200) - 75
        return -joined(10, -band, 445 - y)   # flat feet, their corners rounded
    return zero_contour(f), (300, 240)


def bone():
    def f(x, y):
        knobs = [d_circle(x, y, 300 + sx * 185, 300 + sy * 52, 62) for sx in (-1, 1) for sy in (-1, 1)]
        return joined(24, d_capsule(x, y, 150, 300, 450, 300, 44), *knobs)
    return zero_contour(f), (300, 300)


def snake():
    body = [(90 + 400 * t, 320 + 95 * math.sin(2.2 * math.pi * t + 0.5)) for t in (k / 40 for k in range(41))]

    def f(x, y):
        head = d_ellipse(x, y, body[-1][0] + 18, body[-1][1] - 4, 62, 46, math.radians(-20))
        return joined(20, d_path(x, y, body, lambda u: 20 + 24 * u), head)
    return zero_contour(f), body[20]


def mitten():
    def f(x, y):
        return joined(34, d_box(x, y, 320, 300, 118, 175, 95), d_capsule(x, y, 230, 360, 115, 250, 45),
                      d_box(x, y, 320, 520, 130, 40, 14))
    return zero_contour(f), (330, 330)


def duck():
    def f(x, y):
        return joined(50, d_ellipse(x, y, 285, 400, 205, 115), d_circle(x, y, 385, 210, 82),
                      d_capsule(x, y, 455, 222, 530, 240, 24), d_capsule(x, y, 110, 380, 75, 300, 32))
    return zero_contour(f), (275, 410)


def whale():
    tail = bezier((200, 340), (115, 350), (100, 225), 10)

    def f(x, y):
        fluke = d_ellipse(x, y, 98, 182, 100, 34, math.radians(-20))
        return joined(26, d_ellipse(x, y, 345, 330, 205, 125), d_path(x, y, tail, lambda u: 50 - 22 * u), fluke)
    return zero_contour(f), (300, 300)


def candy_cane():
    def f(x, y):
        hook = d_arc(x, y, 250, 195, 110, math.radians(0), math.radians(180), 46)
        return joined(14, hook, d_capsule(x, y, 360, 195, 360, 545, 46), d_capsule(x, y, 140, 195, 140, 250, 46))
    return zero_contour(f), (360, 280)


def question_mark():
    def f(x, y):
        hook = d_arc(x, y, 300, 205, 125, math.radians(-90), math.radians(160), 44)
        return joined(16, hook, d_capsule(x, y, 300, 330, 300, 460, 44))
    return zero_contour(f), (300, 360)


def peanut():
    def f(x, y):
        return joined(60, d_ellipse(x, y, 300, 180, 135, 120), d_ellipse(x, y, 300, 420, 145, 130))
    return zero_contour(f), (300, 430)


def croissant():
    curve = arc_points(300, 460, 215, 200, -20, 110)

    def f(x, y):
        return d_path(x, y, curve, lambda u: 30 + 62 * math.sin(math.pi * u) ** 0.8)
    return zero_contour(f), (300, 250)


def snail():
    def f(x, y):
        return joined(50, d_circle(x, y, 340, 270, 150), d_capsule(x, y, 95, 450, 520, 450, 45),
                      d_capsule(x, y, 110, 450, 105, 330, 40))
    return zero_contour(f), (340, 290)


def sock():
    def f(x, y):
        return joined(40, d_box(x, y, 250, 230, 95, 180, 40), d_capsule(x, y, 245, 430, 470, 445, 82))
    return zero_contour(f), (250, 300)


# Shapes whose file in the library stays as it is, with the reason: the
# current compiler's file is worse on a count that matters. Their drawings
# are still traced and compiled (make_docs.py and the spread scripts measure
# the outline).
KEPT = {}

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
    ("objects", "gem", gem),
    ("objects", "house", house),
    ("objects", "crown", crown),
    ("objects", "key", key),
    ("objects", "horseshoe", horseshoe),
    ("objects", "flared-vase", flared_vase),
    ("objects", "dumbbell", dumbbell),
    ("objects", "boot", boot),
    ("nature", "sun", sun),
    ("nature", "lemon", lemon),
    ("nature", "tree", tree),
    ("nature", "mushroom", mushroom),
    ("nature", "cactus", cactus),
    ("animals", "running-dog", running_dog),
    ("symbols", "plus", plus),
    ("symbols", "shield", shield),
    ("symbols", "hand", hand),
    ("symbols", "note", note),
    ("symbols", "letter-s", letter_s),
    ("symbols", "letter-g", letter_g),
    ("basic", "triangle", triangle),
    ("basic", "octagon", octagon),
    ("objects", "tag", tag),
    ("objects", "kite", kite),
    ("nature", "bean", bean),
    ("symbols", "ghost", ghost),
    ("nature", "banana", banana),
    ("objects", "boomerang", boomerang),
    ("symbols", "letter-c", letter_c),
    ("objects", "magnet", magnet),
    ("nature", "rainbow", rainbow),
    ("objects", "bone", bone),
    ("animals", "snake", snake),
    ("objects", "mitten", mitten),
    ("animals", "duck", duck),
    ("animals", "whale", whale),
    ("objects", "candy-cane", candy_cane),
    ("symbols", "question-mark", question_mark),
    ("nature", "peanut", peanut),
    ("objects", "croissant", croissant),
    ("animals", "snail", snail),
    ("objects", "sock", sock),
]


# ----------------------------------------------------------------- drawing

def resampled(points, spacing=1.5):
    """The closed curve with points at most `spacing` apart."""
    out = []
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        pieces = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / spacing))
        out += [(x0 + (x1 - x0) * k / pieces, y0 + (y1 - y0) * k / pieces) for k in range(pieces)]
    return out


def stroke_cover(points, width):
    """Ink cover (0 to 1) of every pixel for a pen stroke along the closed
    curve, `width` pixels wide on average, pressing a little harder and
    softer along the way as a hand does (never under 3 or over 5 pixels);
    edge pixels are partly covered, which gives the grey anti-aliased rim."""
    cover = [0.0] * (SIZE * SIZE)
    curve = resampled(points)
    n = len(curve)
    travelled = 0.0
    for i in range(n):
        (x0, y0), (x1, y1) = curve[i], curve[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        half = min(5.0, max(3.0, width + 0.45 * math.sin(travelled / 70))) / 2
        travelled += length
        reach = half + 1
        for row in range(max(0, int(min(y0, y1) - reach)), min(SIZE, int(max(y0, y1) + reach) + 1)):
            py = row + 0.5
            for col in range(max(0, int(min(x0, x1) - reach)), min(SIZE, int(max(x0, x1) + reach) + 1)):
                px = col + 0.5
                t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / length ** 2))
                c = half + 0.5 - math.hypot(px - x0 - t * (x1 - x0), py - y0 - t * (y1 - y0))
                if c > cover[row * SIZE + col]:
                    cover[row * SIZE + col] = min(1.0, c)
    return cover


def drawing_pixels(points, centre, width, ink):
    """Rows top-down of (b, g, r): the curve in pen strokes of grey level
    `ink` on white, and a pure red dot of 5 pixels across at the centre."""
    cover = stroke_cover(points, width)
    cx, cy = int(round(centre[0])), int(round(centre[1]))
    rows = []
    for row in range(SIZE):
        line = bytearray()
        for col in range(SIZE):
            dx, dy = abs(col - cx), abs(row - cy)
            if dx <= 2 and dy <= 2 and dx + dy < 4:
                line += b"\x00\x00\xff"
            else:
                v = int(round(255 - cover[row * SIZE + col] * (255 - ink)))
                line += bytes((v, v, v))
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


def read_wpoly(path):
    """Centre and vertices of a traced .wpoly outline."""
    with open(path, "rb") as f:
        data = f.read()
    cx, cy, count = struct.unpack_from("<ddI", data, 32)
    return (cx, cy), [struct.unpack_from("<dd", data, 52 + 16 * i) for i in range(count)]


def star_shaped(points, centre):
    """True when the curve turns strictly one way about the centre, so
    every straight spoke from the centre stays inside."""
    cx, cy = centre
    sign = 0
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
        c = (x0 - cx) * (y1 - cy) - (y0 - cy) * (x1 - cx)
        s = (c > 0) - (c < 0)
        if s == 0 and (x0, y0) == (x1, y1):
            continue   # a point repeated
        if s == 0 or (sign and s != sign):
            return False
        sign = s
    return True


def pen(index):
    """Stroke width and grey level of the drawing of shape number `index`:
    some drawn with a finer pen, some in dark grey."""
    return 3.3 + 0.35 * (index % 5), (0, 40, 70)[index % 3]


# -------------------------------------------------------------------- main

def drawing_folder(work, theme, name):
    """Each drawing is traced in a folder of its own, so one that is refused
    does not stop the others and every drawing is traced with seed 1."""
    return os.path.join(work, theme, name)


def outline_path(work, theme, name):
    return os.path.join(drawing_folder(work, theme, name), name + ".wpoly")


def make_shape(plivet, work, index, theme, name, make):
    """Draws, traces and compiles one shape. Returns (kind, status, detail):
    kind "star" or "not star" (about its centre), status "made", "refused" or "not traced"."""
    points, centre = make()
    folder = drawing_folder(work, theme, name)
    if os.path.isdir(folder):
        shutil.rmtree(folder)   # only this shape's: --only keeps the other outlines for make_docs.py
    os.makedirs(folder)
    width, ink = pen(index)
    write_bmp(os.path.join(folder, name + ".bmp"), drawing_pixels(points, centre, width, ink))
    run = subprocess.run([plivet, "trace", folder, "--seed", "1", "--wshp"], capture_output=True, text=True)
    wpoly = outline_path(work, theme, name)
    if not os.path.exists(wpoly):
        return "?", "not traced", (run.stderr or run.stdout).strip()
    traced_centre, traced = read_wpoly(wpoly)
    kind = "star" if star_shaped(traced, traced_centre) else "not star"
    if run.returncode != 0 or not os.path.exists(os.path.join(folder, name + ".wshp")):
        # The trace message names the drawing in two languages; the reason follows it.
        message = (run.stderr or run.stdout).strip()
        return kind, "refused", message.split("cannot be made into a shape: ")[-1]
    return kind, "made", run.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("plivet", help="the built plivet program")
    parser.add_argument("--work", default=None, help="folder for the drawings and outlines")
    parser.add_argument("--only", nargs="*", help="make only these shapes")
    parser.add_argument("--out", default=HERE, help="library folder to fill (default: beside this script)")
    parser.add_argument("--keep-wpoly", metavar="DIR",
                        help="also copy every traced outline to DIR/THEME/NAME.wpoly")
    args = parser.parse_args()

    work = os.path.abspath(args.work or os.path.join(HERE, "..", "build", "shape-drawings"))
    counts = {}
    for index, (theme, name, make) in enumerate(SHAPES):
        if args.only and name not in args.only:
            continue
        kind, status, detail = make_shape(args.plivet, work, index, theme, name, make)
        if status == "made" and name in KEPT and os.path.exists(os.path.join(args.out, theme, name + ".wshp")):
            status, detail = "kept", "the earlier file stays: " + KEPT[name]
        counts[status] = counts.get(status, 0) + 1
        wpoly = outline_path(work, theme, name)
        if args.keep_wpoly and os.path.exists(wpoly):
            os.makedirs(os.path.join(args.keep_wpoly, theme), exist_ok=True)
            shutil.copyfile(wpoly, os.path.join(args.keep_wpoly, theme, name + ".wpoly"))
        if status == "made":
            os.makedirs(os.path.join(args.out, theme), exist_ok=True)
            shutil.copyfile(os.path.join(drawing_folder(work, theme, name), name + ".wshp"),
                            os.path.join(args.out, theme, name + ".wshp"))
        reason = "" if status == "made" else ": " + detail.replace("\n", " ")
        print(f"{theme}/{name}: {kind}, {status}{reason}", flush=True)
    print(", ".join(f"{counts[s]} {s}" for s in ("made", "kept", "refused", "not traced") if s in counts)
          + f"; shapes made are in {args.out}")
    return 1 if "not traced" in counts else 0


if __name__ == "__main__":
    sys.exit(main())
