#!/usr/bin/env bash
# Installs the ZPL renderer of the printer emulator (node_modules beside this script).
# Does nothing when node or npm is missing, or when it is already there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
command -v npm >/dev/null || { echo "npm not found: labels will not be rendered" >&2; exit 0; }
[ -f node_modules/zpl-renderer-js/package.json ] && exit 0
if [ -f package-lock.json ]; then npm ci --no-audit --no-fund --loglevel=error; else npm install --no-audit --no-fund --loglevel=error; fi
