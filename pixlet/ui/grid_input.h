#pragma once

#include "character_code.h"

#include <QObject>
#include <QPoint>

#include <array>

class QPushButton;
class QWidget;

namespace pixlet {

// The mouse and the arrow keys on the cells of the grid. Pressing on a cell toggles it at once, and
// dragging on from there gives every cell passed over the state the first one took; the arrow keys
// move the focus from cell to cell. The cell that last had the focus is remembered, to be given it
// back after a button took it.
class GridInput : public QObject {
    Q_OBJECT

  public:
    // `cells` lie in `window`, whose coordinates the drag follows.
    GridInput(const std::array<QPushButton*, CellCount>& cells, QWidget* window);

    // Ends a stroke whose release went elsewhere, or before the window edits another character.
    void stopPainting();
    void giveFocusBack() const;

  signals:
    // A stroke begins before its first cell toggles, and ends after its last.
    void strokeBegan();
    void strokeEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool moveFocus(QPushButton* from, int key) const;
    void startPainting(QPushButton* cell, const QPoint& at);
    void paintTo(const QPoint& to);
    QPushButton* cellAt(const QPoint& at) const;

    std::array<QPushButton*, CellCount> cells;
    QWidget* window;
    QPushButton* focusedCell = nullptr;
    // While the left button that went down on a cell is held: the state that cell took, which every
    // cell passed over takes too, and where in the window the mouse was last.
    bool painting = false;
    bool paintState = false;
    QPoint paintedTo;
};

} // namespace pixlet
