#!/usr/bin/env bash
# Sets everything up, builds the release programs and starts the studio.
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) the studio window opens and
# the script ends when it is closed. Without one (a server, a container) the
# script does the product's job on the command line and ends by itself: it
# warps a sample picture into the first shape of the library (out/), then
# starts the studio for a few seconds on a virtual display (Xvfb) and saves
# what it showed as out/studio.png. It ends with status 0 only when both exist.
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
rm -f out/sample-shaped.png out/studio.png
sample=shape/resources/picture146.png
shape_file=$(find "$bin/Plivet" -iname '*.wshp' 2>/dev/null | LC_ALL=C sort | head -n 1)
if [ -z "$shape_file" ]; then
  echo "No shapes found in $bin/Plivet: the build did not place the shape library." >&2
  exit 1
fi
shape_name=$(basename "${shape_file%.*}")
"$bin/plivet" deform "$sample" out/sample-shaped.png --shape "$shape_file"

echo "No display here: showing the studio on a virtual display (Xvfb) for a few seconds."
# The studio's own messages go to a log so that a failure can be looked into.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" 2>"$4" &
  studio=$!
  sleep 5
  "$2" screen "$3" 2>>"$4"
  status=$?
  kill "$studio" 2>/dev/null
  wait "$studio" 2>/dev/null
  exit $status
' run-studio "$bin/shape" "$bin/studio_snapshot" out/studio.png out/studio.log || true
if [ ! -s out/studio.png ]; then
  echo "Could not take the screenshot of the studio; its messages are in $(pwd)/out/studio.log." >&2
  exit 1
fi

echo
echo "Done."
echo "  Sample picture warped into the shape \"$shape_name\": $(pwd)/out/sample-shaped.png"
echo "  Screenshot of the studio:                   $(pwd)/out/studio.png"
echo "On a machine with a display, scripts/run.sh opens the studio window instead."
