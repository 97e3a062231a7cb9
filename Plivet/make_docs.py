#!/usr/bin/env python3
"""Writes docs/shapes.md (check report per shipped shape) and
docs/contact-sheet.png (one picture warped into every shape).

Needs the outlines left by make_library.py in its work folder, the built
`plivet`, and ImageMagick's `montage` for the grid.

usage: make_docs.py PLIVET [--work DIR]
"""

import argparse
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder inside the shipped library
import make_library  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DOCS = os.path.join(HERE, "..", "docs")


def test_picture(path, size=600):
    """A picture with fine detail that shows turns and mirrors: rings, a
    checkerboard, colour ramps and a bold letter F in the upper left."""
    rows = []
    for row in range(size):
        line = bytearray()
        for col in range(size):
            x, y = col / size, row / size
            r = int(255 * x)
            g = int(255 * (1 - y))
            b = int(127 + 127 * math.sin(math.hypot(x - 0.5, y - 0.5) * 60))
            if ((col // 30) + (row // 30)) % 2 == 0:
                r, g, b = r // 2 + 60, g // 2 + 60, b // 2 + 60
            in_f = (120 <= col < 160 and 60 <= row < 300) or (120 <= col < 280 and 60 <= row < 100) or \
                   (120 <= col < 240 and 160 <= row < 200)
            if in_f:
                r, g, b = 20, 20, 20
            line += bytes((b, g, r))
        rows.append(bytes(line))
    image = b"".join(reversed(rows))
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(image), 2835, 2835, 0, 0))
        f.write(image)


def report_of(plivet, wpoly):
    out = tempfile.mktemp(suffix=".wshp")
    run = subprocess.run([plivet, "compile", wpoly, out, "--report"], capture_output=True, text=True)
    if os.path.exists(out):
        os.remove(out)
    text = run.stdout

    def grab(pattern):
        m = re.search(pattern, text)
        return m.groups() if m else None
    return {
        "result": (grab(r"result: (\w+)") or ["?"])[0],
        "levels": grab(r"levels: (\d+) \((\d+) points\)"),
        "bytes": (grab(r"file: (\d+) bytes") or ["?"])[0],
        "fold": grab(r"folded cells: (\d+), deepest fold: ([\d.]+) px"),
        "outside": (grab(r"spoke points outside the outline: (\d+)") or ["?"])[0],
        "turn": grab(r"p99 ([\d.]+) deg, max ([\d.]+) deg"),
        "area": grab(r"area ratio log2: p1 ([-\d.]+), p99 ([-\d.]+)"),
        "holes": (grab(r"holes: ([\d.]+)%") or ["?"])[0],
        "ms": (grab(r"compile time: ([\d.]+) ms") or ["?"])[0],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("plivet")
    parser.add_argument("--work", default=os.path.join(HERE, "..", "build", "shape-drawings"))
    args = parser.parse_args()

    lines = ["# The shipped shapes", "",
             "Made by `Plivet/make_library.py` (drawing, `plivet trace --seed 1 --wshp`) and measured by",
             "`Plivet/make_docs.py` with `plivet compile --report` on the traced outlines (Release build).",
             "Every shape passes the hard checks (the authoring test `ShippedLibrary` checks the files).",
             "Turning: angle between consecutive spoke segments; area: log2 of the warp's normalised area",
             "ratio over a polar grid of the picture; holes: pixels inside the outline that no sample",
             "reaches when a 1000 by 1000 picture is warped.", "",
             "| shape | checks | levels | points | folded cells | deepest fold px | turn p99 / max deg "
             "| area log2 p1 / p99 | holes % | compile ms | file bytes |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    warped = []
    tmp = tempfile.mkdtemp()
    picture = os.path.join(tmp, "picture.bmp")
    test_picture(picture)
    for theme, name, _ in make_library.SHAPES:
        wpoly = os.path.join(args.work, theme, name + ".wpoly")
        shape = os.path.join(HERE, theme, name + ".wshp")
        r = report_of(args.plivet, wpoly)
        lines.append("| {}/{} | {} | {} | {} | {} | {} | {} / {} | {} / {} | {} | {:.0f} | {} |".format(
            theme, name, r["result"], r["levels"][0], r["levels"][1], r["fold"][0], r["fold"][1],
            r["turn"][0], r["turn"][1], r["area"][0], r["area"][1], r["holes"], float(r["ms"]), r["bytes"]))
        out = os.path.join(tmp, f"{name}.png")
        subprocess.run([args.plivet, "deform", picture, out, "--shape", shape], check=True,
                       capture_output=True)
        warped.append(out)
    lines += ["", "![every shape](contact-sheet.png)", ""]
    with open(os.path.join(DOCS, "shapes.md"), "w") as f:
        f.write("\n".join(lines))
    labelled = []
    for path in warped:
        labelled += ["-label", os.path.splitext(os.path.basename(path))[0], path]
    subprocess.run(["montage", "-label", "picture", picture] + labelled + ["-tile", "5x", "-geometry", "200x200+6+6",
                    "-background", "white", os.path.join(tmp, "sheet.png")], check=True)
    # 256 colours keep the sheet small enough for the README.
    subprocess.run(["convert", os.path.join(tmp, "sheet.png"), "-resize", "75%", "-colors", "256",
                    "PNG8:" + os.path.join(DOCS, "contact-sheet.png")], check=True)
    shutil.rmtree(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
