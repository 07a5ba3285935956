/*
 * Checks moves and commands on a grid of eight rows of five cells by comparing the results with
 * drawings. Most tests turn strings into a grid with drawn, pass it through moveGrid or
 * commandGrid, and compare either the grid or its rows read back with rowsOf. Moves wrap round the
 * edges, whereas neighbourCell, tested last, stops at them.
 */
#include "grid_moves.h"

#include "drawn_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixlet::CellGrid;
using pixlet::drawn;
using pixlet::GridMove;
using pixlet::moveGrid;
using pixlet::rowsOf;

using Rows = std::vector<std::string>;

// Touches all four edges and has no symmetry, so that each move and its wrap-around show.
const Rows corner = {"##...", "#....", ".....", ".....", ".....", ".....", ".....", "....#"};
// The letter peh, symmetric left to right.
const Rows peh = {".....", ".....", "#...#", "#...#", ".###.", ".....", ".#.#.", "..#.."};

TEST(GridMoves, MovePattern) {
    // `before` refers to a drawing at namespace scope, which outlives the table, while `after`
    // holds its own rows because most of them are written in place.
    struct Case {
        const char* name;
        const Rows& before;
        GridMove move;
        Rows after;
    };
    const Case cases[] = {
        {"shift up: the top row comes back at the bottom",
         corner,
         GridMove::ShiftUp,
         {"#....", ".....", ".....", ".....", ".....", ".....", "....#", "##..."}},
        {"shift down: the bottom row comes back at the top",
         corner,
         GridMove::ShiftDown,
         {"....#", "##...", "#....", ".....", ".....", ".....", ".....", "....."}},
        {"shift left: the leftmost column comes back at the right",
         corner,
         GridMove::ShiftLeft,
         {"#...#", "....#", ".....", ".....", ".....", ".....", ".....", "...#."}},
        {"shift right: the rightmost column comes back at the left",
         corner,
         GridMove::ShiftRight,
         {".##..", ".#...", ".....", ".....", ".....", ".....", ".....", "#...."}},
        {"mirror left-right",
         corner,
         GridMove::MirrorLeftRight,
         {"...##", "....#", ".....", ".....", ".....", ".....", ".....", "#...."}},
        {"mirror top-bottom",
         corner,
         GridMove::MirrorTopBottom,
         {"....#", ".....", ".....", ".....", ".....", ".....", "#....", "##..."}},
        {"a symmetric letter mirrored left-right stays", peh, GridMove::MirrorLeftRight, peh},
        {"peh shifted down",
         peh,
         GridMove::ShiftDown,
         {"..#..", ".....", ".....", "#...#", "#...#", ".###.", ".....", ".#.#."}},
        {"peh mirrored top-bottom",
         peh,
         GridMove::MirrorTopBottom,
         {"..#..", ".#.#.", ".....", ".###.", "#...#", "#...#", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing rows of text instead of cells makes a failure show both drawings.
        EXPECT_EQ(rowsOf(moveGrid(drawn(c.before), c.move)), c.after);
    }
}

// Each move undone by its opposite, a shift by as many steps as the grid is long or wide, and every
// move of the empty and the full grid leaves it as it was.
TEST(GridMoves, MovesComeBackToTheStart) {
    struct Case {
        const char* name;
        std::vector<GridMove> moves;
    };
    // The drawing has no symmetry, so a shift brings it back only after a full round: eight steps
    // for the rows, five for the columns. One step too few or a lost cell would leave a different
    // drawing.
    const Case cases[] = {
        {"up, down", {GridMove::ShiftUp, GridMove::ShiftDown}},
        {"left, right", {GridMove::ShiftLeft, GridMove::ShiftRight}},
        {"mirror left-right twice", {GridMove::MirrorLeftRight, GridMove::MirrorLeftRight}},
        {"mirror top-bottom twice", {GridMove::MirrorTopBottom, GridMove::MirrorTopBottom}},
        {"eight times up", std::vector<GridMove>(pixlet::RowCount, GridMove::ShiftUp)},
        {"five times right", std::vector<GridMove>(pixlet::ColumnCount, GridMove::ShiftRight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid cells = drawn(corner);
        for (const GridMove move : c.moves) {
            // The result is the input of the next move, so the order in `moves` counts.
            cells = moveGrid(cells, move);
        }
        EXPECT_EQ(rowsOf(cells), corner);
    }

    // Rearranging equal cells changes nothing. A move that let a clear cell in at an edge would
    // show in the full grid, one that let a set cell in would show in the empty one.
    CellGrid full{};
    full.fill(true);
    for (const GridMove move : {GridMove::ShiftUp, GridMove::ShiftDown, GridMove::ShiftLeft,
                                GridMove::ShiftRight, GridMove::MirrorLeftRight, GridMove::MirrorTopBottom}) {
        SCOPED_TRACE(static_cast<int>(move));
        EXPECT_EQ(moveGrid(CellGrid{}, move), CellGrid{});
        EXPECT_EQ(moveGrid(full, move), full);
    }
}

TEST(GridMoves, TheCommandsOverAllCells) {
    using pixlet::commandGrid;
    using pixlet::GridCommand;
    CellGrid full{};
    full.fill(true);
    EXPECT_EQ(commandGrid(drawn(peh), GridCommand::ClearAll), CellGrid{});
    EXPECT_EQ(commandGrid(drawn(peh), GridCommand::FillAll), full);
    // Each cell flipped on its own: peh's blank rows become "#####" and its ".###." becomes
    // "#...#".
    const Rows inverted = {"#####", "#####", ".###.", ".###.", "#...#", "#####", "#.#.#", "##.##"};
    EXPECT_EQ(rowsOf(commandGrid(drawn(peh), GridCommand::InvertAll)), inverted);
    // Two inversions must cancel out, cell by cell.
    EXPECT_EQ(commandGrid(commandGrid(drawn(corner), GridCommand::InvertAll), GridCommand::InvertAll),
              drawn(corner));
}

TEST(GridMoves, NeighbourCellStopsAtTheEdges) {
    struct Case {
        int cell, rowStep, columnStep, neighbour;
    };
    // Cells are numbered from 1, row by row, so the number is 5 * row + column + 1. Cell 8 is row
    // 1, column 2, and one row up is 8 - 5 = 3. Cell 5 ends the top row: a step right must give 5
    // again, not 6, which starts the next row. Likewise 40 stays 40 instead of becoming 45 or 41.
    const Case cases[] = {
        {1, 0, 1, 2},   {1, 1, 0, 6},   {8, -1, 0, 3},   {8, 0, -1, 7},   // inside
        {1, -1, 0, 1},  {1, 0, -1, 1},  {5, 0, 1, 5},    {6, 0, -1, 6},   // the top row and the side columns
        {40, 1, 0, 40}, {40, 0, 1, 40}, {36, 0, -1, 36}, {36, -1, 0, 31}, // bottom row
    };
    for (const Case& c : cases) {
        // These cases have no names, so the trace is built from their inputs.
        SCOPED_TRACE("cell " + std::to_string(c.cell) + " step " + std::to_string(c.rowStep) + "," +
                     std::to_string(c.columnStep));
        EXPECT_EQ(pixlet::neighbourCell(c.cell, c.rowStep, c.columnStep), c.neighbour);
    }
}

} // namespace
