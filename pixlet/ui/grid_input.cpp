#include "grid_input.h"

#include "grid_moves.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace pixlet {

GridInput::GridInput(const std::array<QPushButton*, CellCount>& cells, QWidget* window)
    : QObject(window), cells(cells), window(window) {
    for (QPushButton* cell : cells) {
        cell->installEventFilter(this);
    }
}

bool GridInput::eventFilter(QObject* watched, QEvent* event) {
    // Only the cells are watched; while the window is taken down a cell is no button any more.
    auto* cell = qobject_cast<QPushButton*>(watched);
    if (cell == nullptr) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        focusedCell = cell;
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && moveFocus(cell, key->key());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The cell toggles at once, rather than at the release as a button does, so that the drag
        // knows the state to paint; the button never sees the press, so it never clicks on its own.
        // A double click is two presses, and toggles twice.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        startPainting(cell, cell->mapTo(window, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!painting) {
            return false;
        }
        if (!mouse->buttons().testFlag(Qt::LeftButton)) { // the release went elsewhere
            stopPainting();
            return false;
        }
        // The pressed cell keeps the mouse until the release, so the position is the pressed cell's.
        paintTo(cell->mapTo(window, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !painting) {
            return false;
        }
        stopPainting();
        return true;
    }
    default:
        return false;
    }
}

bool GridInput::moveFocus(QPushButton* from, int key) const {
    int rowStep = 0;
    int columnStep = 0;
    switch (key) {
    case Qt::Key_Up:
        rowStep = -1;
        break;
    case Qt::Key_Down:
        rowStep = 1;
        break;
    case Qt::Key_Left:
        columnStep = -1;
        break;
    case Qt::Key_Right:
        columnStep = 1;
        break;
    default:
        return false;
    }
    const auto cell = std::find(cells.begin(), cells.end(), from) - cells.begin() + 1;
    cells[static_cast<std::size_t>(neighbourCell(static_cast<int>(cell), rowStep, columnStep) - 1)]->setFocus(
        Qt::OtherFocusReason);
    return true;
}

void GridInput::giveFocusBack() const {
    if (focusedCell != nullptr) {
        focusedCell->setFocus(Qt::OtherFocusReason);
    }
}

void GridInput::startPainting(QPushButton* cell, const QPoint& at) {
    cell->setFocus(Qt::MouseFocusReason);
    emit strokeBegan();
    cell->toggle();
    painting = true;
    paintState = cell->isChecked();
    paintedTo = at;
}

void GridInput::paintTo(const QPoint& to) {
    // Every pixel of the way, so that a fast move, which the system reports in few steps, still
    // paints each cell it crosses; setChecked changes, and so reports, only the cells that differ.
    const QPoint way = to - paintedTo;
    const int steps = std::max(std::abs(way.x()), std::abs(way.y()));
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = paintedTo + QPoint(way.x() * step / steps, way.y() * step / steps);
        if (QPushButton* cell = cellAt(at)) {
            cell->setChecked(paintState);
        }
    }
    paintedTo = to;
}

void GridInput::stopPainting() {
    if (painting) {
        painting = false;
        emit strokeEnded(); // the whole stroke is one step
    }
}

QPushButton* GridInput::cellAt(const QPoint& at) const {
    // Neighbours overlap by a pixel; the later cell lies on top, as it is drawn.
    const auto found = std::find_if(cells.rbegin(), cells.rend(),
                                    [&at](const QPushButton* cell) { return cell->geometry().contains(at); });
    return found == cells.rend() ? nullptr : *found;
}

} // namespace pixlet
