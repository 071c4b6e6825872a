#!/usr/bin/env bash
# Checks that the module's folders depend downwards only: a file under src/ includes headers of
# its own folder and of the folders below it (docs/ARCHITECTURE.md), never of a folder above.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root/src"

# Bottom first; a new folder takes its place here and in docs/ARCHITECTURE.md.
order=(frame lookup devices labels login reading corrections stops station module)

status=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  [ -d "$folder" ] || continue
  above=("${order[@]:i+1}")
  [ ${#above[@]} -gt 0 ] || continue
  pattern="^#include \"($(IFS='|'; echo "${above[*]}"))/"
  if grep -rnE "$pattern" "$folder" --include='*.h' --include='*.cpp'; then
    echo "check-layers: $folder/ includes a folder above it" >&2
    status=1
  fi
done
for folder in */; do
  folder=${folder%/}
  [[ " ${order[*]} " == *" $folder "* ]] || { echo "check-layers: $folder/ has no place in the order" >&2; status=1; }
done
exit $status
