#!/usr/bin/env bash
# Times plivet deform on pictures of one megapixel in several proportions,
# in rounds that alternate the shapes of picture, and prints the median wall
# and processor time of each with its ratio to the square picture, beside the
# median "MapAllPixels time". The pictures are generated PNGs and the output
# is PNG, so the codecs' share stays small and alike.
#
# usage: bench/proportions.sh [PLIVET]   (default: build/release/bin/plivet)
#   ROUNDS=n   rounds after one warm-up round (default 3)
#   WORK=dir   where the inputs and outputs go (default /tmp/plivet-proportions)
#   CHECK=1    also map every picture with --reference and compare the bytes
#              (slow: the reference loop does M x M work for a longer side M)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
plivet=$(realpath "${1:-$here/../build/release/bin/plivet}")
rounds=${ROUNDS:-3}
work=${WORK:-/tmp/plivet-proportions}
magick=$(command -v convert-im6.q16 || command -v /usr/bin/convert || command -v convert)
mkdir -p "$work"
cd "$work"

sizes="1000x1000 2000x500 500x2000 4000x250 250x4000 10000x100 100x10000"
for size in $sizes; do
  [ -f "in-$size.png" ] || "$magick" -seed 1 -size "$size" plasma:fractal "in-$size.png"
done

# The same circle shape as compare.sh.
python3 - > circle.json <<'PY'
import json, math
def ring(cx, cy, r, n=360):
    return [[round(cx + r * math.cos(2 * math.pi * i / n), 4), round(cy - r * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]
rings = [ring(0, 0, 140.0 * (1 - k / 15.5)) for k in range(15)] + [ring(0, 0, 0.05)]
print(json.dumps({"centre": [300, 300], "outline": ring(300, 300, 280), "assist": rings}))
PY
"$plivet" pack circle.json circle.wshp

args=()
for size in $sizes; do args+=(-n "$size" "'$plivet' deform in-$size.png out-$size.png --shape circle.wshp"); done
hyperfine --runs 1 "${args[@]}" --export-json warmup.json > /dev/null
: > rounds.txt
: > maptimes.txt
for round in $(seq "$rounds"); do
  hyperfine --runs 1 "${args[@]}" --export-json "round$round.json" > /dev/null
  echo "round$round.json" >> rounds.txt
  for size in $sizes; do
    "$plivet" deform "in-$size.png" "map-$size.png" --shape circle.wshp --verbose 2>&1 |
      sed -n "s/MapAllPixels time = \([0-9]*\) ms./$size \1/p" >> maptimes.txt
  done
done

if [ "${CHECK:-0}" = 1 ]; then
  for size in $sizes; do
    "$plivet" deform "in-$size.png" "ref-$size.png" --shape circle.wshp --reference 2> /dev/null
    cmp "out-$size.png" "ref-$size.png" && echo "$size: same bytes as the reference loop"
  done
fi

python3 - "$rounds" $sizes <<'PY'
import json, statistics, sys
rounds, sizes = int(sys.argv[1]), sys.argv[2:]
wall, cpu, maps = {}, {}, {}
for name in open("rounds.txt").read().split():
    for r in json.load(open(name))["results"]:
        wall.setdefault(r["command"], []).extend(r["times"])
        cpu.setdefault(r["command"], []).append(r["user"] + r["system"])
for line in open("maptimes.txt"):
    size, ms = line.split()
    maps.setdefault(size, []).append(int(ms))
w = {k: statistics.median(v) for k, v in wall.items()}
c = {k: statistics.median(v) for k, v in cpu.items()}
m = {k: statistics.median(v) for k, v in maps.items()}
square = sizes[0]
print(f"median of {rounds} alternating rounds; one megapixel each, PNG in and out")
print(f"{'picture':<11}{'wall s':>8}{'x square':>10}{'cpu s':>8}{'x square':>10}{'map ms':>8}{'x square':>10}")
for s in sizes:
    print(f"{s:<11}{w[s]:>8.3f}{w[s] / w[square]:>10.2f}{c[s]:>8.3f}{c[s] / c[square]:>10.2f}"
          f"{m[s]:>8.0f}{m[s] / max(m[square], 1):>10.1f}")
PY
