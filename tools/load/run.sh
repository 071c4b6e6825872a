#!/usr/bin/env bash
# The plant-load run against a database of its own (nivor_load, tools/load/load-database.sh)
# in the private cluster. The arguments go to etiquetas-load: --stations N --boxes M
# [--interval-ms T] [--label-jobs [--copies K]].
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

stations=
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case ${args[i]} in
    --stations) stations=${args[i + 1]:-} ;;
    --stations=*) stations=${args[i]#--stations=} ;;
  esac
done
[[ $stations =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: --stations N is required" >&2; exit 2; }

bash scripts/build.sh etiquetas-load >/dev/null
# shellcheck source=load-database.sh
. tools/load/load-database.sh
load_database nivor_load "$stations"
build/tools/load/etiquetas-load "$@"
