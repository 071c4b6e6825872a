#!/usr/bin/env bash
# Builds the module and the host with AddressSanitizer (leak checking included) in build-asan/
# and runs one load / hand-over / release cycle of the module against the demo database.
# Any report of the sanitizer makes it fail.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address >/dev/null
cmake --build build-asan -j"$(nproc)" --target nivor-host NivorEtiquetas

bash scripts/db.sh ensure nivor_demo
eval "$(bash scripts/db.sh env)"
# shellcheck source=settings/demo.env
. scripts/settings/demo.env
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
  NIVOR_DB_HOST=$PGHOST NIVOR_DB_PORT=$PGPORT NIVOR_DB_NAME=nivor_demo NIVOR_DB_USER=OPERADOR \
  NIVOR_DB_PASSWORD=$NIVOR_DEMO_PASSWORD_OPERADOR NIVOR_MODULE=$root/build-asan/src/libNivorEtiquetas.so \
  build-asan/host/nivor-host --cycle --settings /dev/null
echo "module cycle clean under AddressSanitizer"
