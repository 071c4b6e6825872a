#!/usr/bin/env bash
# The plant-load run against a database of its own (nivor_load, loaded afresh with the demo
# plant and made ready for the run by tools/load/prepare-database.sql) in the private cluster.
# The arguments go to etiquetas-load: --stations N --boxes M [--interval-ms T] [--label-jobs
# [--copies K]].
#
# Each open station holds two connections (the module's and its label worker's; the login's
# password check is closed once checked) and the tool two more. When the cluster allows fewer, this says so and restarts
# it with enough (NIVOR_PG_MAX_CONNECTIONS, scripts/db.sh).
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

cmake --build build --target etiquetas-load >/dev/null
bash scripts/db.sh load nivor_load >/dev/null
eval "$(bash scripts/db.sh env)"
admin=$([ "$(id -u)" -eq 0 ] && echo postgres || id -un)
admin_psql() { psql -X -q -v ON_ERROR_STOP=1 -U "$admin" "$@"; }

need=$((2 * stations + 2))
read -r max reserved < <(admin_psql -d nivor_load -tA -F ' ' \
  -c "SELECT current_setting('max_connections'), current_setting('superuser_reserved_connections')")
if [ $((max - reserved)) -lt "$need" ]; then
  raised=$((need + reserved + 10))
  echo "run.sh: $stations stations need $need connections and the private cluster allows" \
    "$((max - reserved)) (max_connections $max less $reserved reserved): restarting it with" \
    "max_connections=$raised (NIVOR_PG_MAX_CONNECTIONS)" >&2
  bash scripts/db.sh stop
  NIVOR_PG_MAX_CONNECTIONS=$raised bash scripts/db.sh start
fi
admin_psql -d nivor_load -v estacoes="$stations" -f tools/load/prepare-database.sql

# shellcheck source=../../scripts/settings/demo.env
. scripts/settings/demo.env
NIVOR_DB_HOST=$PGHOST NIVOR_DB_PORT=$PGPORT NIVOR_DB_NAME=nivor_load NIVOR_DB_USER=OPERADOR \
  NIVOR_DB_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR build/tools/load/etiquetas-load "$@"
