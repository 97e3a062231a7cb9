#!/usr/bin/env python3
"""Makes the seed corpora of the fuzz targets and the hand-made hostile files.

    fuzz/make_seeds.py --plivet build/dev/bin/plivet

Real files come from the project itself: `plivet pack` writes the shapes,
`plivet deform` the BMP, PNG and JPEG pictures, `plivet trace` the outline
files, ImageMagick's `convert` the other formats and BMP kinds. Small
pictures and drawings that the programs take in are written here.
Seeds go to fuzz/corpus/<target>/seed-*, hostile files (each one must be
refused with a reason, unless its name starts with "loads-") to
tests/hostile/<target>/. Running it again gives the
same files, except the time stamps inside .wpoly files.
"""

import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
HOSTILE = os.path.join(ROOT, "tests", "hostile")


def put(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def seed(target, name, data):
    put(os.path.join(CORPUS, target), "seed-" + name, data)


def hostile(target, name, data):
    put(os.path.join(HOSTILE, target), name, data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# ---------------------------------------------------------------- pictures

def bmp(width, height, bits, pixel, size_field=None, offset=54, bits_field=None, cut=None):
    """A bottom-up BMP; pixel(x, y_from_top) gives (b, g, r, a)."""
    stride = (width * (bits // 8) + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        y = abs(height) - 1 - row
        line = bytearray()
        for x in range(width):
            b, g, r, a = pixel(x, y)
            line += bytes((b, g, r, a)) if bits == 32 else bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        rows.append(bytes(line))
    body = b"".join(rows)
    total = offset + len(body)
    head = b"BM" + struct.pack("<IHHI", total if size_field is None else size_field, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits if bits_field is None else bits_field,
                       0, len(body), 2835, 2835, 0, 0)
    data = head + info + b"\0" * (offset - 54) + body
    return data if cut is None else data[:cut]


def gradient(x, y):
    return ((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255, 255 if (x + y) % 5 else 128)


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def png(width, height, colour_type, depth, raw_rows, extra=(), interlace=0, level=9):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    idat = zlib.compress(b"".join(b"\0" + r for r in raw_rows), level)
    chunks = [png_chunk(b"IHDR", ihdr)] + [png_chunk(k, p) for k, p in extra]
    chunks += [png_chunk(b"IDAT", idat), png_chunk(b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def png_header_only(width, height):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IEND", b"")


def png_bomb(width, height):
    """Rows of zeros: a few kilobytes that inflate to width × height × 4."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    packer = zlib.compressobj(9)
    row = b"\0" * (1 + 4 * width)
    idat = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", idat) +
            png_chunk(b"IEND", b""))


def jpeg_with_size(jpeg, width, height):
    """The same JPEG with the frame header's size replaced."""
    data = bytearray(jpeg)
    at = 2
    while at + 4 <= len(data):
        marker = data[at + 1]
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            data[at + 5:at + 9] = struct.pack(">HH", height, width)
            return bytes(data)
        at += 2 + length
    raise SystemExit("no frame header in the JPEG")


# ---------------------------------------------------------------- drawings

SIDE = 600
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
RED = (0, 0, 255)  # blue, green, red


def blank():
    return [[WHITE] * SIDE for _ in range(SIDE)]


def circle(canvas, cx, cy, radius, thickness=2, colour=BLACK):
    for y in range(SIDE):
        for x in range(SIDE):
            if abs(math.hypot(x - cx, y - cy) - radius) < thickness / 2:
                canvas[y][x] = colour


def segment(canvas, a, b, thickness=2, colour=BLACK):
    (x0, y0), (x1, y1) = a, b
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dy in range(thickness):
            for dx in range(thickness):
                px, py = int(x) + dx, int(y) + dy
                if 0 <= px < SIDE and 0 <= py < SIDE:
                    canvas[py][px] = colour


def polygon(canvas, points, thickness=2, colour=BLACK):
    for i, p in enumerate(points):
        segment(canvas, p, points[(i + 1) % len(points)], thickness, colour)


def dot(canvas, x, y, size=5, colour=RED):
    for dy in range(size):
        for dx in range(size):
            canvas[y + dy][x + dx] = colour


def runs(canvas, seed_value):
    """The trace target's form (DrawingRuns.h): seed, then (count, b, g, r) runs."""
    out = bytearray(struct.pack("<I", seed_value))
    flat = [p for row in canvas for p in row]
    # Trailing white is implicit.
    while flat and flat[-1] == WHITE:
        flat.pop()
    i = 0
    while i < len(flat):
        j = i
        while j < len(flat) and flat[j] == flat[i] and j - i < 65535:
            j += 1
        out += struct.pack("<H", j - i) + bytes(flat[i])
        i = j
    return bytes(out)


def drawing_bmp(canvas, bits=24):
    return bmp(SIDE, SIDE, bits, lambda x, y: canvas[y][x] + (255,))


def real_drawings():
    ring = blank()
    circle(ring, 300, 300, 200)
    dot(ring, 300, 300)
    square = blank()
    polygon(square, [(100, 120), (480, 120), (480, 500), (100, 500)])
    dot(square, 200, 200)
    u_shape = blank()
    polygon(u_shape, [(80, 80), (520, 80), (520, 520), (380, 520), (380, 200), (220, 200), (220, 520), (80, 520)])
    dot(u_shape, 450, 400)
    grey_flower = blank()
    petals = [(300 + (170 + 40 * math.sin(5 * t)) * math.cos(t), 300 + (170 + 40 * math.sin(5 * t)) * math.sin(t))
              for t in (2 * math.pi * i / 120 for i in range(120))]
    polygon(grey_flower, petals, 2, GREY)
    dot(grey_flower, 298, 298, 3)
    return {"circle": ring, "square": square, "ushape": u_shape, "flower": grey_flower}


def odd_drawings():
    """Drawings the tracer must turn down, each for its own reason."""
    thick = blank()
    circle(thick, 300, 300, 150, 30)
    dot(thick, 300, 300)
    touching = blank()
    circle(touching, 220, 300, 120)
    circle(touching, 380, 300, 120)
    dot(touching, 220, 300)
    outside = blank()
    circle(outside, 300, 300, 100)
    dot(outside, 560, 20)
    off_white = [[(254, 254, 254)] * SIDE for _ in range(SIDE)]
    dot(off_white, 300, 300)
    tiny = blank()
    circle(tiny, 300, 300, 8)
    dot(tiny, 299, 299, 2)
    sharp_star = blank()
    star = [(300 + (220 if i % 2 == 0 else 90) * math.sin(i * math.pi / 5),
             300 - (220 if i % 2 == 0 else 90) * math.cos(i * math.pi / 5)) for i in range(10)]
    polygon(sharp_star, star, 3, GREY)
    dot(sharp_star, 298, 298, 3)
    open_curve = blank()
    segment(open_curve, (100, 100), (500, 500))
    dot(open_curve, 300, 200)
    return {"thick": thick, "touching": touching, "dot-outside": outside, "off-white": off_white,
            "tiny": tiny, "open": open_curve, "sharp-star": sharp_star}


# ---------------------------------------------------------------- shapes

def shape_key(i):
    return (37 * i * i + 101 * i + 59) & 255


def scramble(plain, start=0):
    return bytes((b + shape_key((start + i) & 255)) & 255 for i, b in enumerate(plain))


def wshp(n_field, m_field, outline_records=(), assist=b""):
    """A shape file with any header counts, whatever the records that follow."""
    header = b"\0" * 32 + struct.pack("<ii", n_field, m_field) + b"\0" * 4
    section = b"".join(struct.pack("<dd", x, y) for x, y in outline_records)
    return scramble(header + section) + assist


def assist_ring(k_field, base, steps):
    return struct.pack("<iff", k_field, *base) + b"".join(struct.pack("<hh", *s) for s in steps)


def shape_json(outline, assist, centre=(0.0, 0.0), holes=None):
    shape = {"centre": list(centre), "outline": [list(p) for p in outline],
             "assist": [[list(p) for p in ring] for ring in assist]}
    if holes is not None:
        shape["holes"] = [[list(p) for p in ring] for ring in holes]
    return json.dumps(shape).encode()


def holes_section(count_field, rings):
    """A holes section after the assist polylines: each ring as (k field, points stored)."""
    payload = struct.pack("<i", count_field)
    for k_field, points in rings:
        payload += struct.pack("<i", k_field) + b"".join(struct.pack("<dd", x, y) for x, y in points)
    return b"HOLE" + struct.pack("<I", len(payload)) + payload


def ring_points(count, radius, cx=0.0, cy=0.0):
    return [(round(cx + radius * math.cos(2 * math.pi * i / count), 4),
             round(cy + radius * math.sin(2 * math.pi * i / count), 4)) for i in range(count)]


# ---------------------------------------------------------------- makers

def run(*args, cwd=None):
    subprocess.run(args, check=True, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_shapes(plivet, work):
    shapes = {
        "square": shape_json([(-1, -1), (1, -1), (1, 1), (-1, 1)],
                             [[(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)], [(0, 0)], []]),
        "ring": shape_json(ring_points(24, 100.0, 300, 300),
                           [ring_points(12, r, 300, 300) for r in (20.0, 60.0, 95.0)], (300, 300)),
        "empty": shape_json([], []),
        "far": shape_json([(0, 0), (10, 0), (0, 10)], [[(0, 0), (30, 0), (0, 30)]]),
        "holed": shape_json(ring_points(24, 100.0, 300, 300), [ring_points(12, r, 0, 0) for r in (50.0, 1.0)],
                            (300, 300), [ring_points(8, 20.0, 330, 300), ring_points(3, 5.0, 260, 280)]),
    }
    for name, text in shapes.items():
        seed("pack_json", name + ".json", text)
        source = os.path.join(work, name + ".json")
        target = os.path.join(work, name + ".wshp")
        put(work, name + ".json", text)
        run(plivet, "pack", source, target)
        for t in ("wshp_outline", "wshp_assist"):
            seed(t, name + ".wshp", read(target))
    info = subprocess.run([plivet, "info", "--json", os.path.join(work, "ring.wshp")], check=True,
                          capture_output=True).stdout
    seed("pack_json", "info-output.json", info)

    # The key must be the one the project writes with.
    packed = read(os.path.join(work, "square.wshp"))
    assert packed[32:40] == scramble(struct.pack("<ii", 4, 3), 32), "shape key differs from ShapeKey.h"

    for t in ("wshp_outline", "wshp_assist"):
        hostile(t, "empty.wshp", b"")
        hostile(t, "short-header.wshp", packed[:20])
        hostile(t, "negative-n.wshp", wshp(-1, 0, [(0, 0)]))
        hostile(t, "n-int-max.wshp", wshp(0x7FFFFFFF, 0, [(0, 0), (1, 1)]))
        hostile(t, "outline-cut.wshp", wshp(5, 0, [(0, 0), (1, 1), (2, 2)]))
    triangle = [(0, 0), (1, 0), (0, 1)]
    hostile("wshp_outline", "holes-count-zero.wshp", wshp(0, 0, [(0, 0)]) + holes_section(0, []))
    hostile("wshp_outline", "hole-of-two-points.wshp", wshp(0, 0, [(0, 0)]) + holes_section(1, [(2, triangle[:2])]))
    hostile("wshp_outline", "hole-k-int-max.wshp", wshp(0, 0, [(0, 0)]) + holes_section(1, [(0x7FFFFFFF, triangle)]))
    hostile("wshp_outline", "holes-count-int-max.wshp",
            wshp(0, 0, [(0, 0)]) + holes_section(0x7FFFFFFF, [(3, triangle)]))
    hostile("wshp_assist", "negative-m.wshp", wshp(0, -3, [(0, 0)]))
    hostile("wshp_assist", "m-int-max.wshp", wshp(0, 0x7FFFFFFF, [(0, 0)], assist_ring(2, (0, 0), [(1, 1)] * 2)))
    hostile("wshp_assist", "negative-k.wshp", wshp(0, 1, [(0, 0)], assist_ring(-5, (0, 0), [])))
    hostile("wshp_assist", "k-int-max.wshp", wshp(0, 1, [(0, 0)], assist_ring(0x7FFFFFFF, (0, 0), [(1, 1)] * 8)))
    hostile("wshp_assist", "ring-cut.wshp", wshp(0, 2, [(0, 0)], assist_ring(3, (0, 0), [(1, 1)] * 3) + b"\1\0"))

    far = shape_json([(0, 0), (1, 0), (0, 1)], [[(-1e7, 0), (1e7, 0)] * 64])
    hostile("pack_json", "far-apart-points.json", far)
    hostile("pack_json", "huge-coordinates.json", shape_json([(0, 0)], [[(1e300, 0), (0, 0)]]))
    hostile("pack_json", "overflowing-number.json", b'{"centre":[1e400,0],"outline":[],"assist":[]}')
    hostile("pack_json", "deep-nesting.json", b"[" * 30000 + b"]" * 30000)
    hostile("pack_json", "not-an-object.json", b'[1, 2, 3]')
    hostile("pack_json", "point-of-three.json", b'{"centre":[0,0,0],"outline":[],"assist":[]}')
    hostile("pack_json", "cut-short.json", shape_json([(0, 0)], [])[:-7])
    hostile("pack_json", "bad-utf8.json", b'{"centre":[0,0],"outline":[],"assist":[],"\xff":1}')


def make_pictures(plivet, work):
    # An input picture and a shape to warp it into.
    source = os.path.join(work, "in.bmp")
    put(work, "in.bmp", bmp(40, 30, 24, gradient))
    shape = os.path.join(work, "ring.wshp")
    for option, name in (("24", "deform-24.bmp"), ("32", "deform-32.bmp"), ("32a", "deform-32a.bmp")):
        out = os.path.join(work, name)
        run(plivet, "deform", source, out, "--shape", shape, "--bmp", option)
        seed("bmp", name, read(out))
    for name in ("deform.png", "deform.jpg"):
        out = os.path.join(work, name)
        run(plivet, "deform", source, out, "--shape", shape)
        seed("png" if name.endswith("png") else "jpeg", name, read(out))
    seed("bmp", "odd-width-24.bmp", bmp(17, 15, 24, gradient))
    seed("bmp", "gap-before-pixels.bmp", bmp(15, 16, 32, gradient, offset=70))

    # PNG: every colour type and depth the decoder converts.
    grey = [bytes((x * 16 + y) & 255 for x in range(16)) for y in range(16)]
    seed("png", "grey8.png", png(16, 16, 0, 8, grey))
    seed("png", "grey1.png", png(16, 16, 0, 1, [bytes((0xA5 ^ y, 0x3C)) for y in range(16)]))
    seed("png", "palette4-trns.png", png(16, 16, 3, 4, [bytes((x * 17) & 255 for x in range(8)) for _ in range(16)],
                                         extra=[(b"PLTE", bytes(range(48))), (b"tRNS", bytes(range(0, 256, 32)))]))
    seed("png", "rgb16.png", png(8, 8, 2, 16, [bytes((x * y) & 255 for x in range(48)) for y in range(8)]))
    seed("png", "grey-alpha.png", png(8, 8, 4, 8, [bytes((x * 9) & 255 for x in range(16)) for _ in range(8)]))
    seed("png", "rgba-adam7.png", png(9, 7, 6, 8, [bytes((x + y) & 255 for x in range(36)) for y in range(7)],
                                      interlace=1))
    seed("png", "text-chunk.png", png(4, 4, 2, 8, [bytes(12)] * 4, extra=[(b"tEXt", b"Title\0a shape")]))
    jpeg = read(os.path.join(work, "deform.jpg"))
    pngs = read(os.path.join(work, "deform.png"))

    hostile("png", "over-side-budget.png", png_header_only(30000, 100))
    hostile("png", "over-area-budget.png", png_header_only(20000, 20000))
    hostile("png", "zero-width.png", png_header_only(0, 10))
    hostile("png", "truncated.png", pngs[:len(pngs) // 2])
    crc = bytearray(pngs)
    crc[29] ^= 0xFF  # inside the IHDR checksum
    hostile("png", "bad-crc.png", bytes(crc))
    hostile("png", "loads-bomb-3000.png", png_bomb(3000, 3000))
    hostile("png", "bomb-header-only-20000x12500.png", png_header_only(20000, 12500))
    hostile("png", "loads-ztxt-bomb.png", png(4, 4, 2, 8, [bytes(12)] * 4,
                                        extra=[(b"zTXt", b"k\0\0" + zlib.compress(b"\0" * (64 << 20), 9))]))
    hostile("png", "signature-only.png", b"\x89PNG\r\n\x1a\n")

    hostile("jpeg", "over-side-budget.jpg", jpeg_with_size(jpeg, 60000, 60000))
    hostile("jpeg", "over-area-budget.jpg", jpeg_with_size(jpeg, 19000, 19000))
    hostile("jpeg", "truncated.jpg", jpeg[:len(jpeg) // 2])
    hostile("jpeg", "header-only-big.jpg", jpeg_with_size(jpeg, 15000, 15000)[:700])
    hostile("jpeg", "zero-height.jpg", jpeg_with_size(jpeg, 40, 0))
    hostile("jpeg", "soi-only.jpg", b"\xff\xd8")
    hostile("jpeg", "loads-png-bytes.jpg", pngs)  # the content decides the decoder

    small = bmp(15, 15, 24, gradient)
    hostile("bmp", "width-5001.bmp", bmp(5001, 1, 24, gradient)[:54] + b"\0" * 64)
    hostile("bmp", "loads-height-14.bmp", bmp(100, 14, 24, gradient))
    hostile("bmp", "loads-top-down.bmp", bmp(15, -15, 24, gradient))
    hostile("bmp", "top-down-int-min.bmp", small[:22] + struct.pack("<i", -2**31) + small[26:])
    hostile("bmp", "loads-os2-core-header.bmp", b"BM" + struct.pack("<IHHI", 26 + 48 * 15, 0, 0, 26) +
            struct.pack("<IHHHH", 12, 15, 15, 1, 24) + small[54:])
    hostile("bmp", "rle8.bmp", bmp(15, 15, 24, gradient, bits_field=8)[:30] + struct.pack("<I", 1) + small[34:])
    hostile("bmp", "24-bit-bit-fields.bmp", small[:30] + struct.pack("<I", 3) + small[34:])
    fields = bmp(15, 15, 32, gradient)
    hostile("bmp", "masks-with-gap.bmp", fields[:30] + struct.pack("<I", 3) + fields[34:54] +
            struct.pack("<III", 0x00F0F000, 0x0000FF00, 0x000000FF) + fields[54:])
    hostile("bmp", "masks-cut.bmp", fields[:30] + struct.pack("<I", 3) + fields[34:54] + b"\0\0")
    hostile("bmp", "loads-depth-16.bmp", bmp(15, 15, 24, gradient, bits_field=16))
    hostile("bmp", "depth-8.bmp", bmp(15, 15, 24, gradient, bits_field=8))
    hostile("bmp", "pixels-cut.bmp", small[:-1])
    hostile("bmp", "headers-cut.bmp", small[:57])
    hostile("bmp", "offset-past-end.bmp", small[:10] + struct.pack("<I", 0xFFFFFFFF) + small[14:])
    hostile("bmp", "5000-square-claimed.bmp", bmp(5000, 1, 32, gradient)[:18] + struct.pack("<ii", 5000, 5000) +
            small[26:54] + b"\0" * 64)
    hostile("bmp", "not-bm.bmp", b"MB" + small[2:])
    hostile("bmp", "loads-png-bytes.bmp", pngs)  # the content decides the decoder


def magick(work, name, *arguments):
    """A picture written by ImageMagick (the reference tool of the tests)."""
    out = os.path.join(work, name)
    subprocess.run(["convert", *arguments, out], check=True)
    return read(out)


def le32(value):
    return struct.pack("<I", value)


def webp_vp8x(width, height, flags=0):
    """A WebP holding only its extended header: a canvas of any size."""
    chunk = b"VP8X" + le32(10) + bytes((flags, 0, 0, 0)) + (width - 1).to_bytes(3, "little") + \
        (height - 1).to_bytes(3, "little")
    return b"RIFF" + le32(4 + len(chunk)) + b"WEBP" + chunk


def tiff_header_only(width, height):
    """A little-endian TIFF whose one page claims a size and has no strips."""
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (262, 3, 1, 1), (277, 3, 1, 1)]
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack("<HHII", tag, kind, count, value)
    return b"II*\0" + le32(8) + ifd + le32(0)


def gif_screen_only(width, height):
    return b"GIF89a" + struct.pack("<HHBBB", width, height, 0, 0, 0) + b";"


def make_new_formats(work):
    """WebP, HEIC, AVIF, TIFF and GIF seeds by ImageMagick, and hostile files."""
    rose = ["-size", "24x16", "gradient:red-blue", "-fill", "white", "-draw", "rectangle 2,2 8,6"]
    alpha = rose + ["-alpha", "set", "-channel", "A", "-evaluate", "set", "60%", "+channel"]
    seed("webp", "lossy.webp", magick(work, "a.webp", *rose, "-quality", "60"))
    seed("webp", "lossless-alpha.webp", magick(work, "b.webp", *alpha, "-define", "webp:lossless=true"))
    seed("webp", "animated.webp", magick(work, "c.webp", "-delay", "10", *rose, "(", "-size", "24x16", "xc:green", ")",
                                         "-loop", "0"))
    seed("heif", "rose.heic", magick(work, "a.heic", *rose, "-quality", "50"))
    seed("heif", "rose.avif", magick(work, "a.avif", *rose, "-quality", "50"))
    seed("heif", "alpha.avif", magick(work, "b.avif", *alpha, "-quality", "50"))
    seed("tiff", "lzw.tif", magick(work, "a.tif", *rose, "-compress", "lzw"))
    seed("tiff", "tiled-16bit.tif", magick(work, "b.tif", *alpha, "-depth", "16", "-define", "tiff:tile-geometry=16x16"))
    seed("tiff", "palette-orientation.tif", magick(work, "c.tif", *rose, "-alpha", "off", "-colors", "8", "-orient", "RightTop"))
    seed("tiff", "cmyk-zip.tif", magick(work, "d.tif", *rose, "-colorspace", "CMYK", "-compress", "zip"))
    seed("tiff", "grey-fax.tif", magick(work, "e.tif", *rose, "-monochrome", "-compress", "group4"))
    seed("gif", "plain.gif", magick(work, "a.gif", *rose))
    seed("gif", "interlaced-transparent.gif", magick(work, "b.gif", *alpha, "-interlace", "GIF"))
    seed("gif", "animated.gif", magick(work, "c.gif", "-delay", "10", *rose, "(", "-size", "8x8", "xc:green", ")",
                                      "-loop", "0"))
    for kind in ("bmp3:a.bmp", "bmp2:b.bmp", "bmp:c.bmp"):
        seed("bmp", "palette-" + kind.split(":")[0] + ".bmp", magick(work, kind, *rose, "-colors", "16"))
    seed("bmp", "rle8.bmp", magick(work, "d.bmp", *rose, "-colors", "16", "-compress", "RLE", "-type", "Palette"))
    seed("bmp", "rgb565.bmp", magick(work, "e.bmp", *rose, "-define", "bmp:subtype=RGB565"))
    seed("bmp", "argb4444.bmp", magick(work, "f.bmp", *alpha, "-define", "bmp:subtype=ARGB4444"))
    seed("bmp", "mono.bmp", magick(work, "g.bmp", *rose, "-monochrome"))

    webp = read(os.path.join(work, "a.webp"))
    hostile("webp", "over-area-budget.webp", webp_vp8x(16383, 16383))
    hostile("webp", "truncated.webp", webp[:len(webp) // 2])
    hostile("webp", "loads-animated.webp", read(os.path.join(work, "c.webp")))
    heic = read(os.path.join(work, "a.heic"))
    hostile("heif", "truncated.heic", heic[:len(heic) * 2 // 3])
    hostile("heif", "brands-only.avif", struct.pack(">I", 20) + b"ftypavif" + le32(0) + b"mif1")
    tif = read(os.path.join(work, "a.tif"))
    hostile("tiff", "over-side-budget.tif", tiff_header_only(100000, 10))
    hostile("tiff", "over-area-budget.tif", tiff_header_only(19000, 19000))
    hostile("tiff", "no-strips.tif", tiff_header_only(64, 64))
    hostile("tiff", "truncated.tif", tif[:len(tif) // 2])
    hostile("tiff", "loads-orientation.tif", read(os.path.join(work, "c.tif")))
    gif = read(os.path.join(work, "a.gif"))
    hostile("gif", "over-area-budget.gif", gif_screen_only(65535, 65535))
    hostile("gif", "screen-only.gif", gif_screen_only(16, 16))
    hostile("gif", "truncated.gif", gif[:len(gif) - 30])
    hostile("gif", "loads-animated.gif", read(os.path.join(work, "c.gif")))


def make_drawings(plivet, work):
    drawings = real_drawings()
    folder = os.path.join(work, "drawings")
    os.makedirs(folder, exist_ok=True)
    for i, (name, canvas) in enumerate(sorted(drawings.items())):
        seed("trace", name + ".runs", runs(canvas, 1000 + i))
        put(folder, name + ".bmp", drawing_bmp(canvas, 24 if i % 2 else 32))
    for i, (name, canvas) in enumerate(sorted(odd_drawings().items())):
        seed("trace", name + ".runs", runs(canvas, 7 + i))
    run(plivet, "trace", folder, "--seed", "1000")
    for name in sorted(drawings):
        seed("wpoly", name + ".wpoly", read(os.path.join(folder, name + ".wpoly")))

    # A whole drawing is a megabyte: the drawing corpus holds its headers
    # and cut copies, which reach every check before the pixels.
    whole = read(os.path.join(folder, "circle.bmp"))
    seed("drawing", "circle-cut.bmp", whole[:4096])
    seed("drawing", "small-24.bmp", bmp(16, 16, 24, gradient))
    hostile("drawing", "600x601.bmp", whole[:22] + struct.pack("<i", 601) + whole[26:30000])
    hostile("drawing", "599x600.bmp", whole[:18] + struct.pack("<i", 599) + whole[22:30000])
    hostile("drawing", "pixels-cut.bmp", whole[:len(whole) - 1][:200000])
    hostile("drawing", "depth-1.bmp", whole[:28] + struct.pack("<H", 1) + whole[30:4096])
    hostile("drawing", "png-bytes.bmp", read(os.path.join(work, "deform.png")))

    wpoly = read(os.path.join(folder, "circle.wpoly"))
    hostile("wpoly", "count-ffffffff.wpoly", wpoly[:48] + struct.pack("<I", 0xFFFFFFFF) + wpoly[52:])
    hostile("wpoly", "count-2.wpoly", wpoly[:48] + struct.pack("<I", 2) + wpoly[52:52 + 32])
    hostile("wpoly", "one-byte-more.wpoly", wpoly + b"\0")
    hostile("wpoly", "header-cut.wpoly", wpoly[:51])
    nan = bytearray(wpoly)
    nan[52:60] = struct.pack("<d", float("nan"))
    hostile("wpoly", "nan-vertex.wpoly", bytes(nan))
    inf = bytearray(wpoly)
    inf[32:40] = struct.pack("<d", float("inf"))
    hostile("wpoly", "infinite-centre.wpoly", bytes(inf))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--plivet", required=True, help="the built plivet program")
    args = parser.parse_args()
    plivet = os.path.abspath(args.plivet)
    for target in os.listdir(CORPUS) if os.path.isdir(CORPUS) else []:
        for name in os.listdir(os.path.join(CORPUS, target)):
            if name.startswith("seed-"):
                os.remove(os.path.join(CORPUS, target, name))
    work = tempfile.mkdtemp(prefix="plivet-seeds-")
    try:
        make_shapes(plivet, work)
        make_pictures(plivet, work)
        make_new_formats(work)
        make_drawings(plivet, work)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
