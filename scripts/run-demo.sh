#!/usr/bin/env bash
# Lays out a demo install root under the build folder and starts the launcher from it.
# Usage: scripts/run-demo.sh <build folder>
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
repo_dir="$(cd "$(dirname "$0")/.." && pwd)"
root="$build_dir/install-root"
programs="$build_dir/programs"

mkdir -p "$root/sablony" "$root/_napoveda"
# The data root and the backups hold the firms' wages and birth numbers: their owner's alone.
mkdir -p -m 700 "$root/data"
# The backup root that Morvel.ini names below: backups and the livestock month deletion need it.
mkdir -p -m 700 "$root/zalohy"

# Program name -> folder of the install root.
declare -A folders=(
  [Morvel]=Vorn [Ledgrix]=Ucet [Payrix]=Wagedir [Daz]=Inv_maj
  [Vuradur]=Vuradur [Zudodo]=Zudodo [Zodoziv]=Zodoziv [Raruzezu]=Firma
)
for program in "${!folders[@]}"; do
  mkdir -p "$root/${folders[$program]}"
  if [ -x "$programs/$program" ]; then
    # A copy, not a link: a program finds the install root from its own folder.
    cp -f "$programs/$program" "$root/${folders[$program]}/$program"
  fi
done

# The Czech collations for other SQLite programs (docs/TABLES_OUTSIDE.md).
if [ -f "$programs/morvel_czech.so" ]; then
  mkdir -p "$root/sqlite"
  cp -f "$programs/morvel_czech.so" "$root/sqlite/morvel_czech.so"
fi

# Templates and help pages are refreshed, files the user changed in the root are kept.
cp -rn "$repo_dir/data/sablony/." "$root/sablony/"
cp -rn "$repo_dir/data/napoveda/." "$root/_napoveda/"

if [ ! -f "$root/Morvel.ini" ]; then
  cat > "$root/Morvel.ini" <<INI
[data]
root=$root/data

[system]
dir_vystupy=$root/vystupy

[Backup]
root=$root/zalohy
INI
fi

if [ -x "$programs/MorvelDemo" ]; then
  "$programs/MorvelDemo" "$root"
fi

echo "Instalační složka: $root"
exec "$root/Vorn/Morvel"
