#!/usr/bin/env bash
# Builds everything, starts the private PostgreSQL, loads the test template (schema and demo
# data) and runs every test. Extra arguments go to ctest (for example -L db or -R schema).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

generator=()
command -v ninja >/dev/null && [ ! -f build/CMakeCache.txt ] && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" >/dev/null
cmake --build build -j"$(nproc)"

template=nivor_test_template
bash scripts/db.sh load "$template" >/dev/null

eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
export NIVOR_TEST_PGHOST=$PGHOST NIVOR_TEST_PGPORT=$PGPORT NIVOR_TEST_TEMPLATE=$template
export NIVOR_TEST_PGADMIN=$([ "$(id -u)" -eq 0 ] && echo postgres || id -un)
export NIVOR_DEMO_PASSWORD_OPERADOR NIVOR_DEMO_PASSWORD_SUPERVISOR NIVOR_DEMO_PASSWORD_VISITANTE
export QT_QPA_PLATFORM=offscreen

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
