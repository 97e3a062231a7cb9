#!/usr/bin/env python3
"""Writes docs/spread.md and docs/spread-compare.png: how evenly the shapes
of the library spread a picture, the shapes as shipped before (OLD), as the
compiler makes them now, and a reference map of the same outline made
another way (plivet_spread reference: a harmonic map from the disc).

Needs the outlines left by Plivet/make_library.py in its work folder, the
built `plivet` and `plivet_spread` (release preset), a folder with the
shapes as they were (OLD/THEME/NAME.wshp; for instance `git archive` of an
earlier commit's Plivet folder), and ImageMagick's `montage` and `convert`
with the DejaVu Sans font for the labels.

usage: spread_docs.py BIN OLD [--work DIR]
  BIN  the folder holding plivet and plivet_spread
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
sys.path.insert(0, os.path.join(ROOT, "Plivet"))
sys.dont_write_bytecode = True
import make_docs  # noqa: E402
import make_library  # noqa: E402

DOCS = os.path.join(ROOT, "docs")
# Shown side by side in the picture: one of each kind of trouble.
PICTURED = ["nature/banana", "nature/crescent-moon", "symbols/hand", "nature/tree", "symbols/letter-g",
            "symbols/note"]


def scores(text):
    """area p1, area p99, aspect p99 from the spread lines of a report."""
    area = re.search(r"area ratio log2: p1 ([-\d.]+), p99 ([-\d.]+)", text)
    aspect = re.search(r"aspect log2 \(thin slivers\): p99 ([-\d.]+)", text)
    if not area or not aspect:
        return None
    return float(area.group(1)), float(area.group(2)), float(aspect.group(1))


def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else ""


def cell(s):
    return "{:.2f} / {:.2f} / {:.2f}".format(*s) if s else "refused"


def measure(bin_dir, old_dir, work, theme, name, tmp, pictured):
    """The row of one shape, and its pictures when it is pictured."""
    plivet = os.path.join(bin_dir, "plivet")
    spread = os.path.join(bin_dir, "plivet_spread")
    wpoly = make_library.outline_path(work, theme, name)
    old = os.path.join(old_dir, theme, name + ".wshp")
    new = os.path.join(tmp, f"{theme}-{name}.wshp")
    subprocess.run([plivet, "compile", wpoly, new], capture_output=True)
    base = os.path.join(tmp, f"{theme}-{name}")
    extra = {}
    if pictured:
        picture = os.path.join(tmp, "picture.bmp")
        extra = {"old": ["--heat", base + "-old-heat.png"], "new": ["--heat", base + "-new-heat.png"],
                 "ref": ["--heat", base + "-ref-heat.png", "--picture", picture, "--warp", base + "-ref.png"]}
        for kind, shape in (("old", old), ("new", new)):
            if os.path.exists(shape):
                subprocess.run([plivet, "deform", picture, f"{base}-{kind}.png", "--shape", shape],
                               capture_output=True)
    row = {
        "old": scores(run([spread, "shape", old] + extra.get("old", []))) if os.path.exists(old) else None,
        "new": scores(run([spread, "shape", new] + extra.get("new", []))) if os.path.exists(new) else None,
        "ref": scores(run([spread, "reference", wpoly] + extra.get("ref", []))),
        "length": scores(run([spread, "reference", wpoly, "--by-length"])),
    }
    return row


def picture_rows(tmp, tiles):
    """One row per pictured shape: old, new and reference warps, then the
    area heat of the new shape and of the reference (left half of each)."""
    args = []
    for theme_name in PICTURED:
        base = os.path.join(tmp, theme_name.replace("/", "-"))
        name = theme_name.split("/")[1]
        for suffix, label in (("old", f"{name}: before"), ("new", "now"), ("ref", "reference map")):
            path = f"{base}-{suffix}.png"
            args += ["-label", label, path if os.path.exists(path) else "xc:white"]
        for suffix, label in (("new", "area now"), ("ref", "area, reference")):
            heat = f"{base}-{suffix}-heat.png"
            cropped = f"{base}-{suffix}-area.png"
            subprocess.run(["convert", heat, "-crop", "600x600+0+0", "+repage", cropped], check=True)
            args += ["-label", label, cropped]
    sheet = os.path.join(tmp, "sheet.png")
    subprocess.run(["montage", "-font", make_docs.LABEL_FONT, "-pointsize", "14"] + args +
                   ["-tile", f"{tiles}x", "-geometry", "200x200+4+4", "-background", "white", sheet], check=True)
    subprocess.run(["convert", sheet, "-colors", "256", "PNG8:" + os.path.join(DOCS, "spread-compare.png")],
                   check=True)


PAGE_HEAD = """# How evenly the shapes spread a picture

