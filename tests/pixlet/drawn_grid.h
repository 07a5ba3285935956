#pragma once

#include "character_code.h"

#include <string>
#include <vector>

namespace pixlet {

// A grid drawn as eight rows of five, '#' for a set cell, leftmost cell first.
inline CellGrid drawn(const std::vector<std::string>& rows) {
    CellGrid cells{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            cells[row * ColumnCount + column] = rows[row][column] == '#';
        }
    }
    return cells;
}

// The rows of a grid drawn the same way, so that a failing comparison shows the picture.
inline std::vector<std::string> rowsOf(const CellGrid& cells) {
    std::vector<std::string> rows(RowCount, std::string(ColumnCount, '.'));
    for (int cell = 1; cell <= CellCount; ++cell) {
        const auto [row, column] = cellPosition(cell);
        if (cells[static_cast<std::size_t>(cell - 1)]) {
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '#';
        }
    }
    return rows;
}

} // namespace pixlet
