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

With --before REV (a git revision of this repository, the library as it was
before a remake) every figure that changed is shown as "before -> now", a
summary counts the shapes that meet the spread targets before and now, and
the contact sheet shows each shape whose file changed as it was beside it.

usage: make_docs.py PLIVET [--work DIR] [--before REV]
"""

import argparse
import math
import os
import re
import resource
import shutil
import statistics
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


def compiles_to(plivet, wpoly, shape):
    """True when compiling the outline now gives the bytes of `shape`."""
    out = tempfile.mktemp(suffix=".wshp")
    subprocess.run([plivet, "compile", wpoly, out], capture_output=True)
    if not os.path.exists(out):
        return False
    with open(out, "rb") as a, open(shape, "rb") as b:
        same = a.read() == b.read()
    os.remove(out)
    return same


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
    "grid of the picture; holes: pixels inside the outline that no sample reaches, the engine's",
    "supplementary samples included, in a picture of 1000 or of 100 px, the worse of the two",
    "(before the engine fills such pinholes). Compile ms is the wall time the report gives on the shared 2-core",
    "machine; CPU s is the processor time of a plain `plivet compile` of the outline.", "",
]

TABLE_HEAD = [
    "| shape | kind | checks | levels | points | folded cells | deepest fold px | turn p99 / max deg "
    "| area log2 p1 / p99 | aspect log2 p99 | holes % | compile ms | CPU s | file bytes |",
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
]
COLUMNS = [c.strip() for c in TABLE_HEAD[0].strip("|").split("|")]


def shape_cells(plivet, theme, name, wpoly):
    """The table cells of one shipped shape, by column name."""
    r = report_of(plivet, wpoly)
    cpu, _ = compile_cpu(plivet, wpoly)
    centre, points = make_library.read_wpoly(wpoly)
    kind = "star" if make_library.star_shaped(points, centre) else "not star"
    values = [f"{theme}/{name}", kind, r["result"], r["levels"][0], r["levels"][1], r["fold"][0], r["fold"][1],
              "{} / {}".format(*r["turn"]), "{} / {}".format(*r["area"]), r["aspect"], r["holes"],
              "{:.0f}".format(float(r["ms"])), "{:.2f}".format(cpu), r["bytes"]]
    return dict(zip(COLUMNS, values))


def table_row(cells, before):
    """A row of the table; a figure that changed since `before` (the cells
    of the same shape on the earlier page) reads "before -> now"."""
    out = []
    for column in COLUMNS:
        now, was = cells.get(column, ""), before.get(column) if before else None
        out.append(now if was in (None, now) else f"{was} \u2192 {now}")
    return "| " + " | ".join(out) + " |"


# ------------------------------------------------------ the library before

def git_show(rev, path):
    """The bytes of `path` (from the repository's top) at `rev`, or None."""
    run = subprocess.run(["git", "-C", HERE, "show", f"{rev}:{path}"], capture_output=True)
    return run.stdout if run.returncode == 0 else None


def page_cells(page):
    """Cells of the shape table of an earlier docs/shapes.md, by shape and
    column name (only the figure after an arrow, if that page had any)."""
    rows, columns = {}, None
    for line in page.splitlines():
        if not line.startswith("|"):
            if columns and rows:
                break   # the first table only
            continue
        cells = [c.strip().split("\u2192")[-1].strip() for c in line.strip().strip("|").split("|")]
        if cells[0] == "shape":
            columns = cells
        elif columns and "/" in cells[0] and len(cells) == len(columns):
            rows[cells[0].split(" ")[0]] = dict(zip(columns, cells))  # without " (kept)"
    return rows


def figures(cells):
    """The figures the summary counts, as numbers, from a row's cells."""
    try:
        p1, p99 = (float(v) for v in cells["area log2 p1 / p99"].split("/"))
        return {"area p1": p1, "area p99": p99, "turn": float(cells["turn p99 / max deg"].split("/")[0]),
                "fold": float(cells["deepest fold px"]), "holes": float(cells["holes %"]),
                "bytes": int(cells["file bytes"]), "cpu": float(cells["CPU s"])}
    except (KeyError, ValueError):
        return None


def meets_spread_targets(f):
    """The spread targets every shape should meet (as compile_table.py has them)."""
    return f["area p1"] >= -3.5 and f["area p99"] <= 2.5 and f["turn"] <= 60.0 and f["fold"] <= 0.5


def summary(label, rows):
    """One line of the before/now summary over the cells of every shape."""
    f = [x for x in (figures(r) for r in rows) if x]
    if not f:
        return f"| {label} | | | | | | |"
    cpu = [x["cpu"] for x in f]
    return "| {} | {} | {} of {} | {} | {} | {:.2f} | {:.2f} |".format(
        label, len(f), sum(meets_spread_targets(x) for x in f), len(f), sum(x["holes"] > 0 for x in f),
        max(x["bytes"] for x in f), max(cpu), statistics.median(cpu))


SUMMARY_HEAD = [
    "| library | shapes | meet area p1 >= -3.5, p99 <= 2.5, turning p99 <= 60 deg, fold <= 0.5 px "
    "| with holes | file bytes max | CPU s max | CPU s median |",
    "|---|---|---|---|---|---|---|",
]


def missing_row(plivet, theme, name, wpoly):
    if not os.path.exists(wpoly):
        return f"| {theme}/{name} | ? | no traced outline: run make_library.py first |"
    centre, points = make_library.read_wpoly(wpoly)
    kind = "star" if make_library.star_shaped(points, centre) else "not star"
    _, reason = compile_cpu(plivet, wpoly)
    return f"| {theme}/{name} | {kind} | {reason or 'compiles now: run make_library.py again'} |"


def contact_sheet(plivet, shipped, tmp, before=None):
    """One picture warped into every shipped shape, tiled with labels; a
    shape whose file differs at revision `before` also as it was there."""
    picture = os.path.join(tmp, "picture.bmp")
    test_picture(picture)
    tiles = ["-label", "picture", picture]

    def warp(shape, out, label):
        subprocess.run([plivet, "deform", picture, out, "--shape", shape], check=True, capture_output=True)
        tiles.extend(["-label", label, out])
    for theme, name in shipped:
        shape = os.path.join(HERE, theme, name + ".wshp")
        old = git_show(before, f"Plivet/{theme}/{name}.wshp") if before else None
        with open(shape, "rb") as f:
            changed = old is not None and old != f.read()
        if changed:
            old_shape = os.path.join(tmp, f"{theme}-{name}-before.wshp")
            with open(old_shape, "wb") as f:
                f.write(old)
            warp(old_shape, os.path.join(tmp, f"{theme}-{name}-before.png"), f"{name} before")
        warp(shape, os.path.join(tmp, f"{theme}-{name}.png"), f"{name} now" if changed else name)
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
    parser.add_argument("--before", metavar="REV", help="git revision with the library before a remake")
    args = parser.parse_args()
    if not os.path.exists(LABEL_FONT):
        print(f"make_docs.py: {LABEL_FONT} is missing; install fonts-dejavu-core (scripts/setup.sh)",
              file=sys.stderr)
        return 1

    earlier = {}
    if args.before:
        page = git_show(args.before, "docs/shapes.md")
        if page is None:
            print(f"make_docs.py: no docs/shapes.md at {args.before}", file=sys.stderr)
            return 1
        earlier = page_cells(page.decode())
    rows, missing, shipped, cells_now = [], [], [], []
    themes = list(dict.fromkeys(theme for theme, _, _ in make_library.SHAPES))
    for theme, name, _ in sorted(make_library.SHAPES, key=lambda shape: themes.index(shape[0])):
        wpoly = make_library.outline_path(args.work, theme, name)
        if os.path.exists(wpoly) and os.path.exists(os.path.join(HERE, theme, name + ".wshp")):
            before = earlier.get(f"{theme}/{name}")
            shape = os.path.join(HERE, theme, name + ".wshp")
            if before and not compiles_to(args.plivet, wpoly, shape):
                # The earlier file was kept (the compiler's own was worse on
                # some count): its figures are the earlier page's.
                cells = dict(before, shape=f"{theme}/{name} (kept)")
                rows.append(table_row(cells, None))
            else:
                cells = shape_cells(args.plivet, theme, name, wpoly)
                rows.append(table_row(cells, before))
            cells_now.append(cells)
            shipped.append((theme, name))
        else:
            missing.append(missing_row(args.plivet, theme, name, wpoly))
        print(f"{theme}/{name}", flush=True)

    count = f"{len(shipped)} shapes are shipped"
    if missing:
        count += f"; {len(missing)} more are drawn but not yet in the library (below)"
    lines = HEADER + [count + ".", ""]
    if args.before:
        lines += [f"Before: the library at `{args.before}`; a figure that changed since reads before \u2192 now,",
                  "and the contact sheet shows each shape whose file changed as it was, then as it is. A shape",
                  "marked (kept) ships its earlier file, which the compiler no longer gives; its figures are those",
                  "of the earlier page.",
                  "The spread against a reference map: [spread.md](spread.md).", ""]
        lines += SUMMARY_HEAD + [summary("before", earlier.values()), summary("now", cells_now), ""]
    lines += TABLE_HEAD + rows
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
        contact_sheet(args.plivet, shipped, tmp, args.before)
    finally:
        shutil.rmtree(tmp)
    with open(page, "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
