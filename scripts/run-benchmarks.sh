#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
build=${1:-build}
for b in "$build"/benchmarks/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_counters_tabular=true
done
