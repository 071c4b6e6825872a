#!/usr/bin/env bash
# Renders the station login and the station window against the demo database under a virtual
# X server (1280x1024, the station terminal's screen) into docs/login.png, docs/station.png,
# docs/station-weighing.png (a box on the station's network scale, played by the simulator),
# docs/station-order.png (a product of yesterday's order weighed less its tare),
# docs/station-label-issued.png (the station after that box was confirmed), docs/station-pallet.png
# (a box of an order item that fills pallets, on its open pallet), docs/station-balance.png (the
# products grid of that order with the balance window of the product), docs/reading-dialog.png
# (the reading dialog of a reversal of that box), docs/stop-control.png (the stop window of a
# manual stop, its category and reason chosen), docs/label-demo.png (its label as the printer
# received it, drawn by the outside ZPL renderer) and docs/label-preview.png (the same label
# drawn by the module's own preview).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh nivor-screens nivor-scale-sim printer-emu

bash scripts/db.sh ensure nivor_demo >/dev/null
eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
export PGHOST PGPORT
export NIVOR_SCREENS_DATABASE=nivor_demo NIVOR_SCREENS_USER=OPERADOR
export NIVOR_SCREENS_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR
export ClientName=ESTACAO01
export QT_QPA_PLATFORM=xcb

build/tools/scale-sim/nivor-scale-sim --model GENERIC --weight-len 7 --stable-char E --osc-char I \
  --tcp 127.0.0.1:4001 --script scripts/settings/demo-platform.scale --repeat >/dev/null &
scale=$!
# The station's printer (TSPRN) is the printer emulator, which renders what it receives.
labels=$(mktemp -d)
printer_port=${NIVOR_SCREENS_PRINTER_PORT:-9187}
build/tools/printer-emu/printer-emu --port "$printer_port" --dir "$labels" --render --preview \
  >/dev/null 2>&1 &
printer=$!
trap 'kill "$scale" "$printer" 2>/dev/null || true; rm -rf "$labels"' EXIT
export NIVOR_PORT_MAP="TSPRN=tcp://127.0.0.1:$printer_port"

xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tools/screens/nivor-screens" "$root/docs"

# The label of the box confirmed, as the renderer drew it.
for _ in $(seq 60); do
  rendered=$(ls "$labels"/job-??????.png 2>/dev/null | head -1 || true)
  [ -n "$rendered" ] && break
  sleep 1
done
if [ -z "${rendered:-}" ]; then
  echo "screenshots: the printer emulator rendered no label" >&2
  exit 1
fi
cp "$rendered" docs/label-demo.png
cp "${rendered%.png}-preview.png" docs/label-preview.png
echo "nivor-screens: $root/docs/label-demo.png $root/docs/label-preview.png"
