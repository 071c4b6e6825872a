#!/usr/bin/env bash
# Configures build/ (with Ninja when it is installed) and builds the targets named, or all.
# NIVOR_WERROR=1 turns every compiler warning into an error (CI builds so).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

generator=()
command -v ninja >/dev/null && [ ! -f build/CMakeCache.txt ] && generator=(-G Ninja)
# ccache, where the machine has it, lets several checkouts share what they compiled.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
werror=OFF
[ "${NIVOR_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B build "${generator[@]}" "${launcher[@]}" -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" \
  >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build -j"$(nproc)" "${targets[@]}"
