#!/usr/bin/env bash
# A plant-load run on the label job path with faults injected while it runs, and the box and
# label audit at its end.
#
#   tools/load/fault-run.sh [--stations N] [--boxes M] [--interval-ms T] [--gap-s G]
#
# N stations (8) weigh M boxes each (60), one every T ms (1000), against a database of their
# own (nivor_fault, tools/load/load-database.sh) and one printer emulator on 127.0.0.1 (port
# NIVOR_FAULT_PRINTER_PORT, 9120) that this script drives through its control file. Every G
# seconds (3) the next fault of a fixed round is injected, over and over until the stations are
# done: server restarts (fast and immediate), a server stopped for a few seconds, a station
# process killed (etiquetas-load starts it again for its boxes left), a printer stalled for 4 s
# longer than NIVOR_PRINTER_TIMEOUT_MS (5000) and then resumed, a paused printer, a printer
# that hangs up after 3 labels. At the end it prints the figures of the database and the
# printer, then runs etiquetas-diag audit-labels over them; its exit code is the audit's.
# What the run leaves is kept in var/fault-run (the printer's jobs, the tool's summary).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

stations=8 boxes=60 interval_ms=1000 gap_s=3
while [ $# -gt 0 ]; do
  case $1 in
    --stations) stations=${2:-} ;;
    --boxes) boxes=${2:-} ;;
    --interval-ms) interval_ms=${2:-} ;;
    --gap-s) gap_s=${2:-} ;;
    *) sed -n '5p' "$0" >&2; exit 2 ;;
  esac
  shift 2 || { echo "fault-run.sh: $1 needs a value" >&2; exit 2; }
done
for n in "$stations" "$boxes" "$interval_ms" "$gap_s"; do
  [[ $n =~ ^[0-9]+$ ]] || { echo "fault-run.sh: $n is not a whole number" >&2; exit 2; }
done
port=${NIVOR_FAULT_PRINTER_PORT:-9120}
timeout_ms=${NIVOR_PRINTER_TIMEOUT_MS:-5000}
db=nivor_fault
work=$root/var/fault-run

bash scripts/build.sh etiquetas-load etiquetas-diag printer-emu >/dev/null
# shellcheck source=load-database.sh
. tools/load/load-database.sh
load_database "$db" "$stations"
rm -rf "$work"
mkdir -p "$work/jobs"
control=$work/printer.control
: >"$control"

printer_pid='' load_pid=''
server_stopped=0
cleanup() {
  if [ -n "$load_pid" ]; then
    ps -o pid= --ppid "$load_pid" | xargs -r kill 2>/dev/null || true
    kill "$load_pid" 2>/dev/null || true
  fi
  [ -z "$printer_pid" ] || kill "$printer_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  # A server stopped by a fault is not left stopped.
  [ "$server_stopped" = 0 ] || NIVOR_PG_MAX_CONNECTIONS=$max_connections bash scripts/db.sh start
}
trap cleanup EXIT

build/tools/printer-emu/printer-emu --port "$port" --dir "$work/jobs" --control "$control" \
  >"$work/printer.log" 2>&1 &
printer_pid=$!
for _ in $(seq 100); do
  grep -q '^listening' "$work/printer.log" && break
  kill -0 "$printer_pid" 2>/dev/null || { cat "$work/printer.log" >&2; exit 1; }
  sleep 0.1
done

max_connections=$(admin_psql -d "$db" -tAc "SELECT current_setting('max_connections')")
count() { admin_psql -d "$db" -tAc "$1"; }
# The demo plant's own boxes were registered before this second.
sleep 1
since=$(date +%Y-%m-%dT%H:%M:%S)
build/tools/load/etiquetas-load --stations "$stations" --boxes "$boxes" \
  --interval-ms "$interval_ms" --label-jobs --printer-port "$port" --restart-stations \
  >"$work/load.txt" 2>"$work/load.err" &
load_pid=$!

running() { kill -0 "$load_pid" 2>/dev/null; }
# Sleeps S seconds, or less once the stations are done.
pause() {
  local i
  for ((i = 0; i < $1 * 10; i++)); do running || return 0; sleep 0.1; done
}

# The faults start with the stations' boxes.
until ! running || [ "$(count "SELECT count(*) FROM nivor_pcp.lote_entrada
                                WHERE nome_terminal LIKE 'CARGA%'")" -gt 0 ]; do
  sleep 0.2
done

