#!/usr/bin/env bash
# The private PostgreSQL cluster of this checkout: data, socket and log under var/pg,
# Unix socket only, no system service. As root the server runs as the postgres user.
#
#   db.sh start            create the cluster when missing, start it when stopped
#   db.sh stop | status | remove
#   db.sh restart [fast|immediate]   restart a running server in that shutdown mode (fast)
#   db.sh load NAME        (re)create database NAME with schema and demo data
#   db.sh ensure NAME      create database NAME only when it does not exist yet
#   db.sh env              print the variables that point psql and the programs at it
#
# NIVOR_PG_MAX_CONNECTIONS, when set, is the server's max_connections from the start it is
# given to (a running server keeps its own until stopped).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pg_dir=$root/var/pg
data=$pg_dir/data
run=$pg_dir/run
log=$pg_dir/server.log
port=${NIVOR_PG_PORT:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL server binaries not found: run scripts/install-deps.sh" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  server_user=postgres
  as_server() { runuser -u postgres -- "$@"; }
else
  server_user=$(id -un)
  as_server() { "$@"; }
fi
admin=$server_user

admin_psql() {
  PGHOST=$run PGPORT=$port PGUSER=$admin "$bin/psql" -X -q -v ON_ERROR_STOP=1 "$@"
}

running() { [ -f "$data/PG_VERSION" ] && as_server "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; }

create_cluster() {
  mkdir -p "$pg_dir" "$run"
  [ "$server_user" = "$(id -un)" ] || chown -R "$server_user" "$pg_dir"
  chmod 0711 "$pg_dir"  # others may reach the socket folder, nothing else
  as_server "$bin/initdb" -D "$data" -U "$admin" -E UTF8 --locale=C.UTF-8 \
    --auth-local=scram-sha-256 --auth-host=reject >/dev/null
  # The administrator logs in by peer identity (root and the server's own user);
  # every other role, the operators included, by password.
  cat >"$data/pg_hba.conf" <<HBA
local all $admin peer map=admins
local all all scram-sha-256
HBA
  {
    echo "admins $server_user $admin"
    [ "$server_user" = root ] || echo "admins root $admin"
    [ "$(id -un)" = "$server_user" ] || echo "admins $(id -un) $admin"
  } >"$data/pg_ident.conf"
  cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$run'
port = $port
fsync = off
CONF
}

start() {
  [ -f "$data/PG_VERSION" ] || create_cluster
  if ! running; then
    mkdir -p "$run"
    [ "$server_user" = "$(id -un)" ] || chown "$server_user" "$run"
    local options=()
    [ -z "${NIVOR_PG_MAX_CONNECTIONS:-}" ] || options=(-o "-c max_connections=$NIVOR_PG_MAX_CONNECTIONS")
    as_server "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 "${options[@]}" start >/dev/null
  fi
  admin_psql -d postgres -f "$root/db/roles.sql"
}

load() {
  local name=$1
  [[ $name =~ ^[a-z_][a-z0-9_]*$ ]] || { echo "invalid database name: $name" >&2; exit 1; }
  start
  admin_psql -d postgres -c "DROP DATABASE IF EXISTS $name WITH (FORCE)" -c "CREATE DATABASE $name"
  local f
  for f in "$root"/db/schema/*.sql "$root"/db/database.sql; do admin_psql -d "$name" -f "$f"; done
  # shellcheck source=settings/demo.env
  . "$root/scripts/settings/demo.env"
  # The passwords reach psql on its standard input, never on a command line that the process
  # list shows.
  for f in "$root"/db/demo/*.sql; do
    {
      psql_set senha_operador "$NIVOR_DEMO_PASSWORD_OPERADOR"
      psql_set senha_supervisor "$NIVOR_DEMO_PASSWORD_SUPERVISOR"
      psql_set senha_visitante "$NIVOR_DEMO_PASSWORD_VISITANTE"
      cat "$f"
    } | admin_psql -d "$name" -f -
  done
}

# A psql variable set from standard input; the value quoted, its quotes and backslashes escaped.
psql_set() {
  local value=${2//\\/\\\\}
  value=${value//\'/\'\'}
  printf "\\set %s '%s'\n" "$1" "$value"
}

exists() {
  [ "$(admin_psql -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$1'")" = 1 ]
}

case ${1:-} in
  start) start ;;
  stop) if running; then as_server "$bin/pg_ctl" -D "$data" -w stop -m fast >/dev/null; fi ;;
  restart)
    mode=${2:-fast}
    [[ $mode =~ ^(fast|immediate)$ ]] || { echo "restart mode: fast or immediate" >&2; exit 2; }
    # The server keeps the options it was started with (max_connections among them).
    as_server "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 restart -m "$mode" >/dev/null ;;
  status) if running; then echo "running: socket $run, port $port"; else echo "stopped"; exit 3; fi ;;
  remove) if running; then as_server "$bin/pg_ctl" -D "$data" -w stop -m fast >/dev/null; fi; rm -rf "$pg_dir" ;;
  load) load "${2:?database name}" ;;
  ensure) start; exists "${2:?database name}" || load "$2" ;;
  env) echo "export PGHOST=$run PGPORT=$port" ;;
  *) sed -n '2,13p' "$0" >&2; exit 2 ;;
esac
