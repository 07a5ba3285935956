#include "character_set.h"

#include "line_reading.h"

#include <algorithm>
#include <cstdio>

namespace pixlet {
namespace {

std::string hexByte(int value, const char* prefix) {
    char text[8];
    std::snprintf(text, sizeof text, "%s%02X", prefix, static_cast<unsigned>(value));
    return text;
}

std::string binaryByte(int value) {
    std::string text = "B";
    for (int bit = ColumnCount - 1; bit >= 0; --bit) {
        text += (value >> bit & 1) != 0 ? '1' : '0';
    }
    return text;
}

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

} // namespace

bool CharacterSlot::holdsDrawing() const {
    return !name.empty() || std::find(cells.begin(), cells.end(), true) != cells.end();
}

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
    return {};
}

std::string slotLine(const CharacterSlot& slot, CodeFormat format) {
    return declaration(slot.cells, slot.name.empty() ? UnnamedArray : std::string_view(slot.name), format);
}

std::array<std::string, SlotCount> writtenNames(const CharacterSet& set) {
    std::array<std::string, SlotCount> names;
    const auto taken = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!set[static_cast<std::size_t>(slot)].holdsDrawing()) {
            continue; // written nowhere, so it takes no name from the others
        }
        const std::string& own = set[static_cast<std::size_t>(slot)].name;
        std::string name = isIdentifier(own) && !isReservedName(own) ? own : "char" + slotNumber(slot);
        while (taken(name)) {
            name += "_" + slotNumber(slot);
        }
        names[static_cast<std::size_t>(slot)] = name;
    }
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
    std::string createChars;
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
        createChars += "    lcd.createChar(" + slotNumber(slot) + ", " + name + ");\n";
    }
    if (format == CodeFormat::Arduino && !code.empty()) {
        code += "\n// Call from setup() after lcd.begin(): gives each character its code.\n"
                "void createCustomCharacters() {\n" +
                createChars + "}\n";
    }
    return code;
}

std::string setHeader(const CharacterSet& set, CodeFormat format) {
    const bool arduino = format == CodeFormat::Arduino;
    const std::array<std::string, SlotCount> names = writtenNames(set);
    std::string text =
        "// The custom characters of a 5 x 8 character LCD, one array of eight row bytes each,\n"
        "// the top row first and the leftmost cell in bit 4. Written by pixlet, which opens\n"
        "// this file again.\n";
    if (arduino) {
        text += "// In setup(), after lcd.begin(), give each its code:\n";
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (set[static_cast<std::size_t>(slot)].holdsDrawing()) {
                text += "//   lcd.createChar(" + slotNumber(slot) + ", " +
                        names[static_cast<std::size_t>(slot)] + ");\n";
            }
        }
    }
    text += arduino ? "#pragma once\n\n#include <Arduino.h>\n" : "#pragma once\n\n#include <stdint.h>\n";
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
                text += character.cells[static_cast<std::size_t>(cellNumber({row, column}) - 1)] ? '#' : '.';
            }
            text += "\n";
        }
        text += declaration(character.cells, name, arduino ? CodeFormat::Arduino : CodeFormat::C) + "\n";
    }
    return text;
}

} // namespace pixlet
