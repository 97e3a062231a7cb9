#!/usr/bin/env python3
"""Runs `plivet make-shape` over the sets of make_sets.py and reports, per
set, how many inputs made a shape and how many were refused (with each
refusal's message), the processor time (median and maximum) and the size of
the made files (median and maximum). With --sheet, also warps one picture
into a sample of the made shapes with `plivet deform` and lays them out as a
contact sheet (ImageMagick's montage).

    bench/makeshape/run_sets.py build/release/bin/plivet SETS_DIR [--report FILE.md]
        [--sheet FILE.png --picture PICTURE]
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile


def run_timed(command):
    """The finished process and the processor time (user + system) it took."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return done, cpu


def run_plivet(command, out):
    """Runs plivet to write `out`: whether it was made, the refusal's message
    (the text after "plivet: INPUT: ") and the processor time."""
    done, cpu = run_timed(command + [out])
    made = done.returncode == 0 and os.path.exists(out)
    return made, "" if made else done.stderr.strip().split(": ", 2)[-1], cpu


def write_report(report, path):
    """To `path`, or to standard output without one."""
    if path:
        with open(path, "w") as f:
            f.write(report)
    else:
        sys.stdout.write(report)


def inputs(sets):
    """(set name, label, make-shape arguments before OUTPUT) for every input."""
    items = []
    with open(os.path.join(sets, "letters.txt")) as f:
        for line in f:
            font, text = line.rstrip("\n").split("\t")
            items.append(("letters", f"{font.split(':')[0]} {text}", ["--text", text, "--font", font]))
    for sub in ("icons", "scans"):
        for name in sorted(os.listdir(os.path.join(sets, sub))):
            items.append((sub, name, [os.path.join(sets, sub, name)]))
    return items


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plivet")
    parser.add_argument("sets")
    parser.add_argument("--report", help="write the Markdown report here (default: standard output)")
    parser.add_argument("--sheet", help="write a contact sheet of warped pictures here")
    parser.add_argument("--picture", help="the picture warped for the sheet")
    parser.add_argument("--keep", help="keep the made shapes in this folder")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="make-shape-sets-")
    os.makedirs(work, exist_ok=True)
    results = []
    for index, (group, label, command) in enumerate(inputs(args.sets)):
        out = os.path.join(work, f"{index:03d}.wshp")
        made, message, cpu = run_plivet([args.plivet, "make-shape"] + command, out)
        size = os.path.getsize(out) if made else 0
        results.append({"group": group, "label": label, "made": made, "message": message, "cpu": cpu,
                        "size": size, "shape": out})
        print(f"{group:8} {label:40} {'made' if made else 'refused'} {cpu:6.2f} s {size:8d} {message}",
              file=sys.stderr)

    lines = ["# Making shapes from letters, icons and scans", "",
             "`plivet make-shape` over the sets of `bench/makeshape/make_sets.py` (letters and digits of",
             "DejaVu Sans Bold and DejaVu Serif Bold, icon silhouettes of the Adwaita icon theme as SVG files",
             "and as PNG pictures with transparency, drawings worn as scans and phone photos), measured by",
             "`bench/makeshape/run_sets.py` (release build). CPU s is the processor time (user + system) of",
             "the whole command: reading, finding the outline, compiling and writing.", "",
             "| set | inputs | made | refused | CPU s median | CPU s max | file bytes median | file bytes max |",
             "|---|---|---|---|---|---|---|---|"]
    for group in ("letters", "icons", "scans", "all"):
        rows = [r for r in results if group in ("all", r["group"])]
        made = [r for r in rows if r["made"]]
        cpus = [r["cpu"] for r in rows]
        sizes = [r["size"] for r in made]
        if not rows:
            lines.append(f"| {group} | 0 | 0 | 0 | | | | |")  # an empty set folder
            continue
        lines.append(f"| {group} | {len(rows)} | {len(made)} | {len(rows) - len(made)} | "
                     f"{statistics.median(cpus):.2f} | {max(cpus):.2f} | "
                     f"{int(statistics.median(sizes)) if sizes else 0} | {max(sizes) if sizes else 0} |")
    lines += ["", "Refusals:", "", "| set | input | CPU s | message |", "|---|---|---|---|"]
    for r in results:
        if not r["made"]:
            lines.append(f"| {r['group']} | {r['label']} | {r['cpu']:.2f} | {r['message']} |")
    lines += ["", "Slowest five:", "", "| set | input | CPU s | made |", "|---|---|---|---|"]
    for r in sorted(results, key=lambda r: -r["cpu"])[:5]:
        lines.append(f"| {r['group']} | {r['label']} | {r['cpu']:.2f} | {'yes' if r['made'] else 'no'} |")
    report = "\n".join(lines) + "\n"
    write_report(report, args.report)

    if args.sheet and args.picture:
        make_sheet(args, results, work)
    return 0


def make_sheet(args, results, work):
    """One picture warped into every sixth made shape of each set."""
    tiles = []
    for group in ("letters", "icons", "scans"):
        made = [r for r in results if r["group"] == group and r["made"]]
        step = max(1, len(made) // 8)
        for r in made[::step][:8]:
            warped = r["shape"][:-5] + ".png"
            subprocess.run([args.plivet, "deform", args.picture, warped, "--shape", r["shape"]], check=True,
                           capture_output=True)
            tiles += ["-label", r["label"].rsplit(".", 1)[0], warped]
    subprocess.run(["montage", "-font", "DejaVu-Sans", "-pointsize", "12", "-background", "white",
                    "-geometry", "150x150+6+6", "-tile", "8x"] + tiles + [args.sheet], check=True)


if __name__ == "__main__":
    sys.exit(main())
