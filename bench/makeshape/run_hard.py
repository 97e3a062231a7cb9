#!/usr/bin/env python3
"""Makes shapes of the outlines known to be hard (sharp corners, tight notches,
long thin arms) and reports, for each, whether a shape was made or the message
of the refusal, and the processor time.

    bench/makeshape/run_hard.py build/release/bin/plivet [--report FILE.md]

Letters go through `plivet make-shape --text`; the traced outlines of
authoring/tests/outline-set through `plivet compile`.
"""

import argparse
import os
import sys
import tempfile

from run_sets import run_plivet, write_report

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINES = os.path.join(HERE, "..", "..", "authoring", "tests", "outline-set")

FONTS = ["DejaVu Sans:bold", "DejaVu Serif:bold"]
LETTERS = "MNWw3zZ"
# The traced outlines: every synthetic one, and the icons among the hard ones.
ICONS = ["headphones", "headphones-colour", "paperclip", "music-note", "aeroplane-mode"]


def cases():
    """(label, plivet arguments before OUTPUT)"""
    for font in FONTS:
        for letter in LETTERS:
            yield f"{font.split(':')[0]} Bold {letter}", ["make-shape", "--text", letter, "--font", font]
    synthetic = os.path.join(OUTLINES, "synthetic")
    for name in sorted(os.listdir(synthetic)):
        yield f"synthetic/{name}", ["compile", os.path.join(synthetic, name)]
    for icon in ICONS:
        yield f"icons/{icon}.wpoly", ["compile", os.path.join(OUTLINES, "icons", icon + ".wpoly")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plivet")
    parser.add_argument("--report", help="write the Markdown table here (default: standard output)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="make-shape-hard-")
    lines = ["| input | command | made | CPU s | message |", "|---|---|---|---|---|"]
    for index, (label, command) in enumerate(cases()):
        out = os.path.join(work, f"{index:03d}.wshp")
        made, message, cpu = run_plivet([args.plivet] + command, out)
        lines.append(f"| {label} | {command[0]} | {'made' if made else 'refused'} | {cpu:.2f} | {message} |")
        print(lines[-1], file=sys.stderr)
    write_report("\n".join(lines) + "\n", args.report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