Made by `bench/spread_docs.py` (Release build); the figures are those of
`plivet compile --report` and `plivet_spread`.

## What is measured

The engine lays the picture's disc onto the shape through the spokes: the
rim on the outline, the centre on the shape's centre, each ray of the disc
along one spoke, its radius by length along the spoke. A polar grid of the
disc (720 angles by 100 radii) is followed through that warp, and each grid
cell, a small piece of the picture, becomes a small quadrilateral of the
shape. Two things about it show in a warped picture:

- its **area** against the cell's share of the disc (log2, so that 0 is an
  even spread, -2 a quarter of the area, +2 four times): bands of the
  picture squeezed or enlarged. `area log2 p1 / p99` are the 1st and 99th
  percentiles over the cells.
- its **aspect**, the longer over the shorter side of the rectangle a small
  square of the picture becomes there (log2 of the ratio of the warp's
  singular values): thin stretched slivers, where the picture is drawn out
  one way and crushed the other. `aspect log2 p99` is the 99th percentile.

The report also gives the shares of the picture (by area of the disc)
squeezed to a quarter or less, enlarged four times or more, and drawn in
slivers of aspect 4 or more, and the turning between consecutive spoke
segments (spokes that turn back and forth show as zigzag seams). The
targets every shape should meet: area p1 >= -3.5, p99 <= 2.5, turning p99
<= 60 degrees, with no fold deeper than 0.5 px, files within 256 KB and a
compile within 1 s of processor time (`Plivet/compile_table.py` measures a
set of outlines against them).

In the heat pictures below, blue is squeezed and red enlarged (full colour
at 16 times); `plivet_spread shape SHAPE.wshp --heat OUT.png` also paints
the aspect (white square, black a sliver of aspect 16 or more).

## The reference map

`plivet_spread reference OUTLINE.wpoly` meshes the inside of the outline
finely (CGAL, outline points 1 unit apart, triangles up to 4 units) and maps
it onto the unit disc harmonically (cotangent weights, one sparse solve
with Eigen), the outline point at arc-length fraction t going to angle
2 pi t as the engine puts the picture's rim. The picture's disc point at
radius f on the ray to u shows the shape point the map sends to
c' + f (u - c'), c' the disc image of the centre. It has no levels and no
spokes: the warp a harmonic map would give if the engine could show any
map. `--by-length` lays the picture's radius along the map's rays by
length instead, as the engine lays it along its spokes.

"""

PAGE_LEARNT = """
## What the reference taught

- **The old plans lost the spread in their levels, not in the map.** The
  old compiler made its levels the images of the disc's circles shrunk
  toward c'. The engine pairs the points of neighbouring levels by
  arc-length fraction, and a circle's image loses length far faster in an
  arm (where the harmonic map squeezes the picture into a thin band by the
  rim) than elsewhere: the banana's first twenty levels slid their spokes
  45 px along the outline (124 px at most) while moving 7 px inward. The
  spokes ran nearly along the outline, the outermost ring of the picture
  was crushed into slivers (the blue rim of the old heat pictures) and the
  planner, judging its step by that slide, kept the levels a tenth of a
  pixel apart. The reference map, same disc map without levels, spreads
  the banana with area p1 -0.72 against -4.74.
