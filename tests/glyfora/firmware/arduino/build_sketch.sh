#!/usr/bin/env bash
# Builds a sketch for the Uno as the Arduino build does: the .ino files of its folder joined
# behind #include <Arduino.h>, each library's src/ on the include path and its sources (also in
# folders under src/) compiled,
# all with -Wall -Wextra and every warning an error, linked with the core with link-time
# optimisation:
#     build_sketch.sh CORE.a AVR_PLATFORM_DIR SKETCH_DIR OUTPUT.elf [LIBRARY_DIR...]
# (the platform's own libraries, such as Wire, are built without -Werror, as their code is not ours)
set -euo pipefail
core_archive=$1
platform=$2
sketch=$3
out=$4
shift 4
work=$(mktemp -d "${out}.XXXXXX")
trap 'rm -rf "$work"' EXIT
name=$(basename "$sketch")
board=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR
  -I"$platform/cores/arduino" -I"$platform/variants/standard" -I"$sketch")
for library in "$@"; do
  board+=(-I"$library/src")
done
warnings=(-Wall -Wextra -Werror)
c_flags=(-c -g -Os "${warnings[@]}" -std=gnu11 -ffunction-sections -fdata-sections -flto -fno-fat-lto-objects)
cxx_flags=(-c -g -Os "${warnings[@]}" -std=gnu++11 -fpermissive -fno-exceptions -ffunction-sections
  -fdata-sections -fno-threadsafe-statics -Wno-error=narrowing -flto)

{
  echo '#include <Arduino.h>'
  for ino in "$sketch"/*.ino; do
    echo "#line 1 \"$ino\""
    cat "$ino"
  done
} >"$work/$name.ino.cpp"
objects=("$work/$name.ino.o")
avr-g++ "${cxx_flags[@]}" "${board[@]}" "$work/$name.ino.cpp" -o "$work/$name.ino.o"
n=0
for source in "$sketch"/*.c "$sketch"/*.cpp; do
  [ -e "$source" ] || continue
  n=$((n + 1))
  case $source in
    *.c) avr-gcc "${c_flags[@]}" "${board[@]}" "$source" -o "$work/$n.o" ;;
    *.cpp) avr-g++ "${cxx_flags[@]}" "${board[@]}" "$source" -o "$work/$n.o" ;;
  esac
  objects+=("$work/$n.o")
done
for library in "$@"; do
  # the platform's own libraries (Wire, SPI) are not held to our warnings
  quiet=()
  case $library in "$platform"/libraries/*) quiet=(-w) ;; esac
  while IFS= read -r -d '' source; do
    n=$((n + 1))
    case $source in
      *.c) avr-gcc "${c_flags[@]}" "${quiet[@]}" "${board[@]}" "$source" -o "$work/$n.o" ;;
      *.cpp) avr-g++ "${cxx_flags[@]}" "${quiet[@]}" "${board[@]}" "$source" -o "$work/$n.o" ;;
    esac
    objects+=("$work/$n.o")
  done < <(find "$library/src" \( -name '*.c' -o -name '*.cpp' \) -print0 | sort -z)
done
avr-gcc "${warnings[@]}" -Os -g -flto -fuse-linker-plugin -Wl,--gc-sections -mmcu=atmega328p \
  -o "$work/sketch.elf" "${objects[@]}" "$core_archive" -lm
mv "$work/sketch.elf" "$out"
