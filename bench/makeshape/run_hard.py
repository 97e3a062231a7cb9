#!/usr/bin/env python3
"""Makes shapes of the outlines known to be hard (sharp corners, tight notches,
long thin arms) and reports, for each, whether a shape was made or the message
of the refusal, and the processor time.

    bench/makeshape/run_hard.py build/release/bin/plivet [--report FILE.md]

Letters go through `plivet make-shape --text`; the traced outlines of
authoring/tests/outline-set through `plivet compile` (with the centre the
drawing's red dot gave) and through `plivet make-shape` of an SVG file
filled with the outline (the centre chosen for it).
"""

import argparse
import os
import struct
import sys
import tempfile

from run_sets import run_plivet, write_report

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINES = os.path.join(HERE, "..", "..", "authoring", "tests", "outline-set")

FONTS = ["DejaVu Sans:bold", "DejaVu Serif:bold"]
LETTERS = "MNWw3zZ"
# The traced outlines: every synthetic one, and the icons among the hard ones.
ICONS = ["headphones", "headphones-colour", "paperclip", "music-note", "aeroplane-mode", "screwdriver"]


def outline_points(path):
    """The points of a .wpoly outline (design units)."""
    data = open(path, "rb").read()
    at = struct.calcsize("<I8H3I")
    _, _, count = struct.unpack_from("<ddI", data, at)
    at += struct.calcsize("<ddI")
    return [struct.unpack_from("<dd", data, at + 16 * i) for i in range(count)]


def silhouette_svg(wpoly, folder):
    """An SVG file filled with the outline of `wpoly`, written into `folder`."""
    path = os.path.join(folder, os.path.basename(wpoly)[:-len(".wpoly")] + ".svg")
    d = "M " + " L ".join(f"{x:.3f},{y:.3f}" for x, y in outline_points(wpoly)) + " Z"
    with open(path, "w") as svg:
        svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">'
                  f'<path d="{d}" fill="black"/></svg>\n')
    return path


def cases(work):
    """(label, plivet arguments before OUTPUT)"""
    for font in FONTS:
        for letter in LETTERS:
            yield f"{font.split(':')[0]} Bold {letter}", ["make-shape", "--text", letter, "--font", font]
    synthetic = os.path.join(OUTLINES, "synthetic")
    outlines = [(f"synthetic/{name}", os.path.join(synthetic, name)) for name in sorted(os.listdir(synthetic))]
    outlines += [(f"icons/{icon}.wpoly", os.path.join(OUTLINES, "icons", icon + ".wpoly")) for icon in ICONS]
    for label, wpoly in outlines:
        yield label, ["compile", wpoly]
    for label, wpoly in outlines:
        yield label[:-len(".wpoly")] + ".svg", ["make-shape", silhouette_svg(wpoly, work)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plivet")
    parser.add_argument("--report", help="write the Markdown table here (default: standard output)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="make-shape-hard-")
    lines = ["| input | command | made | CPU s | message |", "|---|---|---|---|---|"]
    for index, (label, command) in enumerate(cases(work)):
        out = os.path.join(work, f"{index:03d}.wshp")
        made, message, cpu = run_plivet([args.plivet] + command, out)
        lines.append(f"| {label} | {command[0]} | {'made' if made else 'refused'} | {cpu:.2f} | {message} |")
        print(lines[-1], file=sys.stderr)
    write_report("\n".join(lines) + "\n", args.report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
