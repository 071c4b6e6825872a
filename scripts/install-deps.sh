#!/usr/bin/env bash
# Installs what building, running and testing the station module needs (Debian 12).
# Safe to rerun: apt skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libqt6sql6-psql qt6-serialport-dev qt6-translations-l10n
  qt6-multimedia-dev
  poppler-utils
  libcups2-dev
  postgresql postgresql-client libpq-dev
  socat xvfb xauth fonts-dejavu-core
  # label printing: the private CUPS instance of the tests and the outside check of labels
  cups zbar-tools
  # the label preview draws its bar codes with libzint
  libzint-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The ZPL renderer of the printer emulator (npm, beside it).
bash "$(dirname "${BASH_SOURCE[0]}")/../tools/printer-emu/install-renderer.sh"
