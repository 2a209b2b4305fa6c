#!/usr/bin/env bash
# Lists the folders of src/ that docs/ARCHITECTURE.md's map has no line for, and the map's lines
# for folders that are gone; exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
faults=0
while IFS= read -r folder; do
  if ! grep -q "^${folder}/ " docs/ARCHITECTURE.md; then
    echo "docs/ARCHITECTURE.md has no line for ${folder}/"
    faults=1
  fi
done < <(find src -type d | sort)
while IFS= read -r folder; do
  if [ ! -d "$folder" ]; then
    echo "docs/ARCHITECTURE.md has a line for ${folder}/, which is gone"
    faults=1
  fi
done < <(grep -oE '^src/[^ ]*/ ' docs/ARCHITECTURE.md | sed 's#/ $##')
exit $faults
