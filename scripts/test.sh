#!/usr/bin/env bash
# Builds everything, starts the private PostgreSQL, loads the test template (schema and demo
# data) and runs every test. Extra arguments go to ctest (for example -L db or -R schema).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh

# shellcheck source=scripts/test-env.sh
. scripts/test-env.sh
test_env_start "$root/build"

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
