#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# the unit, device and db tests there (the host's load / hand-over / release cycle of the module
# among them), with the database, printer emulator and CUPS that scripts/test.sh sets up.
# Extra arguments go to ctest (for example -R station).
#
# Any report fails the run: UBSan stops the process at its first, ASan at its first error,
# LeakSanitizer at exit, except for the leaks inside third-party libraries that
# settings/sanitize-leaks.supp lists. UBSan writes to the standard error of the process, which
# then fails; ASan and LeakSanitizer write under var/sanitize/ from every process, the tools the
# tests start included, and the run lists what is there at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sanitizers=-fsanitize=address,undefined
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-asan -j"$(nproc)"

# shellcheck source=scripts/test-env.sh
. scripts/test-env.sh
test_env_start "$root/build-asan"

reports=$root/var/sanitize
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/asan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/scripts/settings/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# A crash is the sanitizer's to report, not the test framework's.
export QTEST_DISABLE_CRASH_HANDLER=1

status=0
(cd build-asan && ctest --output-on-failure -j"$(nproc)" -L 'unit|device|db' "$@") || status=$?
for report in "$reports"/*; do
  [ -e "$report" ] || continue
  echo "== sanitizer report $report" >&2
  cat "$report" >&2
  status=1
done
[ "$status" = 0 ] && echo "sanitize: no reports"
exit "$status"
