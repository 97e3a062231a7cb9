#!/usr/bin/env python3
"""Draws the Tracewright program icon (resource 128) at 16, 32, 48 and 128
pixels: a white drawing sheet with a dark closed outline and a pure red
centre dot, the kind of drawing the tool reads.

Only the Python standard library is used (zlib and struct write the PNG
files), so the script runs on a fresh Debian. The output is deterministic;
the generated files are committed so the build never needs to run this.

    python3 tracewright/resources/make_icon.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 128)

SHEET = (255, 255, 255, 255)
SHEET_EDGE = (120, 128, 140, 255)
SHADOW = (0, 0, 0, 70)
CURVE = (34, 34, 40, 255)
DOT = (255, 0, 0, 255)


def blend(pixel, colour, coverage):
    """Paints colour over pixel (both r, g, b, a) with its alpha times coverage."""
    r, g, b, a = colour
    k = coverage * a / 255.0
    if k <= 0.0:
        return pixel
    base_a = pixel[3] / 255.0
    out_a = k + base_a * (1.0 - k)
    out = [int(round((c * k + p * base_a * (1.0 - k)) / out_a)) for c, p in zip((r, g, b), pixel[:3])]
    return out + [int(round(out_a * 255.0))]


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def outline_points(count=360):
    """A three-lobed leaf around the middle of a unit sheet (0..1)."""
    points = []
    for i in range(count):
        t = 2.0 * math.pi * i / count
        r = 0.27 * (1.0 + 0.22 * math.cos(3.0 * t + 0.5))
        points.append((0.5 + r * math.cos(t), 0.52 + r * math.sin(t)))
    return points


def distance_to_polyline(points, x, y):
    best = float("inf")
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0.0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        best = min(best, px * px + py * py)
    return math.sqrt(best)


def draw(size):
    """RGBA rows, top row first."""
    samples = 4
    offsets = [(i + 0.5) / samples for i in range(samples)]
    unit = 1.0 / size
    margin = max(1.0, size / 16.0) * unit
    sheet = rounded_rect(margin, margin, 1.0 - margin, 1.0 - margin, 3.0 * margin)
    shadow = rounded_rect(margin + unit, margin + unit, 1.0 - margin + unit, 1.0 - margin + unit, 3.0 * margin)
    edge_width = max(1.0, size / 32.0) * unit
    inner = rounded_rect(margin + edge_width, margin + edge_width, 1.0 - margin - edge_width,
                         1.0 - margin - edge_width, 3.0 * margin - edge_width)
    curve = outline_points()
    stroke = max(1.2, size / 14.0) * unit / 2.0
    dot_radius = max(1.5, size / 10.0) * unit

    centre = (0.5, 0.52)
    radii = [math.hypot(px - centre[0], py - centre[1]) for px, py in curve]
    near_lo, near_hi = min(radii) - stroke, max(radii) + stroke

    def on_curve(x, y):
        # Outside the ring that holds the whole curve no segment can be near.
        if not near_lo <= math.hypot(x - centre[0], y - centre[1]) <= near_hi:
            return False
        return distance_to_polyline(curve, x, y) <= stroke

    layers = [
        (lambda x, y: shadow(x, y) and not sheet(x, y), SHADOW),
        (sheet, SHEET_EDGE),
        (inner, SHEET),
        (on_curve, CURVE),
        (lambda x, y: (x - 0.5) ** 2 + (y - 0.52) ** 2 <= dot_radius * dot_radius, DOT),
    ]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            pixel = [0, 0, 0, 0]
            for inside, colour in layers:
                hits = sum(1 for oy in offsets for ox in offsets
                           if inside((px + ox) * unit, (py + oy) * unit))
                pixel = blend(pixel, colour, hits / float(samples * samples))
            row.append(pixel)
        rows.append(row)
    return rows


def png_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        path = os.path.join(folder, "icon128_%d.png" % size)
        with open(path, "wb") as out:
            out.write(png_bytes(draw(size)))
        print(path)


if __name__ == "__main__":
    main()
