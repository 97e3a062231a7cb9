#!/usr/bin/env python3
"""Writes the outline set the shape compiler is measured on: letters and
digits of two fonts, icon silhouettes, and hard synthetic cases, each a
.wpoly outline in the 600 by 600 design space.

Glyphs and icons are rendered to bitmaps and traced with every vertex a
corner (`potrace -a 0`), so sharp corners stay sharp; a glyph or icon with
holes or several pieces gives the outer outline of its largest piece. The
centre written is the point deepest inside, to half a unit (the compiler
may choose its own). Outlines are scaled to fit 540 units, centred.

Needs the Debian packages imagemagick, potrace, librsvg2-bin,
fonts-dejavu-core, fonts-dejavu-extra and adwaita-icon-theme.
Run from this folder: python3 make_outline_set.py
"""
import heapq
import json
import math
import os
import struct
import subprocess
import tempfile

FONTS = {
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "serif": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
}
CHARACTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + \
             [chr(c) for c in range(ord("a"), ord("z") + 1)] + \
             [chr(c) for c in range(ord("0"), ord("9") + 1)]

ICONS = "/usr/share/icons/Adwaita"
# name: icon file (symbolic SVGs, and the alpha of full-colour PNGs)
ICON_FILES = {
    "aeroplane-mode": "scalable/status/airplane-mode-symbolic.svg",
    "avatar": "512x512/status/avatar-default.png",
    "bookmark": "scalable/places/user-bookmarks-symbolic.svg",
    "camera": "scalable/devices/camera-photo-symbolic.svg",
    "flask": "scalable/categories/applications-science-symbolic.svg",
    "gamepad": "512x512/devices/input-gaming.png",
    "screwdriver": "scalable/categories/preferences-system-symbolic.svg",
    "headphones": "scalable/devices/audio-headphones-symbolic.svg",
    "headphones-colour": "512x512/devices/audio-headphones.png",
    "headset": "scalable/devices/audio-headset-symbolic.svg",
    "home": "scalable/places/user-home-symbolic.svg",
    "location-pin": "scalable/actions/mark-location-symbolic.svg",
    "microphone": "512x512/devices/audio-microphone.png",
    "mouse": "512x512/devices/input-mouse.png",
    "music-note": "scalable/mimetypes/audio-x-generic-symbolic.svg",
    "paperclip": "scalable/status/mail-attachment-symbolic.svg",
    "phone-old": "scalable/devices/phone-old-symbolic.svg",
    "pin": "scalable/actions/view-pin-symbolic.svg",
    "printer": "512x512/devices/printer.png",
    "puzzle-piece": "scalable/mimetypes/application-x-addon-symbolic.svg",
    "server": "512x512/places/network-server.png",
    "speaker": "scalable/devices/audio-speakers-symbolic.svg",
    "star": "scalable/actions/star-new-symbolic.svg",
    "check-mark": "scalable/emblems/emblem-ok-symbolic.svg",
    "web-camera": "512x512/devices/camera-web.png",
    "heart-emblem": "scalable/emblems/emblem-favorite-symbolic.svg",
    "package": "scalable/mimetypes/package-x-generic-symbolic.svg",
    "trash": "scalable/places/user-trash-symbolic.svg",
}

# Signs of a font that are hard for the compiler: a heart whose dimple is
# a cusp, an anchor, an aeroplane, musical notes.
SIGNS = {"heart-sign": "\u2665", "anchor": "\u2693", "aeroplane": "\u2708",
         "note": "\u266a", "beamed-notes": "\u266b"}

RENDER = 1200  # pixels of the bitmap a glyph or an icon is traced from
FIT = 540.0    # design units the outline is scaled to fit


def write_wpoly(path, centre, points):
    header = struct.pack("<I8H3I", 0, 2026, 1, 0, 1, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    body = struct.pack("<ddI", centre[0], centre[1], len(points))
    for x, y in points:
        body += struct.pack("<dd", x, y)
    with open(path, "wb") as f:
        f.write(header + body)


def area(ring):
    return 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:] + ring[:1]))


