#pragma once

#include "character_code.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The eight custom characters a character LCD holds, and the code that declares them.
namespace pixlet {

inline constexpr int SlotCount = 8;

// One of the eight characters: its drawing and the name the user gave its array (empty while the
// user has given none).
struct CharacterSlot {
    CellGrid cells{};
    std::string name;

    // Whether the slot is part of the set that is copied and saved: some cell is set, or the user
    // named it.
    bool holdsDrawing() const;

    bool operator==(const CharacterSlot&) const = default;
};

using CharacterSet = std::array<CharacterSlot, SlotCount>;

// How a character is declared.
enum class CodeFormat {
    Line,    // flash unsigned char char?[8] = { 0x4, 0xE, ..., 0x4,0x0 };
    Arduino, // byte bell[8] = { B00100, B01110, ... }; and lcd.createChar(n, bell);
    C,       // const uint8_t bell[8] = { 0x04, 0x0E, ... };
    Basic,   // data &H04, &H0E, ...
};

inline constexpr std::array<CodeFormat, 4> AllCodeFormats = {CodeFormat::Line, CodeFormat::Arduino,
                                                             CodeFormat::C, CodeFormat::Basic};

// One character declared in one line, with no line end; `name` is the array's name (BASIC has none).
std::string declaration(const CellGrid& cells, std::string_view name, CodeFormat format);

// The line of the character being edited: its own name, or char? while it has none.
std::string slotLine(const CharacterSlot& slot, CodeFormat format);

// The name each slot's array is written under when the whole set is written: its own name, or
// char0 ... char7 by its number while it has none or its name cannot stand in C or C++ (not an
// identifier, a keyword, a reserved name: see isReservedName); no two alike (a name taken already
// gets a "_" and its number).
std::array<std::string, SlotCount> writtenNames(const CharacterSet& set);

// A name the user gave that the whole set is written under another.
struct Renaming {
    int slot;
    std::string own;
    std::string written;

    bool operator==(const Renaming&) const = default;
};

// The slots whose own name writtenNames changes, in slot order.
std::vector<Renaming> renamings(const CharacterSet& set);

// The whole set, for pasting into firmware: one declaration for each slot that holds a drawing, in
// slot order, each on its own line (BASIC: a label line with the name first); for Arduino a function
// follows that gives each its code with createChar and then puts the cursor home, so that the
// display takes text again. Empty when no slot holds a drawing.
std::string setCode(const CharacterSet& set, CodeFormat format);

// The include guard of a saved header, from its file name: PIXLET_SIGNS_H for signs.h.
std::string includeGuard(std::string_view fileName);

// The set as a C header to save under `fileName`: the Arduino declarations when that is the format,
// the C ones otherwise, each under a comment with its number, its name and its drawing. The arrays are
// static, so that several files of one program may include it, and the file still compiles pasted
// whole into one; the Arduino one also defines createCustomCharacters(lcd) for C++.
std::string setHeader(const CharacterSet& set, CodeFormat format, std::string_view fileName = "characters.h");

} // namespace pixlet
