#!/usr/bin/env bash
# Builds everything, starts the private PostgreSQL, loads the test template (schema and demo
# data) and runs every test. Extra arguments go to ctest (for example -L db or -R schema).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh

template=nivor_test_template
bash scripts/db.sh load "$template" >/dev/null

eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
export NIVOR_TEST_PGHOST=$PGHOST NIVOR_TEST_PGPORT=$PGPORT NIVOR_TEST_TEMPLATE=$template
export NIVOR_TEST_PGADMIN=$([ "$(id -u)" -eq 0 ] && echo postgres || id -un)
export NIVOR_DEMO_PASSWORD_OPERADOR NIVOR_DEMO_PASSWORD_SUPERVISOR NIVOR_DEMO_PASSWORD_VISITANTE
export QT_QPA_PLATFORM=offscreen

# Label printing: a printer emulator on a loopback port and the private CUPS instance whose
# raw queues send to it (scripts/cups.sh). What this run starts ends with it; what another run
# of this checkout already started is used as it is.
printer_port=${NIVOR_TEST_PRINTER_PORT:-9109}
printer_dir=$root/var/printer-emu/test
mkdir -p "$printer_dir"
stop_cups=0
bash scripts/cups.sh status >/dev/null 2>&1 || stop_cups=1
build/tools/printer-emu/printer-emu --port "$printer_port" --dir "$printer_dir" >"$printer_dir.log" 2>&1 &
printer_pid=$!
trap 'kill "$printer_pid" 2>/dev/null || true; [ "$stop_cups" = 1 ] && bash "$root/scripts/cups.sh" stop || true' EXIT
for _ in $(seq 1 50); do
  grep -q '^listening' "$printer_dir.log" 2>/dev/null && break
  kill -0 "$printer_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^listening' "$printer_dir.log" || echo "printer emulator: $(cat "$printer_dir.log") (using the one already there)" >&2
bash scripts/cups.sh start "$printer_port"
eval "$(bash scripts/cups.sh env)"
export CUPS_SERVER NIVOR_TEST_PRINTER_DIR=$printer_dir NIVOR_TEST_PRINTER_PORT=$printer_port

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
