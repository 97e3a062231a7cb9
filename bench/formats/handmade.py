"""BMP kinds ImageMagick does not write, made from the ones it does.

    handmade.py FOLDER   (after make_pictures.sh FOLDER)
"""
import os
import struct
import sys

os.chdir(sys.argv[1])
# Pixels of the 24-bit BMP ImageMagick wrote, bottom row first, as (b, g, r).
data = open("bmp-24.bmp", "rb").read()
off = struct.unpack_from("<I", data, 10)[0]
w, h = struct.unpack_from("<ii", data, 18)
stride = (w * 3 + 3) // 4 * 4
rows = [[tuple(data[off + y * stride + 3 * x: off + y * stride + 3 * x + 3]) for x in range(w)] for y in range(h)]

def bmp(info, pixels, palette=b""):
    body = info + palette
    return b"BM" + struct.pack("<IHHI", 14 + len(body) + len(pixels), 0, 0, 14 + len(body)) + body + pixels

def info(size, width, height, bits, compression, masks=(), clr=0):
    b = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, clr, 0)
    b += b"".join(struct.pack("<I", m) for m in masks)
    return b + b"\0" * (size - len(b)) if size > len(b) else b

def pad(row):
    return row + b"\0" * ((4 - len(row) % 4) % 4)

top_down = b"".join(pad(bytes(c for p in rows[h - 1 - y] for c in p)) for y in range(h))
open("bmp-24-top-down.bmp", "wb").write(bmp(info(40, w, -h, 24, 0), top_down))
os2v2 = b"".join(pad(bytes(c for p in rows[y] for c in p)) for y in range(h))
open("bmp-os2-v2-64.bmp", "wb").write(bmp(info(64, w, h, 24, 0), os2v2))
no_alpha = b"".join(bytes(c for p in rows[y] for c in (p + (0,))) for y in range(h))
open("bmp-32-fourth-byte-0.bmp", "wb").write(bmp(info(40, w, h, 32, 0), no_alpha))
# 64 bits: linear light in s2.13
def lin(v):
    v /= 255.0
    return round(8192 * (v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4))
px64 = b"".join(b"".join(struct.pack("<HHHH", lin(p[0]), lin(p[1]), lin(p[2]), 8192) for p in rows[y]) for y in range(h))
open("bmp-64.bmp", "wb").write(bmp(info(40, w, h, 64, 0), px64))
# 2 bits: four greys
grey = lambda p: min(3, (p[0] + p[1] + p[2]) // 192)
pal4 = b"".join(bytes((v, v, v, 0)) for v in (0, 85, 170, 255))
px2 = b""
for y in range(h):
    r = bytearray((w * 2 + 7) // 8)
    for x in range(w):
        r[x // 4] |= grey(rows[y][x]) << (6 - 2 * (x % 4))
    px2 += pad(bytes(r))
open("bmp-2-palette.bmp", "wb").write(bmp(info(40, w, h, 2, 0, clr=4), px2, pal4))
# Broken ones
px565 = b"".join(pad(b"".join(struct.pack("<H", 0x1234) for x in range(w))) for y in range(h))
open("bmp-masks-zero.bmp", "wb").write(bmp(info(40, w, h, 16, 3, (0, 0, 0)), px565))
open("bmp-masks-overlap.bmp", "wb").write(bmp(info(40, w, h, 16, 3, (0xF800, 0x0FE0, 0x001F)), px565))
px8 = b"".join(pad(bytes(x % 6 for x in range(w))) for y in range(h))
open("bmp-index-past-palette.bmp", "wb").write(bmp(info(40, w, h, 8, 0, clr=4), px8, pal4))
open("bmp-rle-past-row.bmp", "wb").write(bmp(info(40, w, h, 8, 1, clr=4), bytes((w + 5, 1, 0, 1)), pal4))
rle_delta = bytes((10, 1, 0, 2, 5, 3, 20, 2, 0, 1))
open("bmp-rle8-delta.bmp", "wb").write(bmp(info(40, w, h, 8, 1, clr=4), rle_delta, pal4))
open("bmp-jpeg-inside.bmp", "wb").write(bmp(info(40, w, h, 0, 4), open("jpeg-whole.jpg", "rb").read()))

# RLE4, encoded runs of one colour, from the 4-bit file.
d = open("bmp-4-palette.bmp", "rb").read()
off = struct.unpack_from("<I", d, 10)[0]
isz = struct.unpack_from("<I", d, 14)[0]
stride4 = ((w * 4 + 31) // 32) * 4
codes = bytearray()
for y in range(h):
    row = d[off + y * stride4: off + (y + 1) * stride4]
    px = [(row[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(w)]
    x = 0
    while x < w:
        n = 1
        while x + n < w and px[x + n] == px[x] and n < 255:
            n += 1
        codes += bytes((n, (px[x] << 4) | px[x]))
        x += n
    codes += b"\0\0"
codes += b"\0\1"
rle4_info = bytearray(d[14:14 + isz])
struct.pack_into("<I", rle4_info, 16, 2)
struct.pack_into("<I", rle4_info, 20, len(codes))
open("bmp-rle4.bmp", "wb").write(bmp(bytes(rle4_info), bytes(codes), d[14 + isz:off]))