restarts_fast=0 restarts_immediate=0 stops=0 kills=0 stalls=0 pauses=0 hangups=0
printer() { echo "$1" >"$control"; }
kill_station() {
  local pids
  mapfile -t pids < <(ps -o pid= --ppid "$load_pid" | tr -d ' ' | sort -n)
  [ ${#pids[@]} -gt 0 ] || return 0
  if kill -KILL "${pids[kills % ${#pids[@]}]}" 2>/dev/null; then kills=$((kills + 1)); fi
}
inject() {
  case $1 in
    restart-fast) bash scripts/db.sh restart fast; restarts_fast=$((restarts_fast + 1)) ;;
    restart-immediate)
      bash scripts/db.sh restart immediate
      restarts_immediate=$((restarts_immediate + 1)) ;;
    stop)
      server_stopped=1
      bash scripts/db.sh stop
      sleep 3
      NIVOR_PG_MAX_CONNECTIONS=$max_connections bash scripts/db.sh start
      server_stopped=0
      stops=$((stops + 1)) ;;
    kill) kill_station ;;
    stall) printer stall; sleep $((timeout_ms / 1000 + 4)); printer ok; stalls=$((stalls + 1)) ;;
    paused) printer paused; sleep 5; printer ok; pauses=$((pauses + 1)) ;;
    hangup) printer 'hangup-after 3'; sleep 4; printer ok; hangups=$((hangups + 1)) ;;
  esac
}
round=(restart-fast kill stall paused restart-immediate kill stall hangup stop)
step=0
while running; do
  pause "$gap_s"
  running || break
  inject "${round[step % ${#round[@]}]}"
  step=$((step + 1))
done
load_status=0
wait "$load_pid" || load_status=$?
load_pid=''

in_period="data_etiqueta >= '$since' AND nome_terminal LIKE 'CARGA%'"
# The tool's errors one line per distinct message name each box: the whole is in load.txt.
echo "etiquetas-load (exit $load_status; whole summary in $work/load.txt):"
grep -v '^  [0-9]' "$work/load.txt" | sed 's/^/  /'
echo "faults injected: server restarts fast $restarts_fast, immediate $restarts_immediate," \
  "stopped 3 s $stops; station processes killed $kills; printer stalls $stalls" \
  "(${timeout_ms} ms timeout + 4 s), pauses $pauses (5 s), hang-ups after 3 labels $hangups (4 s)"
echo "boxes registered: $(count "SELECT count(*) FROM nivor_pcp.lote_entrada WHERE $in_period")"
jobs=$(find "$work/jobs" -name 'job-*.zpl' | wc -l)
echo "labels received: $jobs jobs"
# Every run of digits of the labels received; a box's label names its number as one.
find "$work/jobs" -name 'job-*.zpl' -exec grep -ohE '[0-9]+' {} + 2>/dev/null | sort -u \
  >"$work/label-numbers.txt"
count "SELECT e.numero_caixa || ' ' || coalesce(e.enviada::text, 'null')
         FROM nivor_pcp.etiqueta_pendente e
        WHERE e.id_lote_entrada IN (SELECT id_lote_entrada FROM nivor_pcp.lote_entrada
                                     WHERE $in_period)" >"$work/pending.txt"
echo "boxes pending: $(grep -c . "$work/pending.txt" || true)"
awk 'NR == FNR { at[$1] = 1; next }
     { k["enviada " $2 ", label " ($1 in at ? "at the printer" : "not at the printer")]++ }
     END { for (x in k) printf "  %s: %d\n", x, k[x] }' \
  "$work/label-numbers.txt" "$work/pending.txt" | sort
cancelled="FROM nivor_pcp.impressao_cancelada
           WHERE data_cancelamento >= '$since' AND nome_terminal LIKE 'CARGA%'"
echo "boxes cancelled: $(count "SELECT count(*) $cancelled")"
count "SELECT '  ' || prefixo || ' ' || count(*)
         FROM (SELECT coalesce(left(motivo, 3), '(no reason)') prefixo $cancelled) c
        GROUP BY prefixo ORDER BY prefixo"

audit_status=0
build/tools/diag/etiquetas-diag audit-labels --since "$since" --printer-dir "$work/jobs" \
  >"$work/audit.txt" || audit_status=$?
echo "audit-labels --since $since --printer-dir $work/jobs: exit $audit_status," \
  "$(wc -l <"$work/audit.txt") faults"
sed 's/^/  /' "$work/audit.txt"
exit "$audit_status"
