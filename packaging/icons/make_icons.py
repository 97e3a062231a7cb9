#!/usr/bin/env python3
"""Draws the icon sizes that desktops ask for and the programs' own resources
lack: the studio's icon (plivet-shape) at 48 and 128 pixels and as SVG, and
Tracewright's at 64 pixels and as SVG. The pictures are the ones the
programs' resource scripts draw, so every size shows the same icon.

Only the Python standard library is used. The output is deterministic; the
generated files are committed so the build never needs to run this.

    python3 packaging/icons/make_icons.py [output folder]
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def load(name, relative):
    found = importlib.util.spec_from_file_location(name, os.path.join(ROOT, relative))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


studio = load("studio_resources", "shape/resources/make_resources.py")
tracer = load("tracewright_icon", "tracewright/resources/make_icon.py")

# The studio's icon is drawn on a 64-pixel grid; other sizes scale it.
GRID = 64
TOP, BOTTOM = (255, 138, 76), (196, 40, 110)
SUN = (26, 26, 5.5)
HILLS = [(10, 50), (24, 34), (34, 44), (42, 36), (56, 50), (32, 62)]


def draw_studio_icon(size):
    k = size / GRID
    c = studio.Canvas(size, size)

    def rounded(x, y):
        r = 12.0 * k
        lo, hi = 2 * k + r, size - 2 * k - r
        qx = min(max(x, lo), hi)
        qy = min(max(y, lo), hi)
        return (x - qx) ** 2 + (y - qy) ** 2 <= r * r

    for y in range(size):
        row_colour = studio.mix(TOP, BOTTOM, y / (size - 1)) + (255,)
        c.fill_shape(rounded, row_colour, (0, y, size, y + 1))
    outline = studio.heart(32 * k, 34 * k, 40 * k)
    hills = [(x * k, y * k) for x, y in HILLS]
    c.fill_polygon(outline, (255, 255, 255, 235))
    c.fill_circle(SUN[0] * k, SUN[1] * k, SUN[2] * k, (255, 196, 64, 255))
    c.fill_shape(lambda x, y: studio.point_in_polygon(outline, x, y) and studio.point_in_polygon(hills, x, y),
                 (120, 170, 80, 255), (0, 0, size, size))
    return c


def path_of(points):
    return "M" + " L".join("%.2f,%.2f" % p for p in points) + " Z"


def studio_svg():
    outline = studio.heart(32, 34, 40)
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="rgb%s"/>
      <stop offset="1" stop-color="rgb%s"/>
    </linearGradient>
    <clipPath id="heart"><path d="%s"/></clipPath>
  </defs>
  <rect x="2" y="2" width="60" height="60" rx="12" fill="url(#sky)"/>
  <path d="%s" fill="#ffffff" fill-opacity="0.92"/>
  <circle cx="%g" cy="%g" r="%g" fill="rgb(255,196,64)"/>
  <path d="%s" fill="rgb(120,170,80)" clip-path="url(#heart)"/>
</svg>
""" % (str(TOP), str(BOTTOM), path_of(outline), path_of(outline), SUN[0], SUN[1], SUN[2], path_of(HILLS))


def tracewright_svg():
    # The same proportions as the pixel icon at 128, on a unit sheet scaled to 128.
    s = 128.0
    margin = 8.0
    curve = [(x * s, y * s) for x, y in tracer.outline_points(120)]
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <rect x="%g" y="%g" width="%g" height="%g" rx="24" fill="#000000" fill-opacity="0.27"/>
  <rect x="%g" y="%g" width="%g" height="%g" rx="24" fill="rgb(120,128,140)"/>
  <rect x="%g" y="%g" width="%g" height="%g" rx="20" fill="#ffffff"/>
  <path d="%s" fill="none" stroke="rgb(34,34,40)" stroke-width="9.1" stroke-linejoin="round"/>
  <circle cx="64" cy="66.56" r="12.8" fill="rgb(255,0,0)"/>
</svg>
""" % (margin + 1, margin + 1, s - 2 * margin, s - 2 * margin,
       margin, margin, s - 2 * margin, s - 2 * margin,
       margin + 4, margin + 4, s - 2 * margin - 8, s - 2 * margin - 8,
       path_of(curve))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    files = {
        "plivet-shape-48.png": studio.png_bytes(draw_studio_icon(48)),
        "plivet-shape-128.png": studio.png_bytes(draw_studio_icon(128)),
        "plivet-shape.svg": studio_svg().encode(),
        "tracewright-64.png": tracer.png_bytes(tracer.draw(64)),
        "tracewright.svg": tracewright_svg().encode(),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
