#!/usr/bin/env python3
"""Draws the studio's pictures: the window icon (128), the button bitmaps
(135, 136, 137, 142, 149) and the built-in picture (146, 807 x 556 with alpha).

Only the Python standard library is used (zlib and struct write the PNG
files), so the script runs on a fresh Debian. The output is deterministic;
the generated files are committed so the build never needs to run this.

    python3 shape/resources/make_resources.py [output folder]
"""

import math
import os
import struct
import sys
import zlib


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA pixels, row 0 at the top, colours as (r, g, b, a) tuples."""

    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(colour) for _ in range(width * height)]

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def blend(self, x, y, colour, coverage=1.0):
        """Paints colour over the pixel with its alpha times coverage."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = colour
        k = coverage * a / 255.0
        if k <= 0.0:
            return
        p = self.pixels[y * self.width + x]
        out_a = k + p[3] / 255.0 * (1.0 - k)
        if out_a <= 0.0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = int(round((c * k + p[i] * (p[3] / 255.0) * (1.0 - k)) / out_a))
        p[3] = int(round(out_a * 255.0))

    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour)

    def fill_shape(self, inside, colour, box=None, samples=4):
        """Fills every pixel by the share of its sample points inside."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        step = 1.0 / samples
        offsets = [(i + 0.5) * step for i in range(samples)]
        total = samples * samples
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / total)

    def fill_polygon(self, points, colour, samples=4):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (int(min(xs)), int(min(ys)), int(max(xs)) + 2, int(max(ys)) + 2)
        self.fill_shape(lambda x, y: point_in_polygon(points, x, y), colour, box, samples)

    def fill_circle(self, cx, cy, radius, colour, samples=4):
        box = (int(cx - radius) - 1, int(cy - radius) - 1, int(cx + radius) + 2, int(cy + radius) + 2)
        r2 = radius * radius
        self.fill_shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2, colour, box, samples)

    def stroke_polygon(self, points, width, colour, closed=True):
        segments = list(zip(points, points[1:] + points[:1] if closed else points[1:]))
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        half = width / 2.0
        box = (int(min(xs) - half) - 1, int(min(ys) - half) - 1,
               int(max(xs) + half) + 2, int(max(ys) + half) + 2)

        def near(x, y):
            return any(distance_to_segment(x, y, a, b) <= half for a, b in segments)

        self.fill_shape(near, colour, box)


def point_in_polygon(points, x, y):
    inside = False
    n = len(points)
    j = n - 1
    for i in range(n):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def distance_to_segment(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    px, py = ax + t * dx, ay + t * dy
    return math.hypot(x - px, y - py)


def heart(cx, cy, size, count=120):
    """Outline points of a heart of about `size` pixels, point up at the bottom."""
    points = []
    for i in range(count):
        t = 2.0 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((cx + x * size / 34.0, cy - y * size / 34.0))
    return points


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


# ---------------------------------------------------------------- writers

def png_bytes(canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    stride = canvas.width * 4
    previous = bytes(stride)
    for y in range(canvas.height):
        row = bytes(v for x in range(canvas.width) for v in canvas.get(x, y))
        # Filter 1 (Sub) or 2 (Up), whichever leaves the smaller residue.
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF for i in range(stride))
        up = bytes((row[i] - previous[i]) & 0xFF for i in range(stride))

        def cost(data):
            return sum(v if v < 128 else 256 - v for v in data)

        if cost(sub) <= cost(up):
            raw += b"\x01" + sub
        else:
            raw += b"\x02" + up
        previous = row
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def bmp24_bytes(canvas, face=(240, 240, 240)):
    """A bottom-up 24-bit BMP; alpha is flattened onto the button face."""
    pad = (4 - (canvas.width * 3) % 4) % 4
    image_size = (canvas.width * 3 + pad) * canvas.height
    header = struct.pack("<2sIHHI", b"BM", 54 + image_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    rows = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        for x in range(canvas.width):
            r, g, b, a = canvas.get(x, y)
            k = a / 255.0
            rows += bytes(int(round(c * k + f * (1.0 - k))) for c, f in ((b, face[2]), (g, face[1]), (r, face[0])))
        rows += bytes(pad)
    return header + info + bytes(rows)


# ---------------------------------------------------------------- pictures

def draw_icon():
    size = 64
    c = Canvas(size, size)
    top, bottom = (255, 138, 76), (196, 40, 110)

    def rounded(x, y):
        r = 12.0
        qx = min(max(x, 2 + r), size - 2 - r)
        qy = min(max(y, 2 + r), size - 2 - r)
        return (x - qx) ** 2 + (y - qy) ** 2 <= r * r

    for y in range(size):
        row_colour = mix(top, bottom, y / (size - 1)) + (255,)
        c.fill_shape(rounded, row_colour, (0, y, size, y + 1))
    outline = heart(32, 34, 40)
    c.fill_polygon(outline, (255, 255, 255, 235))
    c.fill_circle(26, 26, 5.5, (255, 196, 64, 255))
    hills = [(10, 50), (24, 34), (34, 44), (42, 36), (56, 50), (32, 62)]
    c.fill_shape(lambda x, y: point_in_polygon(outline, x, y) and point_in_polygon(hills, x, y),
                 (120, 170, 80, 255), (0, 0, size, size))
    return c


def draw_down_button():
    c = Canvas(20, 50)
    c.stroke_polygon(heart(10, 14, 15, 60), 1.6, (40, 90, 200, 255))
    c.fill_polygon([(4, 33), (16, 33), (10, 43)], (60, 60, 60, 255))
    return c


def draw_open_button():
    c = Canvas(32, 25)
    c.fill_polygon([(3, 5), (12, 5), (14, 8), (28, 8), (28, 21), (3, 21)], (214, 160, 40, 255))
    c.fill_polygon([(7, 11), (31, 11), (27, 22), (3, 22)], (250, 200, 80, 255))
    c.fill_circle(13, 16, 2.2, (255, 255, 255, 255))
    return c


def draw_save_button():
    c = Canvas(32, 25)
    c.fill_rect(7, 2, 25, 23, (40, 80, 160, 255))
    c.fill_rect(10, 2, 22, 9, (220, 225, 235, 255))
    c.fill_rect(18, 3, 21, 8, (40, 80, 160, 255))
    c.fill_rect(10, 13, 22, 22, (250, 250, 250, 255))
    c.fill_rect(12, 16, 20, 17, (150, 150, 150, 255))
    c.fill_rect(12, 19, 20, 20, (150, 150, 150, 255))
    return c


def draw_docs_button():
    c = Canvas(32, 25)
    c.fill_polygon([(13, 2), (19, 2), (19, 10), (24, 10), (16, 18), (8, 10), (13, 10)], (40, 150, 70, 255))
    c.fill_polygon([(5, 16), (8, 16), (8, 20), (24, 20), (24, 16), (27, 16), (27, 23), (5, 23)], (90, 90, 90, 255))
    return c


def draw_video_button():
    c = Canvas(32, 25)
    c.fill_rect(4, 4, 28, 21, (50, 50, 50, 255))
    for x in range(6, 27, 5):
        c.fill_rect(x, 5, x + 2, 7, (230, 230, 230, 255))
        c.fill_rect(x, 18, x + 2, 20, (230, 230, 230, 255))
    c.fill_polygon([(13, 9), (13, 16), (20, 12.5)], (240, 80, 60, 255))
    return c


def draw_builtin_picture():
    """A landscape in a soft-edged frame: sky, sun, hills, lake and a heart."""
    width, height = 807, 556
    c = Canvas(width, height)
    horizon = 360
    sky_top, sky_low = (38, 74, 150), (250, 190, 150)
    water_top, water_low = (120, 120, 170), (30, 50, 100)
    sun = (560.0, 250.0)

    def hill(x, base, amplitude, wavelength, phase):
        return base - amplitude * (0.6 * math.sin(x / wavelength + phase) + 0.4 * math.sin(x / (wavelength * 0.37) + phase * 2.1))

    for y in range(height):
        for x in range(width):
            if y < horizon:
                colour = mix(sky_top, sky_low, y / horizon)
                d = math.hypot(x - sun[0], y - sun[1])
                glow = max(0.0, 1.0 - d / 260.0) ** 2
                colour = mix(colour, (255, 236, 170), glow * 0.8)
            else:
                colour = mix(water_top, water_low, (y - horizon) / (height - horizon))
                ripple = 0.5 + 0.5 * math.sin(x / 9.0 + (y - horizon) ** 1.3 / 6.0)
                colour = mix(colour, (200, 190, 220), 0.12 * ripple)
            c.pixels[y * width + x] = [colour[0], colour[1], colour[2], 255]

    c.fill_circle(sun[0], sun[1], 46, (255, 244, 200, 255), samples=3)
    layers = [
        (300, 70, 80.0, 0.4, (96, 110, 150, 255)),
        (335, 50, 55.0, 1.9, (70, 120, 90, 255)),
        (362, 26, 40.0, 3.1, (40, 90, 60, 255)),
    ]
    for base, amplitude, wavelength, phase, colour in layers:
        outline = [(x, min(horizon, hill(x, base, amplitude, wavelength, phase))) for x in range(0, width + 8, 8)]
        outline += [(width + 8, horizon + 1), (-8, horizon + 1)]
        c.fill_polygon(outline, colour, samples=2)

    # The sun's reflection on the water.
    for y in range(horizon, height):
        spread = 20 + (y - horizon) * 0.5
        for x in range(int(sun[0] - spread), int(sun[0] + spread)):
            shimmer = 0.5 + 0.5 * math.sin(y * 1.7 + x * 0.05)
            fade = 1.0 - abs(x - sun[0]) / spread
            c.blend(x, y, (255, 230, 170, 255), 0.45 * fade * shimmer * (1.0 - (y - horizon) / (height - horizon)))

    c.stroke_polygon(heart(190, 200, 150), 7.0, (255, 255, 255, 220))
    c.fill_polygon(heart(190, 200, 130), (230, 60, 100, 150), samples=2)

    # Soft rounded frame: alpha falls to 0 over the outermost 24 pixels.
    radius, feather = 60.0, 24.0
    for y in range(height):
        for x in range(width):
            qx = min(max(x + 0.5, radius), width - radius)
            qy = min(max(y + 0.5, radius), height - radius)
            depth = radius - math.hypot(x + 0.5 - qx, y + 0.5 - qy)
            k = max(0.0, min(1.0, depth / feather))
            p = c.pixels[y * width + x]
            p[3] = int(round(p[3] * k))
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else here
    os.makedirs(out, exist_ok=True)
    files = {
        "icon128.png": png_bytes(draw_icon()),
        "bitmap135_down.bmp": bmp24_bytes(draw_down_button()),
        "bitmap136_open.bmp": bmp24_bytes(draw_open_button()),
        "bitmap137_save.bmp": bmp24_bytes(draw_save_button()),
        "bitmap142_docs.bmp": bmp24_bytes(draw_docs_button()),
        "bitmap149_video.bmp": bmp24_bytes(draw_video_button()),
        "picture146.png": png_bytes(draw_builtin_picture()),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
