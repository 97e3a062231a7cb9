#!/usr/bin/env python3
"""Makes the input sets that `plivet make-shape` is measured on.

    bench/makeshape/make_sets.py OUT_DIR
    bench/makeshape/make_sets.py --other-fonts OUT_DIR

OUT_DIR/letters.txt   letters and digits of two fonts (one "FONT<TAB>TEXT" a line)
OUT_DIR/icons/        icon silhouettes: SVG files of the Adwaita icon theme
                      (Debian adwaita-icon-theme) and PNG drawings of some of
                      them with a transparent ground (ImageMagick)
OUT_DIR/scans/        drawings made with ImageMagick and then worn as scans and
                      phone photos are: uneven light, paper grain, blur, noise,
                      JPEG at low quality, blue, brown and pencil-grey pens, a
                      slight turn, small and large gaps in the line

With --other-fonts, OUT_DIR holds only letters.txt: the letters, digits and
a few signs of eight fonts the sets above do not use (Debian fonts-urw-base35
and DejaVu Sans Mono), to try the compiler on outlines it was not tuned on.

The same run gives the same files (ImageMagick's noise is seeded).
ImageMagick reads the icons' SVG files through rsvg-convert (Debian
librsvg2-bin); the other fonts are Debian fonts-urw-base35.
"""

import math
import os
import shutil
import subprocess
import sys

FONTS = ["DejaVu Sans:bold", "DejaVu Serif:bold"]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"

OTHER_FONTS = ["Nimbus Sans:bold", "URW Gothic:demi", "Nimbus Roman:bold", "C059:bold", "URW Bookman:demi",
               "DejaVu Sans Mono:bold", "Nimbus Sans Narrow:bold", "P052:bold"]
OTHER_CHARACTERS = LETTERS + "&?@%$"

ICON_THEME = "/usr/share/icons/Adwaita/scalable"
ICONS = [
    "emblems/emblem-favorite", "status/starred", "places/user-home", "places/folder", "places/user-trash",
    "devices/audio-headphones", "devices/camera-photo", "status/mail-unread", "status/system-lock-screen",
    "status/weather-overcast", "status/airplane-mode", "devices/input-mouse", "devices/input-gaming",
    "actions/media-playback-start", "devices/phone", "devices/computer", "devices/printer",
    "emblems/emblem-music", "status/dialog-warning", "emotes/face-smile", "devices/bluetooth",
    "actions/document-edit", "actions/edit-cut", "actions/edit-paste", "status/avatar-default",
    "categories/applications-science",
]
# These are also drawn as PNG pictures with a transparent ground.
ICONS_AS_PNG = ["emblems/emblem-favorite", "places/user-home", "devices/audio-headphones", "status/airplane-mode",
                "actions/edit-cut", "emotes/face-smile"]


def closed(points):
    return points + [points[0]]


def curve(f, n=240):
    return [f(2 * math.pi * i / n) for i in range(n)]


def heart(t):
    return (16 * math.sin(t) ** 3, -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)))


def star(t, points=5):
    r = 1.0 if int(t / (math.pi / points) + 0.5) % 2 == 0 else 0.45
    k = round(t / (math.pi / points))
    a = k * math.pi / points - math.pi / 2
    return (r * math.cos(a), r * math.sin(a))


def star_points():
    pts = []
    for k in range(10):
        r = 1.0 if k % 2 == 0 else 0.45
        a = k * math.pi / 5 - math.pi / 2
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def cloud(t):
    r = 1.0 + 0.18 * abs(math.sin(3.5 * t)) ** 0.6
    return (1.5 * r * math.cos(t), 0.9 * r * math.sin(t))


def leaf(t):
    return (math.sin(t) * (1 - 0.6 * math.cos(t) ** 2) * 0.7, -math.cos(t))


def fish_points():
    """A body (the front of an ellipse) and a forked tail."""
    body = [(math.cos(t), 0.5 * math.sin(t)) for t in [-2.4 + 4.8 * i / 200 for i in range(201)]]
    tail = [(-1.45, 0.5), (-1.25, 0.0), (-1.45, -0.5)]
    return body + tail


def flower(t):
    r = 0.65 + 0.35 * math.cos(6 * t)
    return (r * math.cos(t), r * math.sin(t))


def drop(t):
    return (0.7 * math.sin(t) * (1 - math.cos(t)) / 2 * 1.6, -math.cos(t))


