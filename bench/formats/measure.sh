#!/usr/bin/env bash
# Every picture format and kind against ImageMagick as the reference
# decoder (docs/formats.md gives the outcome):
#   cmake --preset release && cmake --build --preset release --target plivet_picture_dump
#   bench/formats/measure.sh build/release/bin/plivet_picture_dump [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dump=$(realpath "$1")
folder=${2:-$(mktemp -d)}
bash "$here/make_pictures.sh" "$folder" 2>/dev/null
python3 "$here/handmade.py" "$folder"
python3 "$here/compare.py" "$dump" "$folder"
