#pragma once

#include "character_code.h"

// Moving the drawing over the cell grid, the commands over all its cells, and moving from one cell to
// the next.
namespace pixlet {

enum class GridMove {
    ShiftUp,    // every row one up; the top row comes back at the bottom
    ShiftDown,  // every row one down; the bottom row comes back at the top
    ShiftLeft,  // every column one left; the leftmost comes back at the right
    ShiftRight, // every column one right; the rightmost comes back at the left
    MirrorLeftRight,
    MirrorTopBottom,
};

CellGrid moveGrid(const CellGrid& cells, GridMove move);

// The commands of the grid's buttons, each over every cell.
enum class GridCommand {
    ClearAll,
    FillAll,
    InvertAll, // a set cell becomes clear and a clear one set
};

CellGrid commandGrid(const CellGrid& cells, GridCommand command);

// The cell `rowStep` rows down and `columnStep` columns right of `cell`, kept inside the grid: a step
// past an edge stays at the edge.
int neighbourCell(int cell, int rowStep, int columnStep);

} // namespace pixlet
