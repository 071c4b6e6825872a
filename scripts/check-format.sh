#!/usr/bin/env bash
# Checks that the C++ sources are laid out as the repository's .clang-format says; lists what
# is not and fails. `clang-format -i FILE` fixes a file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

find src host tools tests -type d \( -name node_modules -o -name 'build*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
