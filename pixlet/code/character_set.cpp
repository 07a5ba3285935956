/*
 * Turns the eight slots of a character set into source text: a single declaration, the whole set
 * for pasting, or a saved header. writtenNames settles one array name for each slot, and
 * renamings, setCode and setHeader all start from its result, so the names reported to the user
 * and the names in the code agree. setCode and setHeader then walk the slots in order, skip those
 * where holdsDrawing is false, and leave the array itself to declaration. A slot's index is also
 * the character code passed to lcd.createChar. Nothing is kept between calls.
 */
#include "character_set.h"

#include "line_reading.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pixlet {
namespace {

// With a two-character prefix and a row value of 0 to 31 the text is four characters and a
// terminator, which fits the buffer. The format keeps a leading zero: 14 with the prefix 0x gives
// 0x0E.
std::string hexByte(int value, const char* prefix) {
    char text[8];
    std::snprintf(text, sizeof text, "%s%02X", prefix, static_cast<unsigned>(value));
    return text;
}

std::string binaryByte(int value) {
    std::string text = "B";
    // Goes from the highest column bit down, so the leftmost cell is written first: 14 in a row of
    // five columns gives B01110.
    for (int bit = ColumnCount - 1; bit >= 0; --bit) {
        text += (value >> bit & 1) != 0 ? '1' : '0';
    }
    return text;
}

// `write` is a plain function pointer, so a lambda passed here must capture nothing.
std::string joined(const RowValues& rows, std::string (*write)(int)) {
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        text += (row == 0 ? "" : ", ") + write(rows[row]);
    }
    return text;
}

std::string slotNumber(int slot) {
    return std::to_string(slot);
}

// The lcd.createChar call of each slot written, then the one that puts the cursor home, each line
// after `indent`.
std::string createCharCalls(const CharacterSet& set, const std::array<std::string, SlotCount>& names,
                            const std::string& indent) {
    std::string calls;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (set[static_cast<std::size_t>(slot)].holdsDrawing()) {
            calls += indent + "lcd.createChar(" + slotNumber(slot) + ", " +
                     names[static_cast<std::size_t>(slot)] + ");\n";
        }
    }
    // The cursor call is added even when no slot was written, so the result is never empty.
    return calls + indent + "lcd.setCursor(0, 0);\n";
}

} // namespace

bool CharacterSlot::holdsDrawing() const {
    // A named slot counts even with every cell clear, so a blank character can belong to the set
    // once it has a name.
    return !name.empty() || std::find(cells.begin(), cells.end(), true) != cells.end();
}

// The name goes into the text unchecked: setCode and setHeader pass one that writtenNames has
// settled, slotLine the user's own or the placeholder. The Basic line leaves it out, which is why
// setCode writes it as a label.
std::string declaration(const CellGrid& cells, std::string_view name, CodeFormat format) {
    const RowValues rows = rowValues(cells);
    const std::string array(name);
    switch (format) {
    case CodeFormat::Line:
        return Coder(cells, name);
    case CodeFormat::Arduino:
        return "byte " + array + "[8] = { " + joined(rows, binaryByte) + " };";
    case CodeFormat::C:
        return "const uint8_t " + array + "[8] = { " +
               joined(rows, [](int value) { return hexByte(value, "0x"); }) + " };";
    case CodeFormat::Basic:
        return "data " + joined(rows, [](int value) { return hexByte(value, "&H"); });
    }
    // Reached only with a value that is none of the enumerators.
    return {};
}

std::string slotLine(const CharacterSlot& slot, CodeFormat format) {
    // The view points into slot.name without copying it, which holds because the slot outlives the
    // call.
    return declaration(slot.cells, slot.name.empty() ? UnnamedArray : std::string_view(slot.name), format);
}

std::array<std::string, SlotCount> writtenNames(const CharacterSet& set) {
    std::array<std::string, SlotCount> names;
    // Entries not settled yet are empty and a candidate never is, so only the names given to
    // earlier slots can match.
    const auto taken = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!set[static_cast<std::size_t>(slot)].holdsDrawing()) {
            continue; // written nowhere, so it takes no name from the others
        }
        const std::string& own = set[static_cast<std::size_t>(slot)].name;
        // A name that cannot stand in C or C++ gives way to the slot's number: "for" in slot 3
        // becomes char3.
        std::string name = isIdentifier(own) && !isReservedName(own) ? own : "char" + slotNumber(slot);
        // The earlier slot keeps its name and the later one gives way: "bell" in slots 0 and 2
        // gives bell and bell_2. The numbered fallback needs the test too, since a user may name
        // slot 0 char1, and an unnamed drawing in slot 1 then becomes char1_1. It is a loop
        // because the longer name may be taken as well.
        while (taken(name)) {
            name += "_" + slotNumber(slot);
        }
        names[static_cast<std::size_t>(slot)] = name;
    }
    // Fills the slots passed over above, so that no entry stays empty. This waits until the
    // drawings have their names, or an unwritten slot could take one from them.
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (names[static_cast<std::size_t>(slot)].empty()) {
            names[static_cast<std::size_t>(slot)] = "char" + slotNumber(slot);
        }
    }
    return names;
}