- **The spokes should follow the map's rays.** Laying the picture's radius
  along the reference's rays by length, as the engine does, keeps the
  reference's spread (`--by-length`, last column): so the compiler now
  traces the rays of its disc map (the images of the disc's lines from the
  rim to c') and makes level k the curve through the point a share s_k of
  the way along every ray. Where the rays converge evenly, each level's
  arc-length fractions are the rays' own, and the engine's spokes are the
  rays. Shares are chosen as the old levels' steps were (the largest step
  whose band passes the fold and inside checks), and near the centre the
  level is scaled down to the tiny ring, which keeps its fractions.
- **Straight rays to c', not rays at right angles to the rim.** The disc's
  hyperbolic lines to c' meet the rim at right angles; they spread arms
  worse (the note's area p1 -4.5 against -1.9), since the straight lines
  run along an arm where the disc squeezes it against the rim. They are
  kept as the second try: where c' lies near the rim the straight lines
  graze it and some rays run along the outline too closely for a first
  level.
- **Holding the centre at the disc's middle spreads worse** (the banana's
  area p1 -1.07 against -0.72 free): the free map and the shrink toward c'
  stay.
- **Where the reference still does better:** outlines with sharp inward
  corners (the tree, the note, the letter G, the key). Near such a corner a
  harmonic map with the rim by arc length crowds the inside into the corner
  and its rays wrap round it, so no first level along the rays passes; those
  outlines take offsets round the corners first (depth 4 or 8 units) and
  the rays of a disc map of the last offset after. The offsets slide along
  the outline as the old levels did, over a few pixels only, and where they
  end the spokes turn (the duck's turning p99 is 59 degrees). Giving the
  corner more of the rim, as a conformal map would, let the rays start but
  spread the picture no better, and was not kept.
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin")
    parser.add_argument("old")
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "shape-drawings"))
    args = parser.parse_args()
    tmp = tempfile.mkdtemp()
    try:
        make_docs.test_picture(os.path.join(tmp, "picture.bmp"))
        rows = []
        for theme, name, _ in make_library.SHAPES:
            wpoly = make_library.outline_path(args.work, theme, name)
            if not os.path.exists(wpoly):
                continue
            centre, points = make_library.read_wpoly(wpoly)
            pictured = f"{theme}/{name}" in PICTURED
            if make_library.star_shaped(points, centre) and not pictured:
                continue  # straight spokes, as before
            print(f"{theme}/{name}", flush=True)
            r = measure(args.bin, args.old, args.work, theme, name, tmp, pictured)
            rows.append(f"| {theme}/{name} | {cell(r['old'])} | {cell(r['new'])} | {cell(r['ref'])} | "
                        f"{cell(r['length'])} |")
        picture_rows(tmp, 5)
    finally:
        shutil.rmtree(tmp)
    table = ["## Every shape that is not star-shaped about its centre, and the crescent moon", "",
             "Area log2 p1 / area log2 p99 / aspect log2 p99 of the shape as shipped before, as compiled now,",
             "of the reference map, and of the reference map with the radius laid along its rays by length.", "",
             "| shape | before | now | reference map | reference, radius by length |",
             "|---|---|---|---|---|"] + rows
    pictures = ["", "## Side by side", "",
                "The test picture of `Plivet/make_docs.py` warped into each shape as it was, as it is now, and by",
                "the reference map; then where the picture is squeezed (blue) or enlarged (red), now and by the",
                "reference.", "", "![before, now, reference](spread-compare.png)", ""]
    with open(os.path.join(DOCS, "spread.md"), "w") as f:
        f.write(PAGE_HEAD + "\n".join(table) + "\n" + "\n".join(pictures) + PAGE_LEARNT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
