#!/usr/bin/env bash
# Runs the real pixlet on an X server of its own and drives it with X events: clicks cells and commands,
# edits the line, copies it, paints by dragging, loads a typed line with Enter, shifts the drawing and
# copies from the keyboard, reads the clipboard from outside. Then it draws a second character, names
# it, undoes a drag, copies the whole set in the Arduino format and compiles it against a stand-in for
# the display class, saves the set in the Arduino and the C format and compiles each file, closes the
# window as a window manager would, opens the file again, and checks that an unsaved change is asked
# about before the program ends. The saved C file is included from two C files of one program and
# linked; "Copy all" and the saved Arduino file (included from two files of a sketch, and pasted
# whole into one) are built as Arduino sketches against the Arduino AVR core with a LiquidCrystal
# stand-in, and run on an HD44780 model in simavr, whose character memory and first line must show
# the characters and then the eight codes written after them.
#
#   end_to_end.sh PIXLET CLOSE_WINDOW CXX CC
#
# The sketches need LCD_MODEL, ARDUINO_CORE_ARCHIVE, ARDUINO_AVR_DIR, BUILD_SKETCH and
# LIQUIDCRYSTAL_DIR in the environment (CTest gives them); without them that part is skipped.
#
# With PIXLET_SCREENSHOT=file.png set, it also saves a picture of the window (needs ImageMagick).
set -euo pipefail
# shellcheck source=../press_until.sh
source "$(dirname "$0")/../press_until.sh"

pixlet=${1:?usage: end_to_end.sh PIXLET CLOSE_WINDOW CXX CC}
close_window=${2:?usage: end_to_end.sh PIXLET CLOSE_WINDOW CXX CC}
cxx=${3:?usage: end_to_end.sh PIXLET CLOSE_WINDOW CXX CC}
cc=${4:?usage: end_to_end.sh PIXLET CLOSE_WINDOW CXX CC}
caption='کدسازي براي نمايشگر'

work=$(mktemp -d)
xvfb_pid=
pixlet_pid=
cleanup() {
    if [ -n "$pixlet_pid" ]; then kill "$pixlet_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/pixlet.log" ]; then
        echo "--- output of pixlet:" >&2
        cat "$work/pixlet.log" >&2
    fi
    exit 1
}

# Polls a command every 50 ms for up to five seconds.
eventually() {
    local _
    for _ in $(seq 100); do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    return 1
}

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Xvfb chooses a free display itself and writes its number once it accepts clients, so runs in parallel
# do not collide.
Xvfb -displayfd 3 -screen 0 640x520x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
eventually test -s "$work/display" || fail "Xvfb reported no display: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Starts pixlet with the given arguments and finds its window.
start_pixlet() {
    QT_QPA_PLATFORM=xcb "$pixlet" "$@" >"$work/pixlet.log" 2>&1 &
    pixlet_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pixlet_pid" | head -n 1) ||
        fail "no window of pixlet appeared within 10 s"
}
# Asks the window to close as a window manager would, and checks that the program ends with status 0.
close_pixlet() {
    "$close_window" "$window" || fail "could not send the close request"
    eventually pixlet_ended || fail "pixlet still runs 5 s after its window was asked to close"
    local status=0
    wait "$pixlet_pid" || status=$?
    pixlet_pid=
    [ "$status" -eq 0 ] || fail "pixlet ended with status $status"
}
pixlet_ended() { ! kill -0 "$pixlet_pid" 2>/dev/null; }

# A file that does not exist yet: the window saves to it.
set_file="$work/signs.h"
start_pixlet "$set_file"
[ "$(xdotool getwindowname "$window")" = "signs.h - $caption" ] ||
    fail "window caption is '$(xdotool getwindowname "$window")', expected 'signs.h - $caption'"

# Places in window pixels: cells are 25 px on a 24 px pitch from (32, 48); the command buttons are 257 x 34;
# the strip starts at (8, 269) with the slots 40 x 56 on a 44 px pitch, and the format choice and
# "Copy all" at its right.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click_cell() { click_at "$(cell_x "$1")" "$(cell_y "$1")"; }
click_copy() { click_at 328 57; }
click_invert() { click_at 328 209; }
click_line() { click_at 200 20; }
click_slot() { click_at $((8 + 44 * $1 + 20)) 297; }
click_formats() { click_at 413 282; }
cell_x() { echo $((32 + 24 * (($1 - 1) % 5) + 12)); }
cell_y() { echo $((48 + 24 * (($1 - 1) / 5) + 12)); }
# Presses the left button on the first cell, moves over the others in turn and lets go on the last.
drag_cells() {
    xdotool mousemove --window "$window" "$(cell_x "$1")" "$(cell_y "$1")" mousedown 1
    shift
    local cell
    for cell in "$@"; do
        xdotool mousemove --window "$window" "$(cell_x "$cell")" "$(cell_y "$cell")"
    done
    xdotool mouseup 1
}

