#!/usr/bin/env bash
# Times whole commands side by side on one generated 4000 by 3000
# photograph-like JPEG, in rounds that alternate the commands so that a
# machine shared with other work slows them alike:
#   plivet deform (parallel mapper), ImageMagick's DePolar distortion and
#   plivet deform --reference (the straightforward single-threaded loop),
#   each to JPEG and to PNG,
# then prints the median wall times and their ratios, the median
# "MapAllPixels time" of the two mappers and the peak memory of a deform.
#
# usage: bench/compare.sh [PLIVET]   (default: build/speed-rel/bin/plivet)
#   ROUNDS=n   rounds of every command after one warm-up round (default 5)
#   WORK=dir   where the inputs and outputs go (default /tmp/plivet-compare)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
plivet=$(realpath "${1:-$here/../build/speed-rel/bin/plivet}")
rounds=${ROUNDS:-5}
work=${WORK:-/tmp/plivet-compare}
# ImageMagick's own program, not a wrapper that may stand before it on PATH.
magick=$(command -v convert-im6.q16 || command -v /usr/bin/convert || command -v convert)
mkdir -p "$work"
cd "$work"

if [ ! -f photo.jpg ]; then
  "$magick" -seed 1 -size 4000x3000 plasma:fractal -blur 0x1 photo.jpg
fi

# A circle outline with concentric assist rings down to a tiny one.
python3 - > circle.json <<'PY'
import json, math
def ring(cx, cy, r, n=360):
    return [[round(cx + r * math.cos(2 * math.pi * i / n), 4), round(cy - r * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]
rings = [ring(0, 0, 140.0 * (1 - k / 15.5)) for k in range(15)] + [ring(0, 0, 0.05)]
print(json.dumps({"centre": [300, 300], "outline": ring(300, 300, 280), "assist": rings}))
PY
"$plivet" pack circle.json circle.wshp

declare -a names commands
add() { names+=("$1"); commands+=("$2"); }
for ext in jpg png; do
  add "plivet-$ext" "'$plivet' deform photo.jpg out-plivet.$ext --shape circle.wshp"
  add "magick-$ext" "'$magick' photo.jpg -virtual-pixel transparent -interpolate bicubic -distort DePolar 0 out-magick.$ext"
  add "reference-$ext" "'$plivet' deform photo.jpg out-reference.$ext --shape circle.wshp --reference"
done

args=()
for i in "${!names[@]}"; do args+=(-n "${names[$i]}" "${commands[$i]}"); done
hyperfine --runs 1 "${args[@]}" --export-json warmup.json > /dev/null
: > rounds.txt
: > maptimes.txt
for round in $(seq "$rounds"); do
  hyperfine --runs 1 "${args[@]}" --export-json "round$round.json" > /dev/null
  echo "round$round.json" >> rounds.txt
  # MapAllPixels alone, both mappers, in the same round.
  "$plivet" deform photo.jpg map-plivet.jpg --shape circle.wshp --verbose 2>&1 | sed -n 's/MapAllPixels time = \([0-9]*\) ms./plivet \1/p' >> maptimes.txt
  "$plivet" deform photo.jpg map-reference.jpg --shape circle.wshp --reference --verbose 2>&1 |
    sed -n 's/MapAllPixels time = \([0-9]*\) ms./reference \1/p' >> maptimes.txt
done
cmp out-plivet.png out-reference.png && echo "PNG outputs of the two mappers: identical bytes"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
peak_plivet=$(peak "$plivet" deform photo.jpg mem.jpg --shape circle.wshp)
peak_reference=$(peak "$plivet" deform photo.jpg mem.jpg --shape circle.wshp --reference)

python3 - "$rounds" "$peak_plivet" "$peak_reference" <<'PY'
import json, statistics, sys
rounds, peak_plivet, peak_reference = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
times = {}
for name in open("rounds.txt").read().split():
    for r in json.load(open(name))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
med = {k: statistics.median(v) for k, v in times.items()}
cpu = {}
for name in open("rounds.txt").read().split():
    for r in json.load(open(name))["results"]:
        cpu.setdefault(r["command"], []).append(r["user"] + r["system"])
cpu = {k: statistics.median(v) for k, v in cpu.items()}
print(f"\nmedian wall time of {rounds} alternating rounds (s); machine shared, figures indicative")
print(f"{'format':<8}{'plivet':>10}{'magick':>10}{'reference':>11}{'plivet/magick':>15}{'reference/plivet':>18}")
for ext in ("jpg", "png"):
    p, m, r = med[f"plivet-{ext}"], med[f"magick-{ext}"], med[f"reference-{ext}"]
    print(f"{ext:<8}{p:>10.3f}{m:>10.3f}{r:>11.3f}{p / m:>15.3f}{r / p:>18.2f}")
print("median processor time, user + system (s): less sensitive to other work on the machine")
for ext in ("jpg", "png"):
    p, m, r = cpu[f"plivet-{ext}"], cpu[f"magick-{ext}"], cpu[f"reference-{ext}"]
    print(f"{ext:<8}{p:>10.3f}{m:>10.3f}{r:>11.3f}{p / m:>15.3f}{r / p:>18.2f}")
maps = {}
for line in open("maptimes.txt"):
    who, ms = line.split()
    maps.setdefault(who, []).append(int(ms))
mp, mr = statistics.median(maps["plivet"]), statistics.median(maps["reference"])
print(f"\nMapAllPixels alone (median ms): parallel {mp:.0f}, reference {mr:.0f}, speed-up {mr / max(mp, 1):.2f}x")
pixel_mb = 4000 * 3000 * 4 / 2**20
print(f"peak memory of a whole deform to JPEG: parallel {peak_plivet / 1024:.0f} MiB, reference "
      f"{peak_reference / 1024:.0f} MiB; the picture's pixels are {pixel_mb:.0f} MiB")
PY
