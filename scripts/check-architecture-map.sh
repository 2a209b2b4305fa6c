#!/usr/bin/env bash
# Lists the folders of src/ that docs/ARCHITECTURE.md's map has no line for, the map's lines for
# folders that are gone, and a module whose windows link or include another module's windows;
# exits 1 when there is any.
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
# What two programs share lies in the widget kit or in a core, so no program carries another's
# windows. The window catalogue (gallery) draws every window and alone links them all.
modules=$(grep -hoE '^morvel_module\([a-z_]+' src/*/CMakeLists.txt | sed 's/^morvel_module(//')
for module in $modules; do
  [ "$module" = gallery ] && continue
  for other in $modules; do
    [ "$other" = "$module" ] && continue
    while IFS= read -r hit; do
      echo "${hit}: the windows of ${module} link those of ${other} (morvel_${other})"
      faults=1
    done < <(grep -rnE "morvel_${other}([^_a-z]|$)" --include=CMakeLists.txt "src/${module}" || true)
    while IFS= read -r hit; do
      echo "${hit}: ${module} includes a window of ${other}"
      faults=1
    done < <(grep -rnE "#include \"${other}/(windows|main_window)/" "src/${module}" || true)
  done
done
exit $faults
