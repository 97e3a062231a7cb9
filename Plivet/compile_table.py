#!/usr/bin/env python3
"""Prints the compile table (levels, size, compile time, folds, area spread)
of traced outlines: one row per .wpoly, or the reason it was refused.

usage: compile_table.py PLIVET WPOLY...
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
import make_docs  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    plivet = sys.argv[1]
    print("| outline | checks | levels | points | file bytes | compile ms | folded cells | deepest fold px "
          "| area log2 p1 / p99 |")
    print("|---|---|---|---|---|---|---|---|---|")
    for wpoly in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(wpoly))[0]
        r = make_docs.report_of(plivet, wpoly)
        if r["result"] != "pass":
            run = subprocess.run([plivet, "compile", wpoly, os.path.join(tempfile.gettempdir(), name + ".wshp")], capture_output=True, text=True)
            print(f"| {name} | refused: {run.stderr.strip().split(': ', 2)[-1]} | | | | | | | |")
            continue
        print("| {} | pass | {} | {} | {} | {:.0f} | {} | {} | {} / {} |".format(
            name, r["levels"][0], r["levels"][1], r["bytes"], float(r["ms"]), r["fold"][0], r["fold"][1],
            r["area"][0], r["area"][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
