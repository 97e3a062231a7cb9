#!/usr/bin/env bash
# Times one batch of generated photographs (JPEG and PNG, 800 by 600 to
# 3000 by 2000) warped to the heart shape three ways, in rounds that
# alternate them so that other work on a shared machine slows them alike:
#   batch     one `plivet deform -o DIR` run over every picture
#   loop      a shell loop of single `plivet deform IN OUT` runs
#   parallel  GNU parallel over the single runs, one job per core
#   sshlogin  the same through parallel's machine list, this machine only
# then prints each one's median wall and user time and checks that all of
# them wrote the same bytes.
#
# usage: bench/batch_timing.sh PLIVET [COUNT]   (COUNT pictures, default 200)
#   ROUNDS=n   rounds of every variant (default 3)
#   WORK=dir   where the pictures and outputs go (default /tmp/plivet-batch)
set -euo pipefail

plivet=$(realpath "$1")
count=${2:-200}
rounds=${ROUNDS:-3}
work=${WORK:-/tmp/plivet-batch}
cores=$(nproc)
# ImageMagick's own program, not a wrapper that may stand before it on PATH.
magick=$(command -v convert-im6.q16 || command -v /usr/bin/convert || command -v convert)
mkdir -p "$work/pics"
cd "$work"

sizes=(800x600 1024x768 1600x1200 600x800 2048x1536 2592x1944 2000x3000 3000x2000)
for i in $(seq "$count"); do
  size=${sizes[$((i % ${#sizes[@]}))]}
  name=pics/$(printf 'pic%03d' "$i").$( ((i % 2)) && echo jpg || echo png)
  # A small fractal enlarged: photograph-like detail at a fraction of the cost.
  [ -f "$name" ] || "$magick" -seed "$i" -size 200x150 plasma:fractal -resize "$size!" -blur 0x1 -depth 8 "$name"
done

declare -A commands=(
  [batch]="'$plivet' -q deform -o out-batch/ --shape heart pics/*"
  [loop]="for f in pics/*; do '$plivet' -q deform \"\$f\" out-loop/\"\${f#pics/}\" --shape heart; done"
  [parallel]="parallel -j$cores '$plivet' -q deform {} out-parallel/{/} --shape heart ::: pics/*"
  [sshlogin]="parallel --sshlogin $cores/: '$plivet' -q deform {} out-sshlogin/{/} --shape heart ::: pics/*"
)
variants=(batch loop parallel sshlogin)
: > times.txt
for round in $(seq "$rounds"); do
  for variant in "${variants[@]}"; do
    rm -rf "out-$variant" && mkdir "out-$variant"
    /usr/bin/time -f "$variant %e %U" -a -o times.txt bash -c "${commands[$variant]}"
  done
done

for variant in "${variants[@]:1}"; do
  diff -r out-batch "out-$variant" > /dev/null && echo "out-$variant: same bytes as out-batch" ||
    echo "out-$variant: DIFFERS from out-batch"
done
echo "$count pictures, $(du -sm pics | cut -f1) MB; $rounds rounds, $cores cores"
python3 - "${variants[@]}" <<'PY'
import statistics, sys
times = {}
for line in open("times.txt"):
    name, wall, user = line.split()
    times.setdefault(name, []).append((float(wall), float(user)))
batch = statistics.median(w for w, _ in times["batch"])
print(f"{'variant':<10}{'wall s':>9}{'user s':>9}{'vs batch':>10}   wall of each round")
for name in sys.argv[1:]:
    wall = statistics.median(w for w, _ in times[name])
    user = statistics.median(u for _, u in times[name])
    rounds = " ".join(f"{w:.1f}" for w, _ in times[name])
    print(f"{name:<10}{wall:>9.1f}{user:>9.1f}{wall / batch:>9.2f}x   {rounds}")
PY
