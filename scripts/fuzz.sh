#!/usr/bin/env bash
# Builds the libFuzzer targets of the scale decoders with clang (build-fuzz/) and runs each for
# SECONDS (default 60). Corpora grow under var/fuzz/<target>, seeded from the captured frames
# of tests/data/scale; a crash leaves its input there and ends the script with an error.
#
#   fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_processar_string fuzz_gera_string_leitura fuzz_retorna_valor
  fuzz_packet_buffer fuzz_leitura_generica fuzz_leitura_toledo fuzz_leitura_lider
  fuzz_leitura_libratek fuzz_leitura_digitron)

generator=()
command -v ninja >/dev/null && [ ! -f build-fuzz/CMakeCache.txt ] && generator=(-G Ninja)
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus=var/fuzz/$target
  mkdir -p "$corpus"
  [ -n "$(ls -A "$corpus")" ] || cp tests/data/scale/*.frames "$corpus"/
  echo "== $target (${seconds}s)"
  (cd "$corpus/.." && "$root/build-fuzz/tests/devices/fuzz/$target" -max_total_time="$seconds" \
    -max_len=512 -timeout=5 -print_final_stats=1 "$root/$corpus" 2>&1 | grep -E '^(#|stat::|==|SUMMARY)' | tail -8)
done
