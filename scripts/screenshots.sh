#!/usr/bin/env bash
# Renders the station login and the station window against the demo database under a virtual
# X server (1280x1024, the station terminal's screen) into docs/login.png and docs/station.png.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh nivor-screens

bash scripts/db.sh ensure nivor_demo >/dev/null
eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
export PGHOST PGPORT
export NIVOR_SCREENS_DATABASE=nivor_demo NIVOR_SCREENS_USER=OPERADOR
export NIVOR_SCREENS_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR
export ClientName=ESTACAO01
export QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tools/screens/nivor-screens" "$root/docs"
