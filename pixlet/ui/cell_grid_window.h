#pragma once

#include "character_code.h"
#include "grid_moves.h"

#include <QCursor>
#include <QWidget>

#include <array>

class QAction;
class QCloseEvent;
class QFrame;
class QKeySequence;
class QMenu;
class QPoint;
class QLineEdit;
class QPushButton;

namespace pixlet {

// Form1: the 5 x 8 grid of toggle cells, the code line above it and the four commands beside it.
// Every real change of a cell, by a click or by a command, rewrites the code line. Pressing on a cell
// toggles it, and dragging on from there gives every cell passed over the state the first one took.
// With a cell focused, the arrow keys move the focus and the grid's shortcuts work; the grid's context
// menu lists them. Enter in Text1 loads the row values the user typed or pasted there into the grid.
class CellGridWindow : public QWidget {
    Q_OBJECT

  public:
    explicit CellGridWindow(QWidget* parent = nullptr);

  signals:
    // After every run of Coder, with the line it put into Text1.
    void coderRan(const QString& line);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The mouse and the arrow keys on the cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormLoad();
    void FormUnload();
    void chClick(int index);
    void Command2Click();
    void Command3Click();
    void Command4Click();
    void Command5Click();
    void Text1Change();
    void Text1Enter();

    QAction* addGridAction(const char* name, const QString& text, const QKeySequence& keys);
    void moveCells(GridMove move);
    void setCells(const CellGrid& cells);
    void writeCodeLine();
    bool moveFocus(QPushButton* from, int key);

    void startPainting(QPushButton* cell, const QPoint& at);
    void paintTo(const QPoint& to);
    QPushButton* cellAt(const QPoint& at) const;

    CellGrid cellStates() const;

    std::array<QPushButton*, CellCount> ch{};
    QFrame* Frame4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Frame3 = nullptr;
    QPushButton* Command5 = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape1 = nullptr;
    // The context menu of the cells, and its copy entry, usable when Command5 is.
    QMenu* gridMenu = nullptr;
    QAction* copyAction = nullptr;

    // The cells' cursor from before the load, given back at the unload.
    QCursor SavedCursor;

    // While the left button that went down on a cell is held: the state that cell took, which every
    // cell passed over takes too, and where in the window the mouse was last.
    bool painting = false;
    bool paintState = false;
    QPoint paintedTo;
};

} // namespace pixlet
