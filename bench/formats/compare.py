"""Each picture of a folder through plivet_picture_dump and through
ImageMagick, side by side: loads exactly, loads within N of it (the largest
difference of any channel of any pixel, colour under full transparency not
counted, and the mean), or refused with which message.

    compare.py PLIVET_PICTURE_DUMP FOLDER
"""
import os
import subprocess
import sys
import tempfile

SRGB = "/usr/share/color/icc/ghostscript/srgb.icc"
dump, folder = sys.argv[1], sys.argv[2]
scratch = tempfile.mkdtemp()
ours_file = os.path.join(scratch, "ours.rgba")
ref_file = os.path.join(scratch, "ref.rgba")
rows = []
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    ours = subprocess.run([dump, path, ours_file], capture_output=True, text=True)
    if ours.returncode != 0:
        line = ours.stdout.strip().split("\t")
        rows.append((name, "refused", line[1] if len(line) > 1 else ours.stderr[-200:], ""))
        continue
    w, h = map(int, ours.stdout.split())
    profiles = subprocess.run(["identify", "-format", "%[profiles]", path + "[0]"], capture_output=True, text=True).stdout
    ref_args = ["convert", path + "[0]", "-auto-orient"]
    if "icc" in profiles or "icm" in profiles:
        ref_args += ["-profile", SRGB]
    ref_args += ["-depth", "8", "rgba:" + ref_file]
    r = subprocess.run(ref_args, capture_output=True, text=True)
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], capture_output=True, text=True).stdout.split()
    if r.returncode != 0 or not os.path.exists(ref_file):
        rows.append((name, f"loads {w}x{h}", "no reference: ImageMagick refuses it", ""))
        continue
    a = open(ours_file, "rb").read()
    b = open(ref_file, "rb").read()
    os.remove(ref_file)
    if len(a) != len(b):
        rows.append((name, f"loads {w}x{h}", f"reference is {len(b)//4} pixels", ""))
        continue
    if a == b:
        rows.append((name, f"loads {w}x{h}", "exact", "mean 0.00"))
        continue
    worst = 0
    total = 0
    n = 0
    for i in range(0, len(a), 4):
        if a[i + 3] == 0 and b[i + 3] == 0:
            d = 0  # colour under full transparency does not show
        else:
            d = max(abs(a[i + k] - b[i + k]) for k in range(4))
        worst = max(worst, d)
        total += d
        n += 1
    verdict = "exact" if worst == 0 else f"within {worst}"
    rows.append((name, f"loads {w}x{h}", verdict, f"mean {total / n:.2f}"))
for r in rows:
    print(" | ".join(r))