std::vector<Renaming> renamings(const CharacterSet& set) {
    const std::array<std::string, SlotCount> names = writtenNames(set);
    std::vector<Renaming> renamed;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const CharacterSlot& character = set[static_cast<std::size_t>(slot)];
        // An unnamed slot gets its numbered name without being reported, as no name of the user's
        // is replaced.
        if (character.holdsDrawing() && !character.name.empty() &&
            character.name != names[static_cast<std::size_t>(slot)]) {
            renamed.push_back({slot, character.name, names[static_cast<std::size_t>(slot)]});
        }
    }
    return renamed;
}

std::string setCode(const CharacterSet& set, CodeFormat format) {
    const std::array<std::string, SlotCount> names = writtenNames(set);
    std::string code;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const CharacterSlot& character = set[static_cast<std::size_t>(slot)];
        if (!character.holdsDrawing()) {
            continue;
        }
        const std::string& name = names[static_cast<std::size_t>(slot)];
        if (format == CodeFormat::Basic) {
            code += name + ":\n";
        }
        code += declaration(character.cells, name, format) + "\n";
    }
    // The function uses an object called lcd that the sketch has to define itself. With no drawing
    // in the set the code is still empty here and stays so.
    if (format == CodeFormat::Arduino && !code.empty()) {
        code += "\n// Call from setup() after lcd.begin(): gives each character its code, then puts the\n"
                "// cursor home, as createChar leaves the display writing into the characters' memory.\n"
                "void createCustomCharacters() {\n" +
                createCharCalls(set, names, "    ") + "}\n";
    }
    return code;
}

std::string includeGuard(std::string_view fileName) {
    std::string guard = "PIXLET_";
    for (const char c : fileName) {
        // Explicit ASCII ranges keep the choice of characters independent of the locale. Each byte
        // outside them gives one underscore: my-signs.h becomes PIXLET_MY_SIGNS_H, and a letter
        // that takes two bytes in UTF-8 becomes two underscores.
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        guard += alphanumeric ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    }
    return guard;
}

std::string setHeader(const CharacterSet& set, CodeFormat format, std::string_view fileName) {
    const bool arduino = format == CodeFormat::Arduino;
    const std::array<std::string, SlotCount> names = writtenNames(set);
    const std::string guard = includeGuard(fileName);
    std::string text =
        "// The custom characters of a 5 x 8 character LCD, one array of eight row bytes each,\n"
        "// the top row first and the leftmost cell in bit 4. Written by pixlet, which opens\n"
        "// this file again.\n"
        "// Any number of the program's files may include it: the arrays are static, so each\n"
        "// file that uses them has its own copy, and none is defined twice. Pasted whole into\n"
        "// one file it works the same.\n";
    // An Arduino header holds the same calls twice: here as comment lines, made by the indent, and
    // again in the function body at the end.
    if (arduino) {
        text += "// In setup(), after lcd.begin(), call createCustomCharacters(lcd): it gives each\n"
                "// character its code, then puts the cursor home so that text goes to the display:\n" +
                createCharCalls(set, names, "//   ");
    }
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    text += arduino ? "#include <Arduino.h>\n" : "#include <stdint.h>\n";
    for (int slot = 0; slot < SlotCount; ++slot) {
        const CharacterSlot& character = set[static_cast<std::size_t>(slot)];
        if (!character.holdsDrawing()) {
            continue;
        }
        const std::string& name = names[static_cast<std::size_t>(slot)];
        text += "\n// " + slotNumber(slot) + ": " + name + "\n";
        for (int row = 0; row < RowCount; ++row) {
            text += "//   ";
            for (int column = 0; column < ColumnCount; ++column) {
                // cellNumber counts from 1 and the array from 0, hence the - 1.
                text += character.cells[static_cast<std::size_t>(cellNumber({row, column}) - 1)] ? '#' : '.';
            }
            text += "\n";
        }
        // Only Arduino keeps its own form here; Line and Basic are saved as C arrays.
        text += "static " +
                declaration(character.cells, name, arduino ? CodeFormat::Arduino : CodeFormat::C) + "\n";
    }
    // The function is a template, which C cannot compile, hence the condition around it; a C file
    // that includes the header still gets the arrays. Here lcd is a parameter, unlike in setCode,
    // so the sketch's object may have any name.
    if (arduino) {
        text += "\n#ifdef __cplusplus\n"
                "// Gives each character its code, then puts the cursor home: createChar leaves the\n"
                "// display writing into the characters' memory, where the next text would go. Takes\n"
                "// any display object with createChar and setCursor, such as a LiquidCrystal.\n"
                "template <typename Display>\n"
                "static void createCustomCharacters(Display& lcd) {\n" +
                createCharCalls(set, names, "    ") + "}\n#endif\n";
    }
    text += "\n#endif\n";
    return text;
}

} // namespace pixlet
