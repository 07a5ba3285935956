/*
 * Checks the conversions between a drawn grid, its eight row values and the declaration printed
 * from them. One table of drawings and expected lines serves two tests: the first compares what
 * Coder prints, and the last sends the same drawings through rowValues and gridFromRowValues and
 * expects them back. The test between them ties cell numbers, which count from 1, to rows and
 * columns, which count from 0.
 */
#include "character_code.h"
#include "drawn_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixlet::CellGrid;
using pixlet::drawn;

struct CodeCase {
    const char* name;
    std::vector<std::string> rows;
    // Compared character for character, so the missing space before the last value is part of the
    // expected form.
    const char* line;
};

// The leftmost cell of a row is bit 4 and the rightmost bit 0: "#.##." is 16 + 4 + 2 = 22, printed
// as 0x16.
const CodeCase codeCases[] = {
    {"all clear",
     {".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."},
     "flash unsigned char char?[8] = { 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x0 };"},
    {"all set",
     {"#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####"},
     "flash unsigned char char?[8] = { 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F,0x1F };"},
    {"only cell 1",
     {"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."},
     "flash unsigned char char?[8] = { 0x10, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x0 };"},
    {"only cell 40",
     {".....", ".....", ".....", ".....", ".....", ".....", ".....", "....#"},
     "flash unsigned char char?[8] = { 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x1 };"},
    {"middle column",
     {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
     "flash unsigned char char?[8] = { 0x4, 0x4, 0x4, 0x4, 0x4, 0x4, 0x4,0x4 };"},
    {"one column each, left to right down the rows",
     {"#....", ".#...", "..#..", "...#.", "....#", ".....", ".....", "....."},
     "flash unsigned char char?[8] = { 0x10, 0x8, 0x4, 0x2, 0x1, 0x0, 0x0,0x0 };"},
    // Values ten and above print as upper-case letters, without leading zeros.
    {"mixed rows",
     {"#.#.#", ".#.#.", "##...", "...##", "#.##.", ".####", "####.", "#...#"},
     "flash unsigned char char?[8] = { 0x15, 0xA, 0x18, 0x3, 0x16, 0xF, 0x1E,0x11 };"},
    {"the letter peh",
     {".....", ".....", "#...#", "#...#", ".###.", ".....", ".#.#.", "..#.."},
     "flash unsigned char char?[8] = { 0x0, 0x0, 0x11, 0x11, 0xE, 0x0, 0xA,0x4 };"},
    {"last row full, the rest clear",
     {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"},
     "flash unsigned char char?[8] = { 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x1F };"},
};

TEST(CharacterCode, LineFromPattern) {
    for (const CodeCase& c : codeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixlet::Coder(drawn(c.rows)), c.line);
    }
}

TEST(CharacterCode, CellNumbersRunRowByRow) {
    struct Case {
        int cell, row, column;
    };
    // The number is row * 5 + column + 1, so row 4, column 2 is cell 23. Cells 5 and 6 lie on
    // either side of a row's end.
    const Case cases[] = {{1, 0, 0}, {5, 0, 4}, {6, 1, 0}, {8, 1, 2}, {23, 4, 2}, {36, 7, 0}, {40, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        const pixlet::CellPosition position = pixlet::cellPosition(c.cell);
        EXPECT_EQ(position.row, c.row);
        EXPECT_EQ(position.column, c.column);
        EXPECT_EQ(pixlet::cellNumber(position), c.cell);
    }
}

// The row values that the line prints give back the grid they came from.
TEST(CharacterCode, RowValuesGiveBackTheGrid) {
    for (const CodeCase& c : codeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixlet::gridFromRowValues(pixlet::rowValues(drawn(c.rows))), drawn(c.rows));
    }
    // A round trip would also pass if both functions reversed the bits, so one grid is compared
    // with literal values as well.
    EXPECT_EQ(
        pixlet::rowValues(drawn({"#.#.#", ".#.#.", "##...", "...##", "#.##.", ".####", "####.", "#...#"})),
        (pixlet::RowValues{0x15, 0xA, 0x18, 0x3, 0x16, 0xF, 0x1E, 0x11}));
}

} // namespace
