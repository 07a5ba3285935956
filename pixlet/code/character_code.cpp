/*
 * Converts a character's cells to row bytes and back, and writes the bytes as a C declaration.
 * Both conversions walk the cells by number and share cellPosition and columnWeight, so for row
 * values of 0-31 each undoes the other.
 */
#include "character_code.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pixlet {
namespace {

// Column 0 is the top bit of the five; column 4 is bit 0.
int columnWeight(int column) {
    return 1 << (ColumnCount - 1 - column);
}

std::string upperHex(int value) {
    std::array<char, 8> digits{};
    // to_chars writes lower-case digits without a prefix or a terminator, hence the end pointer
    // and the upper-casing below.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::string text(digits.data(), end);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text;
}

} // namespace

RowValues rowValues(const CellGrid& cells) {
    RowValues rows{};
    for (int cell = 1; cell <= CellCount; ++cell) {
        if (cells[static_cast<std::size_t>(cell - 1)]) {
            const auto [row, column] = cellPosition(cell);
            // Each column has a bit of its own, so adding never carries: a row with its three
            // middle cells set gives 8 + 4 + 2 = 14, written 0xE.
            rows[static_cast<std::size_t>(row)] += columnWeight(column);
        }
    }
    return rows;
}

CellGrid gridFromRowValues(const RowValues& rows) {
    CellGrid cells{};
    for (int cell = 1; cell <= CellCount; ++cell) {
        const auto [row, column] = cellPosition(cell);
        cells[static_cast<std::size_t>(cell - 1)] =
            (rows[static_cast<std::size_t>(row)] & columnWeight(column)) != 0;
    }
    return cells;
}

std::string Coder(const CellGrid& cells, std::string_view name) {
    const RowValues rows = rowValues(cells);
    std::string text = "flash unsigned char " + std::string(name) + "[8] = {";
    for (int row = 0; row < RowCount - 1; ++row) {
        text += " 0x" + upperHex(rows[static_cast<std::size_t>(row)]) + ",";
    }
    text += "0x" + upperHex(rows[RowCount - 1]) + " };";
    return text;
}

} // namespace pixlet
