#!/usr/bin/env bash
# Runs the label job benchmark against a database of its own (nivor_bench, loaded afresh with
# the demo plant) in the private cluster. Extra arguments go to etiquetas-bench.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --build build --target etiquetas-bench >/dev/null
bash scripts/db.sh load nivor_bench >/dev/null
eval "$(bash scripts/db.sh env)"
# shellcheck source=../../scripts/settings/demo.env
. scripts/settings/demo.env
# The server's main process, whose processor time the benchmark reads.
NIVOR_BENCH_SERVER_PID=$(head -n 1 var/pg/data/postmaster.pid) \
NIVOR_DB_HOST=$PGHOST NIVOR_DB_PORT=$PGPORT NIVOR_DB_NAME=nivor_bench NIVOR_DB_USER=OPERADOR \
  NIVOR_DB_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR build/tools/bench/etiquetas-bench "$@"