clipboard_is() {
    xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null &&
        printf '%s' "$1" | cmp -s - "$work/clipboard"
}
expect_clipboard() {
    eventually clipboard_is "$1" ||
        fail "clipboard holds '$(cat "$work/clipboard" 2>/dev/null)', expected exactly '$1'"
}

# The clipboard under X belongs to the program, so everything is read while pixlet still runs.
for cell in 1 3 8 13 40; do click_cell "$cell"; done
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0x14, 0x4, 0x4, 0x0, 0x0, 0x0, 0x0,0x1 };'

if [ -n "${PIXLET_SCREENSHOT:-}" ]; then
    import -window "$window" "$PIXLET_SCREENSHOT" || fail "could not save the screenshot"
fi

click_invert
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0xB, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Name the array: put the text cursor after "char?" and replace the "?" with 7.
xdotool windowfocus --sync "$window"
click_line
xdotool key --window "$window" Home
xdotool key --window "$window" --repeat 25 Right
xdotool key --window "$window" BackSpace 7
click_copy
expect_clipboard 'flash unsigned char char7[8] = { 0xB, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Drag along the top row from its clear first cell: every cell passed over is set. The change of a
# cell writes the line afresh, with the name the user gave the array.
drag_cells 1 2 3 4 5
click_copy
expect_clipboard 'flash unsigned char char7[8] = { 0x1F, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Drag from the set cell 2 straight down to cell 22 in one move: the cells between clear as well.
drag_cells 2 22
click_copy
expect_clipboard 'flash unsigned char char7[8] = { 0x17, 0x13, 0x13, 0x17, 0x17, 0x1F, 0x1F,0x1E };'

# Type a line of decimals over the code line and load it with Enter.
click_line
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" '4 14 14 14 31 0 4 0'
xdotool key --window "$window" Return
click_copy
expect_clipboard 'flash unsigned char char7[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };'

# From the code line back to the last cell, shift the drawing right and copy with the keyboard.
click_line
xdotool key --window "$window" shift+Tab shift+Right ctrl+c
expect_clipboard 'flash unsigned char char7[8] = { 0x2, 0x7, 0x7, 0x7, 0x1F, 0x0, 0x2,0x0 };'

# The second character, chosen with Ctrl+2: an arrow, named in the line.
xdotool key --window "$window" ctrl+2
for cell in 3 7 8 9 11 13 15 18 23 28 33; do click_cell "$cell"; done
click_line
xdotool key --window "$window" Home
xdotool key --window "$window" --repeat 20 Right
xdotool key --window "$window" --repeat 5 shift+Right
xdotool type --window "$window" 'arrow'
click_copy
arrow='flash unsigned char arrow[8] = { 0x4, 0xE, 0x15, 0x4, 0x4, 0x4, 0x4,0x0 };'
expect_clipboard "$arrow"

# A stroke along the bottom row, taken back whole with Ctrl+Z.
drag_cells 36 37 38 39 40
click_copy
expect_clipboard 'flash unsigned char arrow[8] = { 0x4, 0xE, 0x15, 0x4, 0x4, 0x4, 0x4,0x1F };'
xdotool key --window "$window" ctrl+z
click_copy
expect_clipboard "$arrow"

# The Arduino format: the line follows it, and "Copy all" copies both characters, ready to compile.
click_formats
xdotool key Down Return
click_copy
expect_clipboard 'byte arrow[8] = { B00100, B01110, B10101, B00100, B00100, B00100, B00100, B00000 };'
xdotool key --window "$window" ctrl+shift+c
expect_clipboard "$(printf '%s\n' \
    'byte char7[8] = { B00010, B00111, B00111, B00111, B11111, B00000, B00010, B00000 };' \
    'byte arrow[8] = { B00100, B01110, B10101, B00100, B00100, B00100, B00100, B00000 };' '' \
    '// Call from setup() after lcd.begin(): gives each character its code, then puts the' \
    "// cursor home, as createChar leaves the display writing into the characters' memory." \
    'void createCustomCharacters() {' '    lcd.createChar(0, char7);' '    lcd.createChar(1, arrow);' \
    '    lcd.setCursor(0, 0);' '}')
