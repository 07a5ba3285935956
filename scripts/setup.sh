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
  # Arabic, Urdu and Nastaliq faces (Noto Naskh Arabic, Noto Nastaliq Urdu, Lateef, Amiri) for the
  # tests of the other scripts and of the strings laid out by the engine
  fonts-noto-core fonts-sil-lateef fonts-hosny-amiri
  # window tests against a real X server
  xvfb xauth xdotool xclip x11-utils
  # the Debian package and its checks: dpkg-shlibdeps, the validators of menu entries and
  # AppStream files, groff for the manual page, readelf
  dpkg-dev desktop-file-utils appstream groff-base binutils
  # the firmware font on the chip: the AVR compiler, its C library and the simulator
  gcc-avr avr-libc simavr
  # simavr's library, for pixlet's HD44780 character LCD model
  libsimavr-dev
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

# Another package manager (a desktop's updater just after boot, an unattended upgrade) may hold
# apt's or dpkg's lock: wait for it, up to SETUP_LOCK_WAIT seconds (five minutes), saying so,
# rather than failing at once. Any other failure ends the setup with apt's own message.
lock_wait=${SETUP_LOCK_WAIT:-300}
lock_poll=${SETUP_LOCK_POLL:-5}
apt_get() {
  local waited=0 errors status
  errors=$(mktemp)
  while :; do
    status=0
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=0 "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    if [ "$waited" -ge "$lock_wait" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      echo "setup: another package manager still holds the lock after ${lock_wait} s; run scripts/setup.sh again once it is done" >&2
      return "$status"
    fi
    [ "$waited" -eq 0 ] &&
      echo "setup: another package manager holds the lock (an update running?); waiting for it, up to ${lock_wait} s" >&2
    sleep "$lock_poll"
    waited=$((waited + lock_poll))
  done
}

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