def trace(bitmap):
    """Outer rings of every piece potrace finds in the bitmap (y down)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "trace.json")
        subprocess.run(["potrace", "-a", "0", "-b", "geojson", "-u", "1", bitmap, "-o", out], check=True)
        with open(out) as f:
            features = json.load(f)["features"]
    height = int(subprocess.run(["identify", "-format", "%h", bitmap], check=True, capture_output=True,
                                text=True).stdout)
    rings = []
    for feature in features:
        outer = feature["geometry"]["coordinates"][0]
        rings.append([(x, height - y) for x, y in outer[:-1]])
    return rings


def largest(rings):
    return max(rings, key=lambda r: abs(area(r)))


def fit(ring):
    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    scale = FIT / max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return [(300 + (x - cx) * scale, 300 + (y - cy) * scale) for x, y in ring]


def distance_to_ring(p, ring):
    best = math.inf
    for a, b in zip(ring, ring[1:] + ring[:1]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        len2 = dx * dx + dy * dy
        t = 0.0 if len2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2))
        best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
    return best


def inside(p, ring):
    result = False
    for a, b in zip(ring, ring[-1:] + ring[:-1]):
        if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
            result = not result
    return result


def deepest_point(ring):
    """The inside point farthest from the outline, to half a unit:
    cells are split while they may hold a deeper point than the best."""
    def signed(p):
        d = distance_to_ring(p, ring)
        return d if inside(p, ring) else -d

    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    size = max(max(xs) - min(xs), max(ys) - min(ys)) / 16
    cells = []
    y = min(ys)
    while y < max(ys):
        x = min(xs)
        while x < max(xs):
            c = (x + size / 2, y + size / 2)
            d = signed(c)
            heapq.heappush(cells, (-(d + size * 0.7072), d, c, size))
            x += size
        y += size
    best_d, best = -math.inf, None
    while cells:
        bound, d, c, s = heapq.heappop(cells)
        if d > best_d:
            best_d, best = d, c
        if -bound - best_d <= 0.5:
            continue
        for ox in (-0.25, 0.25):
            for oy in (-0.25, 0.25):
                q = (c[0] + ox * s, c[1] + oy * s)
                dq = signed(q)
                heapq.heappush(cells, (-(dq + s * 0.3536), dq, q, s / 2))
    return best


def save(path, ring):
    ring = fit(ring)
    if area(ring) > 0:  # the compiler takes either direction; keep one
        ring.reverse()
    write_wpoly(path, deepest_point(ring), ring)


def glyph_bitmap(font, text, bitmap):
    subprocess.run(["convert", "-background", "white", "-fill", "black", "-font", font, "-pointsize",
                    str(RENDER), "label:" + text, "-trim", "+repage", "-bordercolor", "white", "-border", "20",
                    "-threshold", "50%", bitmap], check=True)


def icon_bitmap(source, bitmap):
    with tempfile.TemporaryDirectory() as tmp:
        png = source
        if source.endswith(".svg"):
            png = os.path.join(tmp, "icon.png")
            subprocess.run(["rsvg-convert", "-w", str(RENDER), "-h", str(RENDER), source, "-o", png], check=True)
        subprocess.run(["convert", png, "-alpha", "extract", "-negate", "-threshold", "50%", "-bordercolor",
                        "white", "-border", "20", bitmap], check=True)


# Outlines drawn from formulas: a heart whose dimple is a true cusp, and
# discs with a narrow V notch cut toward the centre.
def cusp_heart():
    points = []
    for i in range(480):
        t = 2 * math.pi * i / 480
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((x, -y))
    return points


def notched_disc(opening_deg):
    radius, tip_from_centre = 250.0, 60.0
    half = math.radians(opening_deg) / 2
    tip = (0.0, -tip_from_centre)
    # The notch's sides meet the circle where the lines from the tip at
    # +-half around straight up reach radius.
    def side_hit(sign):
        dx, dy = sign * math.sin(half), -math.cos(half)
        b = tip[0] * dx + tip[1] * dy
        c = tip[0] ** 2 + tip[1] ** 2 - radius ** 2
        s = -b + math.sqrt(b * b - c)
        return (tip[0] + s * dx, tip[1] + s * dy)
    right, left = side_hit(1), side_hit(-1)
    a_right = math.atan2(right[1], right[0])
    a_left = math.atan2(left[1], left[0]) + 2 * math.pi
    points = [tip, right]
    steps = 240
    for k in range(1, steps):
        a = a_right + (a_left - a_right) * k / steps
        points.append((radius * math.cos(a), radius * math.sin(a)))
    points.append(left)
    return points


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        bitmap = os.path.join(tmp, "bitmap.pbm")
        for style, font in FONTS.items():
            os.makedirs(os.path.join(here, style), exist_ok=True)
            for ch in CHARACTERS:
                glyph_bitmap(font, ch, bitmap)
                name = ("upper-" if ch.isupper() else "lower-" if ch.islower() else "digit-") + ch.lower()
                save(os.path.join(here, style, name + ".wpoly"), largest(trace(bitmap)))
        os.makedirs(os.path.join(here, "icons"), exist_ok=True)
        for name, source in ICON_FILES.items():
            icon_bitmap(os.path.join(ICONS, source), bitmap)
            save(os.path.join(here, "icons", name + ".wpoly"), largest(trace(bitmap)))
        os.makedirs(os.path.join(here, "synthetic"), exist_ok=True)
        for name, text in SIGNS.items():
            glyph_bitmap(FONTS["sans"].replace("-Bold", ""), text, bitmap)
            save(os.path.join(here, "synthetic", name + ".wpoly"), largest(trace(bitmap)))
        save(os.path.join(here, "synthetic", "cusp-heart.wpoly"), cusp_heart())
        for opening in (20, 30):
            save(os.path.join(here, "synthetic", f"notch-{opening}deg.wpoly"), notched_disc(opening))


if __name__ == "__main__":
    main()