def apple(t):
    r = 1 - 0.25 * max(0.0, math.sin(t - math.pi)) ** 8 * 0 - 0.18 * math.exp(-((t - 1.5 * math.pi) / 0.25) ** 2)
    return (r * math.cos(t) * 1.05, r * math.sin(t))


OUTLINES = {
    "heart": lambda: curve(heart), "star": star_points, "cloud": lambda: curve(cloud), "leaf": lambda: curve(leaf),
    "fish": fish_points, "flower": lambda: curve(flower, 360), "drop": lambda: curve(drop),
    "apple": lambda: curve(apple),
}


def placed(points, width, height, fill=0.7, turn=0.0):
    """The outline scaled to `fill` of the picture's shorter side, centred."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    s = fill * min(width, height) / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    c, sn = math.cos(turn), math.sin(turn)
    out = []
    for x, y in points:
        x, y = (x - cx) * s, (y - cy) * s
        out.append((width / 2 + x * c - y * sn, height / 2 + x * sn + y * c))
    return out


def gap_ends(points, gap):
    """The two ends of a gap of `gap` pixels in the closed outline, a third of
    the way round (where no corner is)."""
    ring = points + [points[0]]
    lengths = [0.0]
    for p, q in zip(ring, ring[1:]):
        lengths.append(lengths[-1] + math.dist(p, q))

    def at(s):
        for i in range(len(ring) - 1):
            if lengths[i + 1] >= s:
                t = (s - lengths[i]) / max(lengths[i + 1] - lengths[i], 1e-9)
                (ax, ay), (bx, by) = ring[i], ring[i + 1]
                return (ax + t * (bx - ax), ay + t * (by - ay))
        return ring[-1]

    start = lengths[-1] / 3
    return at(start), at(start + gap)


def path_text(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


# name, outline, size, pen colour, pen width, filled, gap (pixels of the line left out with the drawing
# at 600 pixels, 0: none), worn by
SCANS = [
    ("heart-clean", "heart", (800, 800), "black", 5, False, 0, []),
    ("heart-blue-photo", "heart", (2400, 1800), "rgb(30,60,200)", 9, False, 0, ["light", "grain", "noise", "jpeg25"]),
    ("star-brown-scan", "star", (1200, 900), "rgb(110,60,20)", 6, False, 0, ["grain", "blur", "jpeg40"]),
    ("cloud-pencil", "cloud", (1000, 800), "rgb(105,105,105)", 4, False, 0, ["pencil", "grain", "jpeg60"]),
    ("leaf-turned", "leaf", (900, 1200), "black", 6, False, 0, ["turn", "light", "noise", "jpeg30"]),
    ("fish-filled", "fish", (1200, 800), "black", 4, True, 0, ["light", "grain", "jpeg40"]),
    ("flower-blue", "flower", (1000, 1000), "rgb(20,40,160)", 5, False, 0, ["blur", "noise", "jpeg30"]),
    ("drop-filled-photo", "drop", (1800, 2400), "rgb(30,30,40)", 4, True, 0, ["light", "grain", "noise", "jpeg25"]),
    ("apple-small-gap", "apple", (900, 900), "black", 6, False, 3, ["grain", "jpeg50"]),
    ("heart-wide-gap", "heart", (900, 900), "black", 6, False, 30, ["grain", "jpeg50"]),
    ("star-pencil-photo", "star", (2000, 1500), "rgb(120,120,120)", 6, False, 0, ["pencil", "light", "noise", "jpeg30"]),
    ("cloud-filled-blue", "cloud", (1200, 900), "rgb(40,70,190)", 4, True, 0, ["turn", "grain", "jpeg40"]),
    ("leaf-brown-photo", "leaf", (1500, 2000), "rgb(100,55,25)", 10, False, 0, ["light", "blur", "noise", "jpeg25"]),
    ("fish-pencil", "fish", (1100, 800), "rgb(110,110,110)", 4, False, 0, ["pencil", "grain", "blur", "jpeg50"]),
    ("flower-filled", "flower", (800, 800), "black", 4, True, 0, ["noise", "jpeg20"]),
    ("drop-dot", "drop", (800, 1000), "black", 5, False, 0, ["dot", "grain", "jpeg60"]),
    ("apple-blue-turned", "apple", (1600, 1200), "rgb(25,50,180)", 7, False, 0, ["turn", "light", "grain", "jpeg30"]),
    ("heart-thick-marker", "heart", (1000, 900), "black", 22, False, 0, ["blur", "noise", "jpeg40"]),
]


def magick(args):
    subprocess.run(["convert"] + [str(a) for a in args], check=True)


def make_scan(folder, name, outline, size, colour, width, filled, gap, worn):
    w, h = size
    turn = math.radians(4) if "turn" in worn else 0.0
    pts = placed(OUTLINES[outline](), w, h, 0.7, turn)
    if gap > 0:
        # The closed line, then the gap rubbed out along it: ImageMagick closes
        # a long open path of its own accord.
        a, b = gap_ends(pts, gap * max(w, h) * 0.7 / 600)
        draw = ["-fill", "none", "-stroke", colour, "-strokewidth", width, "-draw", "polygon " + path_text(pts),
                "-stroke", "white", "-strokewidth", width + 6, "-draw", f"line {a[0]:.1f},{a[1]:.1f} {b[0]:.1f},{b[1]:.1f}"]
    elif filled:
        draw = ["-fill", colour, "-stroke", colour, "-strokewidth", width, "-draw", "polygon " + path_text(pts)]
    else:
        draw = ["-fill", "none", "-stroke", colour, "-strokewidth", width, "-draw", "polygon " + path_text(pts)]
    args = ["-size", f"{w}x{h}", "xc:white", "-seed", "7"] + draw
    if "dot" in worn:
        cx, cy = w / 2, h * 0.58
        r = max(3, w // 150)
        args += ["-fill", "rgb(230,20,20)", "-stroke", "none", "-draw", f"circle {cx},{cy} {cx + r},{cy}"]
    if "pencil" in worn:  # graphite leaves the paper's tooth showing through
        args += ["(", "-size", f"{w}x{h}", "xc:gray50", "-attenuate", "2", "+noise", "Uniform", "-colorspace",
                 "gray", "-level", "10%,100%", ")", "-compose", "lighten", "-composite"]
    if "blur" in worn:
        args += ["-blur", "0x1.3"]
    if "grain" in worn:  # paper texture
        args += ["(", "-size", f"{w}x{h}", "plasma:gray88-gray100", "-colorspace", "gray", "-blur", "0x3", ")",
                 "-compose", "multiply", "-composite"]
    if "light" in worn:  # a lamp to one side
        args += ["(", "-size", f"{2 * w}x{2 * h}", "radial-gradient:gray100-gray40", "-crop",
                 f"{w}x{h}+{w // 4}+{h // 3}", "+repage", ")", "-compose", "multiply", "-composite"]
    if "noise" in worn:
        args += ["-attenuate", "0.5", "+noise", "Gaussian"]
    quality = next((int(x[4:]) for x in worn if x.startswith("jpeg")), None)
    out = os.path.join(folder, name + (".jpg" if quality else ".png"))
    if quality:
        args += ["-quality", quality]
    magick(args + [out])
    return out


def write_letters(out, fonts, characters):
    with open(os.path.join(out, "letters.txt"), "w") as f:
        for font in fonts:
            for c in characters:
                f.write(f"{font}\t{c}\n")


def main():
    other_fonts = sys.argv[1:2] == ["--other-fonts"]
    if len(sys.argv) != 2 + other_fonts:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[-1]
    for sub in ("icons", "scans"):
        shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
        os.makedirs(os.path.join(out, sub))
    if other_fonts:
        write_letters(out, OTHER_FONTS, OTHER_CHARACTERS)
        print(f"{len(OTHER_FONTS) * len(OTHER_CHARACTERS)} letters in {out}")
        return 0
    write_letters(out, FONTS, LETTERS)
    icons = 0
    for icon in ICONS:
        src = os.path.join(ICON_THEME, icon + "-symbolic.svg")
        if not os.path.exists(src):
            continue
        base = os.path.basename(icon)
        shutil.copy(src, os.path.join(out, "icons", base + ".svg"))
        icons += 1
        if icon in ICONS_AS_PNG:
            magick(["-background", "none", "-density", "1200", src, "-resize", "480x480",
                    os.path.join(out, "icons", base + ".png")])
            icons += 1
    for scan in SCANS:
        make_scan(os.path.join(out, "scans"), *scan)
    print(f"{len(FONTS) * len(LETTERS)} letters, {icons} icons, {len(SCANS)} scans in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
