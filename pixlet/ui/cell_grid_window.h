#pragma once

#include "character_code.h"
#include "character_set.h"
#include "grid_moves.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <string>

class QAction;
class QCloseEvent;
class QFrame;
class QKeySequence;
class QMenu;
class QPoint;
class QLineEdit;
class QPushButton;

namespace pixlet {

class CharacterStrip;
class GridInput;
class SetDocument;
class SetFileCommands;

// Form1: the 5 x 8 grid of toggle cells, the code line above it and the four commands beside it, and
// the strip of the eight characters below. Every real change of a cell, by a click or by a command,
// rewrites the code line. Pressing on a cell toggles it, and dragging on from there gives every cell
// passed over the state the first one took. With a cell focused, the arrow keys move the focus and the
// grid's shortcuts work; the grid's context menu lists them. Enter in Text1 loads the row values the
// user typed or pasted there into the grid. Each change of a character is one step to undo.
class CellGridWindow : public QWidget {
    Q_OBJECT

  public:
    explicit CellGridWindow(QWidget* parent = nullptr);

    // Opens a set file, as Ctrl+O does once the file is chosen; a path with no file behind it becomes
    // the file to save to. False, with a message, when the file gives no set.
    bool openFile(const QString& path);

  signals:
    // After every run of Coder, with the line it put into Text1.
    void coderRan(const QString& line);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildForm();
    void buildGrid();
    void buildCodeLine();
    void buildButtons();
    void buildMenu();
    void buildStrip();

    // The load and the unload of the window: the cells' own cursor, and the one they had before.
    void giveCellsTheirCursor();
    void restoreCellsCursor();
    // The user set or cleared a cell (a click, a stroke, Space).
    void cellToggled(int cell);
    // The commands of the buttons.
    void clearAll();
    void fillAll();
    void invertAll();
    void copyLine();
    // Text1: its text changed (by the user or the program), the user edited it, Enter was pressed.
    void lineChanged();
    void takeTypedName();
    void loadTypedLine();

    QAction* addGridAction(const char* name, const QString& text, const QKeySequence& keys);
    QAction* addWindowAction(const char* name, const QString& text, const QList<QKeySequence>& keys);
    void placeWindowAction(QAction* action, const char* name, const QList<QKeySequence>& keys);
    void applyToGrid(GridCommand command);
    void moveCells(GridMove move);
    void fitCodeLine(CodeFormat format);
    void writeCodeLine();
    void showError(const QString& message);

    void selectSlot(int slot);
    // The model changed a slot: the one being edited is shown anew, another is chosen to show it.
    void slotChanged(int slot);
    // Shows the slot being edited as the model holds it: each cell that differs from what the grid
    // shows is set in cell order, running Coder for each; the line is written afresh when anything
    // changed (or `whole`, for a slot just chosen) and the line does not show it already.
    void showSlot(int slot, bool whole);
    void copyAll();

    CellGrid cellStates() const;
    CharacterSlot editedSlot() const;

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
    CharacterStrip* strip = nullptr;
    GridInput* input = nullptr;

    // The cells' cursor from before the load, given back at the unload.
    QCursor SavedCursor;

    SetDocument* document = nullptr;
    SetFileCommands* files = nullptr;
    // What the grid and the line show of the slot being edited: its cells and its name, as the line
    // last gave it.
    CellGrid shownCells{};
    std::string editedName;
    // What the line says about the name being typed into it, while that name cannot stand.
    QString nameMessage;
    // The number of the stroke going on, whose cells are one step; 0 between strokes.
    int stroke = 0;
    int strokeCount = 0;
};

} // namespace pixlet
