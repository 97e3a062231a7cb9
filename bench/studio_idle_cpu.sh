#!/bin/sh
# CPU time the studio window takes while nothing happens: starts `shape` on
# a virtual display, lets it settle, then reads its user and system time
# from /proc over SECONDS seconds and prints the share of one core.
#
#   bench/studio_idle_cpu.sh build/release/bin/shape [SECONDS]
set -eu
shape=${1:?usage: studio_idle_cpu.sh PATH/TO/shape [SECONDS]}
seconds=${2:-30}
exec xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  "$0" & pid=$!
  sleep 5
  ticks() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  before=$(ticks)
  sleep "$1"
  after=$(ticks)
  kill $pid
  hz=$(getconf CLK_TCK)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$1" \
    "BEGIN { printf \"idle CPU over %d s: %.2f %% of one core (%d ticks)\\n\", s, 100 * t / hz / s, t }"
' "$shape" "$seconds"
