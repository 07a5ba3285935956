#pragma once

#include <array>
#include <string>
#include <string_view>

// The cells of a 5 x 8 character LCD and the line of C that declares the character's eight row bytes.
namespace pixlet {

inline constexpr int ColumnCount = 5;
inline constexpr int RowCount = 8;
inline constexpr int CellCount = ColumnCount * RowCount;

// Where a cell lies: row 0 at the top, column 0 at the left.
struct CellPosition {
    int row;
    int column;
};

// Cells are numbered 1 to 40 row by row: cells 1-5 are row 0, cells 36-40 row 7.
constexpr CellPosition cellPosition(int cell) {
    return {(cell - 1) / ColumnCount, (cell - 1) % ColumnCount};
}

// The number of the cell at a position, the inverse of cellPosition.
constexpr int cellNumber(CellPosition position) {
    return position.row * ColumnCount + position.column + 1;
}

// State of every cell, true for set; element cell - 1 holds cell `cell`.
using CellGrid = std::array<bool, CellCount>;

// The byte of each row, top row first: the leftmost cell is bit 4 and the rightmost bit 0, so each
// lies in 0-31.
using RowValues = std::array<int, RowCount>;

RowValues rowValues(const CellGrid& cells);

// The grid whose rows have these values; bits above bit 4 are ignored.
CellGrid gridFromRowValues(const RowValues& rows);

// The name of an array that the user has not named.
inline constexpr std::string_view UnnamedArray = "char?";

// The declaration line, for example
//   flash unsigned char char?[8] = { 0x4, 0x4, 0x4, 0x4, 0x4, 0x4, 0x4,0x4 };
// Each row byte has the leftmost cell as bit 4 and the rightmost as bit 0, in upper-case hexadecimal
// without leading zeros. Rows 0-6 are each preceded by a blank; row 7 follows the last comma directly.
// `name` takes the place of char?.
std::string Coder(const CellGrid& cells, std::string_view name = UnnamedArray);

} // namespace pixlet
