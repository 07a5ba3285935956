/*
 * Computes new grids and cell numbers from old ones, leaving the input as it was. For each target
 * cell moveGrid asks source which cell its value comes from; source works in rows and columns
 * counted from 0, while cell numbers start at 1. commandGrid and neighbourCell stand on their own.
 */
#include "grid_moves.h"

#include <algorithm>

namespace pixlet {
namespace {

// Where the cell that comes to `target` stood before the move.
CellPosition source(CellPosition target, GridMove move) {
    const auto [row, column] = target;
    switch (move) {
    case GridMove::ShiftUp:
        return {(row + 1) % RowCount, column};
    case GridMove::ShiftDown:
        // Adding RowCount first keeps the remainder from going negative: row 0 of eight takes from
        // (0 + 8 - 1) % 8 = 7.
        return {(row + RowCount - 1) % RowCount, column};
    case GridMove::ShiftLeft:
        return {row, (column + 1) % ColumnCount};
    case GridMove::ShiftRight:
        return {row, (column + ColumnCount - 1) % ColumnCount};
    case GridMove::MirrorLeftRight:
        return {row, ColumnCount - 1 - column};
    case GridMove::MirrorTopBottom:
        return {RowCount - 1 - row, column};
    }
    return target;
}

} // namespace

CellGrid moveGrid(const CellGrid& cells, GridMove move) {
    CellGrid moved{};
    for (int cell = 1; cell <= CellCount; ++cell) {
        const int from = cellNumber(source(cellPosition(cell), move));
        moved[static_cast<std::size_t>(cell - 1)] = cells[static_cast<std::size_t>(from - 1)];
    }
    return moved;
}

CellGrid commandGrid(const CellGrid& cells, GridCommand command) {
    CellGrid changed{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // ClearAll meets neither condition, so every cell comes out clear.
        changed[i] = command == GridCommand::FillAll || (command == GridCommand::InvertAll && !cells[i]);
    }
    return changed;
}

int neighbourCell(int cell, int rowStep, int columnStep) {
    const auto [row, column] = cellPosition(cell);
    return cellNumber(
        {std::clamp(row + rowStep, 0, RowCount - 1), std::clamp(column + columnStep, 0, ColumnCount - 1)});
}

} // namespace pixlet
