# shellcheck shell=bash
# Sourced by the load scripts (run.sh, fault-run.sh) from the top of the checkout: a database of
# the run's own in the private cluster, loaded afresh with the demo plant and made ready by
# tools/load/prepare-database.sql, and the environment that points etiquetas-load at it.
#
#   load_database NAME STATIONS
#
# Each open station holds two connections (the module's and its label worker's; the login's
# password check is closed once checked) and the tool two more. When the cluster allows fewer,
# this says so and restarts it with enough (NIVOR_PG_MAX_CONNECTIONS, scripts/db.sh).

admin=$([ "$(id -u)" -eq 0 ] && echo postgres || id -un)
admin_psql() { psql -X -q -v ON_ERROR_STOP=1 -U "$admin" "$@"; }

load_database() {
  local name=$1 stations=$2
  bash scripts/db.sh load "$name" >/dev/null
  eval "$(bash scripts/db.sh env)"
  local need=$((2 * stations + 2)) max reserved
  read -r max reserved < <(admin_psql -d "$name" -tA -F ' ' \
    -c "SELECT current_setting('max_connections'), current_setting('superuser_reserved_connections')")
  if [ $((max - reserved)) -lt "$need" ]; then
    local raised=$((need + reserved + 10))
    echo "$(basename "$0"): $stations stations need $need connections and the private cluster" \
      "allows $((max - reserved)) (max_connections $max less $reserved reserved): restarting it" \
      "with max_connections=$raised (NIVOR_PG_MAX_CONNECTIONS)" >&2
    bash scripts/db.sh stop
    NIVOR_PG_MAX_CONNECTIONS=$raised bash scripts/db.sh start
  fi
  admin_psql -d "$name" -v estacoes="$stations" -f tools/load/prepare-database.sql

  # shellcheck source=../../scripts/settings/demo.env
  . scripts/settings/demo.env
  export NIVOR_DB_HOST=$PGHOST NIVOR_DB_PORT=$PGPORT NIVOR_DB_NAME=$name NIVOR_DB_USER=OPERADOR \
    NIVOR_DB_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR
}
