#!/usr/bin/env bash
# Builds the Arduino AVR core for the Uno as the Arduino build does (the flags of its
# platform.txt), into one archive that sketches link with:
#     build_core.sh AVR_PLATFORM_DIR OUTPUT.a
# Debian's avr-gcc defines __DECIMAL_DIG__ but not DECIMAL_DIG, which the core's WString.cpp
# uses: it is given here as the IDE's own compiler has it.
set -euo pipefail
platform=$1
out=$2
work=$(mktemp -d "${out}.XXXXXX")
trap 'rm -rf "$work"' EXIT
core=$platform/cores/arduino
board=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR
  -I"$core" -I"$platform/variants/standard")
objects=()
for source in "$core"/*.c "$core"/*.cpp "$core"/*.S; do
  object=$work/$(basename "$source").o
  case $source in
    *.c) avr-gcc -c -g -Os -w -std=gnu11 -ffunction-sections -fdata-sections -flto -fno-fat-lto-objects \
      "${board[@]}" "$source" -o "$object" ;;
    *.cpp) avr-g++ -c -g -Os -w -std=gnu++11 -fpermissive -fno-exceptions -ffunction-sections -fdata-sections \
      -fno-threadsafe-statics -Wno-error=narrowing -flto -DDECIMAL_DIG=__DECIMAL_DIG__ "${board[@]}" \
      "$source" -o "$object" ;;
    *.S) avr-gcc -c -g -x assembler-with-cpp -flto "${board[@]}" "$source" -o "$object" ;;
  esac
  objects+=("$object")
done
avr-gcc-ar rcs "$work/core.a" "${objects[@]}"
mv "$work/core.a" "$out"
