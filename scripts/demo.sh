#!/usr/bin/env bash
# The station demo on the embedded default: builds, starts the private PostgreSQL, creates the
# demo plant database on the first run (later runs reuse it; --reset loads it afresh), writes
# the host's settings for the demo operator, starts the printer emulator that stands in for the
# station's label printer and starts the host. Further arguments go to the
# host (for example --cycle: load the module, hand it the connection, release it, quit).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

database=nivor_demo
generator=()
command -v ninja >/dev/null && [ ! -f build/CMakeCache.txt ] && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target nivor-host NivorEtiquetas printer-emu

if [ "${1:-}" = --reset ]; then
  shift
  bash scripts/db.sh load "$database"
else
  bash scripts/db.sh ensure "$database"
fi

eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
settings=$root/var/nivor-host.ini
umask 077
cat >"$settings" <<INI
[database]
host=$PGHOST
port=$PGPORT
name=$database
user=OPERADOR
password=$NIVOR_DEMO_PASSWORD_OPERADOR
INI

echo "Demo database '$database' is ready: psql -h $PGHOST -p $PGPORT -U OPERADOR $database"
# The demo plant's station is ESTACAO01; the module names its terminal after ClientName.
export ClientName=ESTACAO01

# The demo station prints to its current printer (TSPRN); here that is the printer emulator on a
# loopback port, which keeps every label as a file.
printer_port=${NIVOR_DEMO_PRINTER_PORT:-9100}
labels=$root/var/printer-emu/demo
mkdir -p "$labels"
build/tools/printer-emu/printer-emu --port "$printer_port" --dir "$labels" >"$labels.log" 2>&1 &
printer_pid=$!
trap 'kill "$printer_pid" 2>/dev/null || true' EXIT
export NIVOR_PORT_MAP="TSPRN=tcp://127.0.0.1:$printer_port${NIVOR_PORT_MAP:+;$NIVOR_PORT_MAP}"
echo "Labels printed by the demo station are kept in $labels"

"$root/build/host/nivor-host" --settings "$settings" "$@"
