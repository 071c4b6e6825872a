#!/usr/bin/env bash
# Renders the station login and the station window against the demo database under a virtual
# X server (1280x1024, the station terminal's screen) into docs/login.png, docs/station.png,
# docs/station-weighing.png (a box on the station's network scale, played by the simulator) and
# docs/station-order.png (a product of yesterday's order weighed less its tare).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh nivor-screens nivor-scale-sim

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
  --tcp 127.0.0.1:4001 --script scripts/settings/demo-platform.scale >/dev/null &
scale=$!
trap 'kill "$scale" 2>/dev/null || true' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tools/screens/nivor-screens" "$root/docs"
