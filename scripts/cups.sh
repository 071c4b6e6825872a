#!/usr/bin/env bash
# The private CUPS instance of this checkout: configuration, spool and socket under var/cups,
# reached only through its Unix socket (CUPS_SERVER), nothing system-wide. Its raw queues send
# to the printer emulator on a loopback port.
#
#   cups.sh start PORT     start cupsd (in the foreground, in the background of this shell's
#                          caller) and create the raw queues Alpha_Label (the default) and
#                          Thermal_Generic, both to socket://127.0.0.1:PORT
#   cups.sh stop | status
#   cups.sh env            print the variable that points the programs at it
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$root/var/cups
sock=$dir/run/cups.sock
pidfile=$dir/cupsd.pid

cupsd_bin=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin_bin=$(command -v lpadmin || echo /usr/sbin/lpadmin)

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

configure() {
  mkdir -p "$dir"/{etc,spool/tmp,cache,state,log,run,etc/ppd}
  local user group
  if [ "$(id -u)" -eq 0 ]; then user=lp; group=lp; else user=$(id -un); group=$(id -gn); fi
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User $user
Group $group
SystemGroup root $(id -gn)
FileDevice No
Sandboxing Relaxed
CONF
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $sock
Browsing No
WebInterface No
DefaultAuthType None
LogLevel warn
PreserveJobFiles No
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  if [ "$(id -u)" -eq 0 ]; then
    chown -R root:root "$dir/etc"
    chown root:lp "$dir/spool" "$dir/spool/tmp" "$dir/cache"
    chmod 0710 "$dir/spool"
    chmod 1770 "$dir/spool/tmp"
    chmod 0770 "$dir/cache"
  fi
}

start() {
  local port=${1:?printer port}
  [ -x "$cupsd_bin" ] || { echo "cupsd not found: run scripts/install-deps.sh" >&2; exit 1; }
  if ! running; then
    configure
    # The queues are made afresh below; none of an earlier run is kept.
    rm -f "$sock" "$dir/etc/printers.conf"
    "$cupsd_bin" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$pidfile"
    local i
    for i in $(seq 1 100); do
      [ -S "$sock" ] && CUPS_SERVER=$sock lpstat -r >/dev/null 2>&1 && break
      running || { echo "cupsd did not start; see $dir/log" >&2; exit 1; }
      sleep 0.1
    done
    [ -S "$sock" ] || { echo "cupsd did not open $sock" >&2; exit 1; }
  fi
  local q
  for q in Alpha_Label Thermal_Generic; do
    CUPS_SERVER=$sock "$lpadmin_bin" -p "$q" -E -v "socket://127.0.0.1:$port"
  done
  CUPS_SERVER=$sock "$lpadmin_bin" -d Alpha_Label
}

stop() {
  if running; then
    local pid
    pid=$(cat "$pidfile")
    kill "$pid"
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$pidfile"
}

case ${1:-} in
  start) start "${2:-}" ;;
  stop) stop ;;
  status) if running; then echo "running: socket $sock"; else echo "stopped"; exit 3; fi ;;
  env) echo "export CUPS_SERVER=$sock" ;;
  *) sed -n '2,11p' "$0" >&2; exit 2 ;;
esac
