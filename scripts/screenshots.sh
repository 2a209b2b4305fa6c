#!/usr/bin/env bash
# Draws every window of every program into <build folder>/screenshots/ as PNG files named after
# the window, offscreen on a 1280x1024 desk with the demonstration firm in a fresh install root,
# under the C locale.
# Usage: scripts/screenshots.sh <build folder> [part of a window's name: only those windows]
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
repo_dir="$(cd "$(dirname "$0")/.." && pwd)"
root="$build_dir/screenshot-root"
pictures="$build_dir/screenshots"

rm -rf "$root" "$pictures"
# Under a system of no language at all: every text the pictures show is the suite's Czech, Qt's own
# dialogs (the file dialog's "Složka" and dates) included.
LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= \
  "$build_dir/programs/window_gallery" "$repo_dir/data" "$root" "$pictures" ${2:+"$2"}
