#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only those missing.
# Safe to run again: it says nothing and changes nothing when everything is there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libx11-dev libicu-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing with libFuzzer and the sanitizers' runtime for clang; the layout check of the sources
  clang libclang-rt-dev clang-format
  # fonts that can write Persian, used by the tests and offered to users
  fonts-farsiweb fonts-dejavu-core
  # a symbol face (OpenSymbol) without Persian letters, for the tests of fonts that cannot draw them
  fonts-opensymbol
  # window tests against a real X server
  xvfb xauth xdotool xclip x11-utils
  # the Debian package and its checks: dpkg-shlibdeps, the validators of menu entries and
  # AppStream files, groff for the manual page, readelf
  dpkg-dev desktop-file-utils appstream groff-base binutils
  # the firmware font on the chip: the AVR compiler, its C library and the simulator
  gcc-avr avr-libc simavr
  # sketches built as the Arduino build builds them for the Uno, against Debian's Arduino AVR core
  arduino-core-avr
  # the firmware font on Cortex-M: the ARM compiler, newlib, and qemu's Cortex-M3 boards
  gcc-arm-none-eabi libnewlib-arm-none-eabi qemu-system-arm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
