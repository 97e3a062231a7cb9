#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer, into build/fuzz-clang/bin/fuzz_<target>.
# Needs Debian's clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz-clang
targets=(wshp_outline wshp_assist bmp png jpeg webp heif tiff gif drawing trace pack_json wpoly svg scan)

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link" \
  -DPLIVET_SANITIZE=ON -DPLIVET_LIBFUZZER=ON \
  -DPLIVET_BUILD_TESTS=OFF -DPLIVET_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"
