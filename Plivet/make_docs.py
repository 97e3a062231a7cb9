#!/usr/bin/env python3
"""Writes docs/shapes.md (check report per shape of the library) and
docs/contact-sheet.png (one picture warped into every shipped shape).

Needs the outlines left by make_library.py in its work folder, the built
`plivet`, and ImageMagick's `montage` and `convert` with the DejaVu Sans
font (fonts-dejavu-core) for the labels. A shape drawn by make_library.py
whose .wshp is not in the library (the compiler refused it, or the library
was not made again yet) is listed with the reason instead of failing the
run. Anything in docs/shapes.md from its "## Hard outlines" heading on is
kept as it was (that table comes from compile_table.py).

usage: make_docs.py PLIVET [--work DIR]
"""

import argparse
import math
import os
import re
import resource
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder inside the shipped library
import make_library  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DOCS = os.path.join(HERE, "..", "docs")
# Named by file so no font lookup is needed: ImageMagick's default font
# (Helvetica through Ghostscript) is missing on a fresh machine.
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
KEPT_HEADING = "## Hard outlines"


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
        "aspect": (grab(r"aspect log2 \(thin slivers\): p99 ([-\d.]+)") or ["?"])[0],
        "shares": grab(r"squeezed 4 times or more: ([\d.]+)%, enlarged 4 times or more: ([\d.]+)%, "
                       r"in slivers of aspect 4 or more: ([\d.]+)%"),
        "holes": (grab(r"holes: ([\d.]+)%") or ["?"])[0],
        "ms": (grab(r"compile time: ([\d.]+) ms") or ["?"])[0],
    }


def compile_cpu(plivet, wpoly):
    """CPU seconds of a plain compile (no report) and the refusal, if any."""
    out = tempfile.mktemp(suffix=".wshp")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run([plivet, "compile", wpoly, out], capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if os.path.exists(out):
        os.remove(out)
    reason = run.stderr.strip().split(": ", 2)[-1] if run.returncode != 0 else ""
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, reason


def kept_tail(path):
    """The part of the page from the kept heading on, or nothing."""
    if not os.path.exists(path):
        return []
    with open(path) as f:
        text = f.read()
    at = text.find(KEPT_HEADING)
    return text[at:].rstrip("\n").split("\n") if at >= 0 else []


HEADER = [
    "# The shipped shapes", "",
    "Made by `Plivet/make_library.py` (drawing, `plivet trace --seed 1 --wshp`) and measured by",
    "`Plivet/make_docs.py` with `plivet compile --report` on the traced outlines (Release build).",
    "Every shipped shape passes the hard checks (the authoring test `ShippedLibrary` checks the files).",
    "Kind: whether the traced outline is star-shaped about its centre (straight spokes can do) or not",
    "(the compiler maps it through the disc; so it does with a star-shaped outline that a spoke only",
    "grazes, like the crescent's, which is why that one has more than 2 levels). Turning: angle",
    "between consecutive spoke segments; area: log2 of the warp's normalised area ratio over a polar",
    "grid of the picture; holes: pixels inside the outline that no sample reaches when a 1000 by",
    "1000 picture is warped. Compile ms is the wall time the report gives on the shared 2-core",
    "machine; CPU s is the processor time of a plain `plivet compile` of the outline.", "",
]

TABLE_HEAD = [
    "| shape | kind | checks | levels | points | folded cells | deepest fold px | turn p99 / max deg "
    "| area log2 p1 / p99 | holes % | compile ms | CPU s | file bytes |",
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
]


def shape_row(plivet, theme, name, wpoly):
    r = report_of(plivet, wpoly)
    cpu, _ = compile_cpu(plivet, wpoly)
    centre, points = make_library.read_wpoly(wpoly)
    kind = "star" if make_library.star_shaped(points, centre) else "not star"
    return "| {}/{} | {} | {} | {} | {} | {} | {} | {} / {} | {} / {} | {} | {:.0f} | {:.2f} | {} |".format(
        theme, name, kind, r["result"], r["levels"][0], r["levels"][1], r["fold"][0], r["fold"][1],
        r["turn"][0], r["turn"][1], r["area"][0], r["area"][1], r["holes"], float(r["ms"]), cpu, r["bytes"])


def missing_row(plivet, theme, name, wpoly):
    if not os.path.exists(wpoly):
        return f"| {theme}/{name} | ? | no traced outline: run make_library.py first |"
    centre, points = make_library.read_wpoly(wpoly)
    kind = "star" if make_library.star_shaped(points, centre) else "not star"
    _, reason = compile_cpu(plivet, wpoly)
    return f"| {theme}/{name} | {kind} | {reason or 'compiles now: run make_library.py again'} |"


def contact_sheet(plivet, shipped, tmp):
    """One picture warped into every shipped shape, tiled with labels."""
    picture = os.path.join(tmp, "picture.bmp")
    test_picture(picture)
    tiles = ["-label", "picture", picture]
    for theme, name in shipped:
        out = os.path.join(tmp, f"{theme}-{name}.png")
        subprocess.run([plivet, "deform", picture, out, "--shape", os.path.join(HERE, theme, name + ".wshp")],
                       check=True, capture_output=True)
        tiles += ["-label", name, out]
    sheet = os.path.join(tmp, "sheet.png")
    subprocess.run(["montage", "-font", LABEL_FONT, "-pointsize", "14"] + tiles +
                   ["-tile", "6x", "-geometry", "200x200+6+6", "-background", "white", sheet], check=True)
    # 256 colours keep the sheet small enough for the README.
    subprocess.run(["convert", sheet, "-resize", "75%", "-colors", "256",
                    "PNG8:" + os.path.join(DOCS, "contact-sheet.png")], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("plivet")
    parser.add_argument("--work", default=os.path.join(HERE, "..", "build", "shape-drawings"))
    args = parser.parse_args()
    if not os.path.exists(LABEL_FONT):
        print(f"make_docs.py: {LABEL_FONT} is missing; install fonts-dejavu-core (scripts/setup.sh)",
              file=sys.stderr)
        return 1

    rows, missing, shipped = [], [], []
    themes = list(dict.fromkeys(theme for theme, _, _ in make_library.SHAPES))
    for theme, name, _ in sorted(make_library.SHAPES, key=lambda shape: themes.index(shape[0])):
        wpoly = make_library.outline_path(args.work, theme, name)
        if os.path.exists(wpoly) and os.path.exists(os.path.join(HERE, theme, name + ".wshp")):
            rows.append(shape_row(args.plivet, theme, name, wpoly))
            shipped.append((theme, name))
        else:
            missing.append(missing_row(args.plivet, theme, name, wpoly))
        print(f"{theme}/{name}", flush=True)

    count = f"{len(shipped)} shapes are shipped"
    if missing:
        count += f"; {len(missing)} more are drawn but not yet in the library (below)"
    lines = HEADER + [count + ".", ""] + TABLE_HEAD + rows
    lines += ["", "![every shape](contact-sheet.png)", ""]
    if missing:
        lines += ["## Drawn, not yet in the library", "",
                  "`make_library.py` draws and traces these too; `--keep-wpoly DIR` keeps their outlines.",
                  "The compiler refuses them for now:", "",
                  "| shape | kind | reason |", "|---|---|---|"] + missing + [""]
    page = os.path.join(DOCS, "shapes.md")
    lines += kept_tail(page)
    tmp = tempfile.mkdtemp()
    try:
        contact_sheet(args.plivet, shipped, tmp)
    finally:
        shutil.rmtree(tmp)
    with open(page, "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
