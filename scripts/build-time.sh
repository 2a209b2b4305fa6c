#!/usr/bin/env bash
# Times a clean `make test` of a clone on 2 cores, as CI on a small machine runs it:
#   1. cold: a clone in a temporary folder with an empty compiler cache;
#   2. warm: a second clone in another folder, reusing the cache the first one filled.
# Usage: scripts/build-time.sh [commit]   (default: the checkout's HEAD; uncommitted work is not
# measured). CORES (default 0,1) and JOBS (default 2) change the limit; KEEP=1 keeps the folder.
set -euo pipefail

checkout="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$checkout" rev-parse "${1:-HEAD}")"
cores="${CORES:-0,1}"
jobs="${JOBS:-2}"
work="$(mktemp -d /tmp/morvel-build-time-XXXXXX)"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

export CCACHE_DIR="$work/ccache"
mkdir -p "$CCACHE_DIR"

report() { echo "[build-time] $*"; }

# One clean `make test` in a fresh clone at $work/$1; prints its wall time in seconds.
timed_run() {
    local folder="$work/$1"
    git clone -q --shared --no-checkout "$checkout" "$folder"
    git -C "$folder" checkout -q --detach "$commit"
    ccache --zero-stats >/dev/null
    report "$1: $(nproc) cores on the machine, load $(cut -d' ' -f1-3 /proc/loadavg) at start"
    local start end cpu
    start=$(date +%s)
    # CPU time alongside wall time: on a shared machine the wall time says more about the others.
    # `times` in the shell that ran the build gives its children's user and system time.
    cpu=$(cd "$folder" && bash -c 'taskset -c "$0" make test JOBS="$1" >"$2" 2>&1 || exit 1; times' \
              "$cores" "$jobs" "$work/$1.log" | tail -1 | tr 'ms' '  ' |
          awk '{printf "%.0f", $1 * 60 + $2 + $3 * 60 + $4}') || {
        tail -50 "$work/$1.log"
        report "$1: make test failed (log: $work/$1.log)"
        return 1
    }
    end=$(date +%s)
    report "$1: cpu $cpu s user+sys ($(awk -v c="$cpu" 'BEGIN {printf "%.1f", c / 120}') min on 2 cores with nothing else running)"
    report "$1: load $(cut -d' ' -f1-3 /proc/loadavg) at end"
    report "$1: $(ccache --print-stats | awk -F'\t' '$1 ~ /^(direct_cache_hit|preprocessed_cache_hit|cache_miss)$/ {printf "%s=%s ", $1, $2}')"
    report "$1: tests $(grep -Eo 'Total Test time \(real\) = +[0-9.]+ sec' "$work/$1.log" | grep -Eo '[0-9.]+ sec')"
    report "$1: $((end - start)) s ($(( (end - start) / 60 )) min $(( (end - start) % 60 )) s) wall"
}

report "commit $(git -C "$checkout" log -1 --format='%h %s' "$commit")"
report "cores $cores, JOBS=$jobs, cache $CCACHE_DIR"
timed_run cold
timed_run warm-elsewhere
