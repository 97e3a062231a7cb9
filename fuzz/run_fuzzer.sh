#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a given time, then merges what it found
# into the target's corpus, keeping only inputs that add coverage.
#
#   fuzz/run_fuzzer.sh TARGET SECONDS
#
# Build first with fuzz/build_libfuzzer.sh. New inputs and any crashing
# input land in build/fuzz-clang/work/TARGET/; the log of the run is
# build/fuzz-clang/work/TARGET/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
seconds=$2
binary=build/fuzz-clang/bin/fuzz_$target
work=build/fuzz-clang/work/$target
corpus=fuzz/corpus/$target
hostile=tests/hostile/$target
mkdir -p "$work/found" "$work/artifacts" "$corpus" "$hostile"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -close_fd_mask=2: the tracer's progress lines stay out of the log; the
# sanitizers still report.
"$binary" "$work/found" "$corpus" "$hostile" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  >"$work/fuzz.log" 2>&1 || echo "fuzz_$target stopped with a finding: see $work/fuzz.log"

# Keep the corpus small: only inputs that reach new code survive the merge
# (-use_counters=0: how often a branch runs does not count as new).
rm -rf "$work/merged"
mkdir -p "$work/merged"
"$binary" -merge=1 -use_counters=0 -rss_limit_mb=2048 -timeout=10 -close_fd_mask=2 \
  "$work/merged" "$corpus" "$work/found" >"$work/merge.log" 2>&1
rm -rf "$corpus"
mv "$work/merged" "$corpus"
grep -E "^#[0-9]+ *DONE|stat::|cov:" "$work/fuzz.log" | tail -12
