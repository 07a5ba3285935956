#pragma once

#include "character_code.h"

#include <QCursor>
#include <QWidget>

#include <array>

class QCloseEvent;
class QFrame;
class QPoint;
class QLineEdit;
class QPushButton;

namespace pixlet {

// Form1: the 5 x 8 grid of toggle cells, the code line above it and the four commands beside it.
// Every real change of a cell, by a click or by a command, rewrites the code line. Pressing on a cell
// toggles it, and dragging on from there gives every cell passed over the state the first one took.
class CellGridWindow : public QWidget {
    Q_OBJECT

  public:
    explicit CellGridWindow(QWidget* parent = nullptr);

  signals:
    // After every run of Coder, with the line it put into Text1.
    void coderRan(const QString& line);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The mouse on the cells.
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

    // The cells' cursor from before the load, given back at the unload.
    QCursor SavedCursor;

    // While the left button that went down on a cell is held: the state that cell took, which every
    // cell passed over takes too, and where in the window the mouse was last.
    bool painting = false;
    bool paintState = false;
    QPoint paintedTo;
};

} // namespace pixlet
