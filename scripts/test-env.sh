# shellcheck shell=bash
# What the tests need around them, sourced by the scripts that run them (test.sh, sanitize.sh):
#
#   test_env_start BUILD_DIR
#
# loads the test template (schema and demo data) into the private PostgreSQL, starts the
# printer emulator of BUILD_DIR on a loopback port and the private CUPS instance whose raw
# queues send to it (scripts/cups.sh), and exports what the tests read. What it starts ends
# when the calling script exits (an EXIT trap); what another run of this checkout already
# started is used as it is.

test_env_start() {
  local build_dir=$1
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

  local template=nivor_test_template
  bash "$root/scripts/db.sh" load "$template" >/dev/null

  eval "$(bash "$root/scripts/db.sh" env)"
  # shellcheck source=settings/demo.env
  . "$root/scripts/settings/demo.env"
  export NIVOR_TEST_PGHOST=$PGHOST NIVOR_TEST_PGPORT=$PGPORT NIVOR_TEST_TEMPLATE=$template
  export NIVOR_TEST_PGADMIN=$([ "$(id -u)" -eq 0 ] && echo postgres || id -un)
  export NIVOR_DEMO_PASSWORD_OPERADOR NIVOR_DEMO_PASSWORD_SUPERVISOR NIVOR_DEMO_PASSWORD_VISITANTE
  export QT_QPA_PLATFORM=offscreen

  local printer_port=${NIVOR_TEST_PRINTER_PORT:-9109}
  local printer_dir=$root/var/printer-emu/test
  mkdir -p "$printer_dir"
  test_env_stop_cups=0
  bash "$root/scripts/cups.sh" status >/dev/null 2>&1 || test_env_stop_cups=1
  "$build_dir/tools/printer-emu/printer-emu" --port "$printer_port" --dir "$printer_dir" \
    >"$printer_dir.log" 2>&1 &
  test_env_printer_pid=$!
  test_env_root=$root
  trap 'kill "$test_env_printer_pid" 2>/dev/null || true
    [ "$test_env_stop_cups" = 1 ] && bash "$test_env_root/scripts/cups.sh" stop || true' EXIT
  for _ in $(seq 1 50); do
    grep -q '^listening' "$printer_dir.log" 2>/dev/null && break
    kill -0 "$test_env_printer_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^listening' "$printer_dir.log" ||
    echo "printer emulator: $(cat "$printer_dir.log") (using the one already there)" >&2
  bash "$root/scripts/cups.sh" start "$printer_port"
  eval "$(bash "$root/scripts/cups.sh" env)"
  export CUPS_SERVER NIVOR_TEST_PRINTER_DIR=$printer_dir NIVOR_TEST_PRINTER_PORT=$printer_port
}