"""
cp "$work/clipboard" "$work/copy_all.txt"

# A stand-in for the display library: the byte type, the binary constants and a class with createChar.
{
    echo '#pragma once'
    echo '#include <stdint.h>'
    echo 'typedef uint8_t byte;'
    for value in $(seq 0 31); do
        printf '#define B%d%d%d%d%d %d\n' $((value >> 4 & 1)) $((value >> 3 & 1)) $((value >> 2 & 1)) \
            $((value >> 1 & 1)) $((value & 1)) "$value"
    done
    echo 'class LiquidCrystal {'
    echo '  public:'
    echo '    void createChar(uint8_t, uint8_t[]) {}'
    echo '    void setCursor(uint8_t, uint8_t) {}'
    echo '};'
} >"$work/Arduino.h"
{
    echo '#include "Arduino.h"'
    echo 'LiquidCrystal lcd;'
    cat "$work/clipboard"
    echo 'void setup() { createCustomCharacters(); }'
} >"$work/sketch.cpp"
"$cxx" -fsyntax-only -Wall -Werror -I"$work" "$work/sketch.cpp" 2>"$work/compiler.log" ||
    fail "\"Copy all\" does not compile: $(cat "$work/compiler.log")"

# Saved in the Arduino format, then in the C one; each file compiles as it is.
xdotool key --window "$window" ctrl+s
eventually test -s "$set_file" || fail "Ctrl+S wrote no $set_file"
grep -q '^static byte arrow\[8\] = {' "$set_file" || fail "the saved file holds no Arduino arrow: $(cat "$set_file")"
# Each is compiled as firmware uses it, included from a source file.
echo '#include "signs.h"' >"$work/uses_set.cpp"
"$cxx" -fsyntax-only -Wall -Werror -I"$work" "$work/uses_set.cpp" 2>"$work/compiler.log" ||
    fail "the saved Arduino file does not compile: $(cat "$work/compiler.log")"
cp "$set_file" "$work/arduino_signs.h"
click_formats
xdotool key Down Return
xdotool key --window "$window" ctrl+s
saved_as_c() { grep -q '^static const uint8_t arrow\[8\] = { 0x04, 0x0E, 0x15,' "$set_file"; }
eventually saved_as_c || fail "Ctrl+S did not save the C format: $(cat "$set_file")"
rm "$work/Arduino.h"
"$cxx" -fsyntax-only -Wall -Werror -x c -I"$work" "$work/uses_set.cpp" 2>"$work/compiler.log" ||
    fail "the saved C file does not compile: $(cat "$work/compiler.log")"
# Included from two C files of one program, each using an array, and linked: nothing is defined twice.
echo 'int uses_arrow(void);' >"$work/declares.h"
printf '#include "signs.h"\n#include "declares.h"\nint main(void) { return char7[0] + uses_arrow(); }\n' \
    >"$work/first.c"
printf '#include "signs.h"\n#include "declares.h"\nint uses_arrow(void) { return arrow[1]; }\n' >"$work/second.c"
"$cc" -Wall -Wextra -Werror -I"$work" "$work/first.c" "$work/second.c" -o "$work/two_files" \
    2>"$work/compiler.log" || fail "the saved C file included from two files does not link: $(cat "$work/compiler.log")"
close_pixlet

# Opened again from the file: both characters, with their names, in the C format it was saved in.
start_pixlet "$set_file"
click_slot 1
click_copy
expect_clipboard 'const uint8_t arrow[8] = { 0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04, 0x00 };'
xdotool key --window "$window" ctrl+1
click_copy
expect_clipboard 'const uint8_t char7[8] = { 0x02, 0x07, 0x07, 0x07, 0x1F, 0x00, 0x02, 0x00 };'

# An unsaved change: the close request asks first; Escape keeps the window, an undo leaves nothing
# unsaved, and the next request ends the program.
click_cell 40
"$close_window" "$window" || fail "could not send the close request"
# The question is a window of its own under the program's caption; the main window names its file.
dialog=
find_dialog() {
    dialog=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
    [ -n "$dialog" ]
}
eventually find_dialog || fail "closing with an unsaved change asked nothing"
kill -0 "$pixlet_pid" 2>/dev/null || fail "pixlet ended without asking about the unsaved change"
dialog_gone() { ! xdotool search --onlyvisible --name "^$caption\$" >/dev/null; }
press_until "$dialog" Escape dialog_gone || fail "Escape did not close the question"
kill -0 "$pixlet_pid" 2>/dev/null || fail "pixlet ended although the question was cancelled"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+z
close_pixlet

# A named pipe that nothing writes to: the window opens at once and says so, rather than wait for a
# writer. The window and the message both bear the program's caption, as the window names no file.
mkfifo "$work/pipe.h"
start_pixlet "$work/pipe.h"
captioned() { [ "$(xdotool search --onlyvisible --name "^$caption\$" | wc -l)" -eq "$1" ]; }
eventually captioned 2 || fail "opening a pipe that nothing writes to said nothing"
dialog=$(xdotool search --onlyvisible --name "^$caption\$" | grep -v "^$window\$" | head -n 1)
press_until "$dialog" Return captioned 1 || fail "Enter did not close the message"
close_pixlet

# The sketches on the Uno, against the Arduino AVR core, on an HD44780 model.
if [ -z "${LCD_MODEL:-}" ] || [ -z "${ARDUINO_CORE_ARCHIVE:-}" ] || [ ! -f "${ARDUINO_CORE_ARCHIVE:-}" ]; then
    echo "pixlet end to end: passed (the sketches skipped: no LCD model or Arduino core)"
    exit 0
fi
# setup() of each sketch: the characters given their codes as the code's comment says (the argument
# is what createCustomCharacters takes), then the eight codes written.
lcd_sketch_setup() {
    echo 'void setup() {'
    echo '    lcd.begin(16, 2);'
    echo "    createCustomCharacters($1);"
    echo '    for (int code = 0; code < 8; ++code) {'
    echo '        lcd.write(byte(code));'
    echo '    }'
    echo '}'
}
# Builds the sketch in the folder $1 and runs it on the model; its character memory and lines are
# then in $1.lcd.
run_on_lcd() {
    bash "$BUILD_SKETCH" "$ARDUINO_CORE_ARCHIVE" "$ARDUINO_AVR_DIR" "$1" "$1.elf" "$LIQUIDCRYSTAL_DIR" \
        >"$work/sketch.log" 2>&1 || fail "the sketch $(basename "$1") does not build: $(cat "$work/sketch.log")"
    # The simulator keeps its tables until the model ends; under the sanitizers that is no leak to report.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$LCD_MODEL" "$1.elf" | grep -E '^(cgram|line)' >"$1.lcd" ||
        fail "the LCD model did not run $1.elf"
}
# The two characters in codes 0 and 1, the other codes untouched, and the eight codes on the first line.
expect_lcd() {
    printf '%s\n' 'cgram 0: 02 07 07 07 1F 00 02 00' 'cgram 1: 04 0E 15 04 04 04 04 00' \
        'cgram 2: 00 00 00 00 00 00 00 00' 'cgram 3: 00 00 00 00 00 00 00 00' \
        'cgram 4: 00 00 00 00 00 00 00 00' 'cgram 5: 00 00 00 00 00 00 00 00' \
        'cgram 6: 00 00 00 00 00 00 00 00' 'cgram 7: 00 00 00 00 00 00 00 00' \
        'line 1: 00 01 02 03 04 05 06 07 20 20 20 20 20 20 20 20' \
        'line 2: 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20' >"$work/expected.lcd"
    diff -u "$work/expected.lcd" "$1.lcd" >"$work/lcd.diff" ||
        fail "the LCD after the sketch $(basename "$1") differs: $(cat "$work/lcd.diff")"
}
lcd_object='LiquidCrystal lcd(12, 11, 5, 4, 3, 2);'

# "Copy all" pasted into a sketch, its function called as its comment says.
mkdir "$work/copy_all"
{
    echo '#include <LiquidCrystal.h>'
    echo "$lcd_object"
    cat "$work/copy_all.txt"
    lcd_sketch_setup ''
    echo 'void loop() {}'
} >"$work/copy_all/copy_all.ino"
run_on_lcd "$work/copy_all"
expect_lcd "$work/copy_all"

# The saved Arduino file included from the sketch and from a second file of it.
mkdir "$work/two_tabs"
cp "$work/arduino_signs.h" "$work/two_tabs/signs.h"
{
    echo '#include <LiquidCrystal.h>'
    echo '#include "signs.h"'
    echo "$lcd_object"
    echo 'byte topOfArrow();'
    lcd_sketch_setup lcd
    echo 'void loop() { topOfArrow(); }'
} >"$work/two_tabs/two_tabs.ino"
printf '#include <Arduino.h>\n#include "signs.h"\nbyte topOfArrow() { return arrow[0]; }\n' \
    >"$work/two_tabs/second_tab.cpp"
run_on_lcd "$work/two_tabs"
expect_lcd "$work/two_tabs"

# The saved Arduino file pasted whole into one sketch.
mkdir "$work/pasted"
{
    echo '#include <LiquidCrystal.h>'
    echo "$lcd_object"
    cat "$work/arduino_signs.h"
    lcd_sketch_setup lcd
    echo 'void loop() {}'
} >"$work/pasted/pasted.ino"
run_on_lcd "$work/pasted"
expect_lcd "$work/pasted"
echo "pixlet end to end: passed"
