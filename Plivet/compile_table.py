#!/usr/bin/env python3
"""Compiles traced outlines and prints how evenly each shape spreads a
picture, against the targets every shape must reach: one row per .wpoly
(or the reason it was refused), then how many met every target.

Targets: area log2 p1 >= -3.5 and p99 <= 2.5, spoke turning p99 <= 60 deg,
deepest fold <= 0.5 px, file <= 256 KB, compile <= 1 s of processor time
(a plain `plivet compile`, so it depends on the machine's load).

usage: compile_table.py PLIVET WPOLY...
"""

import os
import statistics
import sys

sys.dont_write_bytecode = True
import make_docs  # noqa: E402

TARGETS = [
    ("area p1", lambda r, cpu: float(r["area"][0]) >= -3.5),
    ("area p99", lambda r, cpu: float(r["area"][1]) <= 2.5),
    ("turning", lambda r, cpu: float(r["turn"][0]) <= 60.0),
    ("fold", lambda r, cpu: float(r["fold"][1]) <= 0.5),
    ("bytes", lambda r, cpu: int(r["bytes"]) <= 256 * 1024),
    ("CPU", lambda r, cpu: cpu <= 1.0),
]

HEAD = ("| outline | checks | levels | file bytes | CPU s | deepest fold px | turn p99 deg | area log2 p1 / p99 "
        "| aspect log2 p99 | squeezed / enlarged / sliver % | holes % | misses |")


def row(plivet, wpoly):
    """The table row of one outline, the targets it misses (None: refused)
    and its report and CPU seconds."""
    name = os.path.splitext(os.path.basename(wpoly))[0]
    cpu, reason = make_docs.compile_cpu(plivet, wpoly)
    if reason:
        return f"| {name} | refused: {reason} |" + " |" * 10, None, None, cpu
    r = make_docs.report_of(plivet, wpoly)
    misses = [label for label, met in TARGETS if not met(r, cpu)]
    return "| {} | {} | {} | {} | {:.2f} | {} | {} | {} / {} | {} | {} / {} / {} | {} | {} |".format(
        name, r["result"], r["levels"][0], r["bytes"], cpu, r["fold"][1], r["turn"][0], r["area"][0],
        r["area"][1], r["aspect"], *r["shares"], r["holes"], ", ".join(misses) or "none"), misses, r, cpu


def summary(compiled):
    """How many compiled outlines meet each target, with holes, the largest
    file and the CPU seconds (max, median); `compiled` holds (report, cpu)."""
    if not compiled:
        return "none compiled."
    met = ", ".join(f"{label} {sum(test(r, cpu) for r, cpu in compiled)}" for label, test in TARGETS)
    spread = sum(all(test(r, cpu) for _, test in TARGETS[:4]) for r, cpu in compiled)
    cpu = [c for _, c in compiled]
    return "Of {} compiled, meeting each target: {}; all four spread targets: {}; with holes: {}; " \
           "file bytes max {}; CPU s max {:.2f}, median {:.2f}.".format(
               len(compiled), met, spread, sum(float(r["holes"]) > 0 for r, _ in compiled),
               max(int(r["bytes"]) for r, _ in compiled), max(cpu), statistics.median(cpu))


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    plivet = sys.argv[1]
    print(HEAD)
    print("|---" * (HEAD.count("|") - 1) + "|")
    met = refused = 0
    compiled = []
    for wpoly in sys.argv[2:]:
        line, misses, report, cpu = row(plivet, wpoly)
        print(line, flush=True)
        if misses is None:
            refused += 1
            continue
        compiled.append((report, cpu))
        met += not misses
    total = len(sys.argv) - 2
    print(f"\n{met} of {total} outlines meet every target; {refused} refused.")
    print(summary(compiled))
    return 0


if __name__ == "__main__":
    sys.exit(main())
