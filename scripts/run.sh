#!/usr/bin/env bash
# Sets everything up, builds the release programs and starts the studio.
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) the studio window opens and
# the script ends when it is closed. Without one (a server, a container) the
# script does the product's job on the command line and ends by itself: it
# warps a sample picture into the first shape of the library (out/), then
# starts the studio for a few seconds on a virtual display (Xvfb) and saves
# what it showed as out/studio.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

bin=build/release/bin
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the studio ($bin/shape); close its window to end."
  exec "$bin/shape"
fi

mkdir -p out
sample=shape/resources/picture146.png
shape_file=$(find "$bin/Plivet" -name '*.wshp' 2>/dev/null | LC_ALL=C sort | head -n 1 || true)
if [ -n "$shape_file" ]; then
  "$bin/plivet" deform "$sample" out/sample-shaped.png --shape "$shape_file"
  echo "Warped $sample into the shape $(basename "$shape_file" .wshp): $(pwd)/out/sample-shaped.png"
else
  echo "No shapes found in $bin/Plivet: the sample warp is skipped." >&2
fi

echo "No display here: starting the studio on a virtual display (Xvfb) for a few seconds."
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" 2>/dev/null &
  studio=$!
  sleep 5
  "$2" screen "$3" 2>/dev/null || echo "Could not take the screenshot." >&2
  kill "$studio" 2>/dev/null || true
  wait "$studio" 2>/dev/null || true
' run-studio "$bin/shape" "$bin/studio_snapshot" out/studio.png
if [ -f out/studio.png ]; then
  echo "Screenshot of the studio: $(pwd)/out/studio.png"
fi
echo "On a machine with a display, scripts/run.sh opens the studio window instead."
