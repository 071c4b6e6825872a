#!/usr/bin/env bash
# The station demo on the embedded default: builds, starts the private PostgreSQL, creates the
# demo plant database on the first run (later runs reuse it; --reset loads it afresh), writes
# the host's settings for the demo operator (NIVOR_DEMO_USER another demo user), starts the printer emulator and the two scale
# simulators that stand in for the station's label printer and scales, and starts the host. Further arguments go to the
# host (for example --cycle: load the module, hand it the connection, release it, quit).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

database=nivor_demo
bash scripts/build.sh nivor-host NivorEtiquetas printer-emu nivor-scale-sim

if [ "${1:-}" = --reset ]; then
  shift
  bash scripts/db.sh load "$database"
else
  bash scripts/db.sh ensure "$database"
fi

eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
# NIVOR_DEMO_USER picks another demo user (SUPERVISOR, VISITANTE) for the host.
demo_user=${NIVOR_DEMO_USER:-OPERADOR}
case $demo_user in
  OPERADOR) demo_password=$NIVOR_DEMO_PASSWORD_OPERADOR ;;
  SUPERVISOR) demo_password=$NIVOR_DEMO_PASSWORD_SUPERVISOR ;;
  VISITANTE) demo_password=$NIVOR_DEMO_PASSWORD_VISITANTE ;;
  *) echo "demo: no demo user $demo_user (OPERADOR, SUPERVISOR, VISITANTE)" >&2; exit 2 ;;
esac
settings=$root/var/nivor-host.ini
umask 077
cat >"$settings" <<INI
[database]
host=$PGHOST
port=$PGPORT
name=$database
user=$demo_user
password=$demo_password
INI

echo "Demo database '$database' is ready: psql -h $PGHOST -p $PGPORT -U $demo_user $database"
# The demo plant's station is ESTACAO01; the module names its terminal after ClientName.
export ClientName=ESTACAO01

# The demo station prints to its current printer (TSPRN); here that is the printer emulator on a
# loopback port, which keeps every label as a file. Its state is read from var/printer-emu/demo.state
# on each connection ("paused", "paper-out", "head-open", "stall", "hangup-after 1", "ok").
printer_port=${NIVOR_DEMO_PRINTER_PORT:-9100}
labels=$root/var/printer-emu/demo
mkdir -p "$labels"
build/tools/printer-emu/printer-emu --port "$printer_port" --dir "$labels" \
  --control "$labels.state" >"$labels.log" 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

# The station's scales: the default one on the network (127.0.0.1:4001, STX E012.345 ETX) and
# the bench scale on COM1 (STX 012.345E ETX), here a pseudo-terminal. Each shows a box put on
# and taken off, over and over.
scales=$root/var/scale-sim
mkdir -p "$scales"
sim=build/tools/scale-sim/nivor-scale-sim
"$sim" --model GENERIC --weight-len 7 --stable-char E --osc-char I --tcp 127.0.0.1:4001 \
  --script scripts/settings/demo-platform.scale --repeat >"$scales/platform.log" 2>&1 &
pids+=($!)
"$sim" --model LIDER --stable-char E --osc-char I --pty --link "$scales/COM1" \
  --script scripts/settings/demo-bench.scale --repeat >"$scales/bench.log" 2>&1 &
pids+=($!)

export NIVOR_PORT_MAP="TSPRN=tcp://127.0.0.1:$printer_port;COM1=$scales/COM1${NIVOR_PORT_MAP:+;$NIVOR_PORT_MAP}"
echo "Labels printed by the demo station are kept in $labels"

"$root/build/host/nivor-host" --settings "$settings" "$@"
