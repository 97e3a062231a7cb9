#!/usr/bin/env bash
# Sets everything up, builds the release programs and runs the product's main
# job on a generated picture.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/bin/plivet --help
