// Editing the grid beyond single clicks: painting by dragging, the keyboard, the shifts and mirrors
// and the grid's context menu, and loading a line into the grid.

#include "cell_grid_window_fixture.h"

#include "drawn_grid.h"
#include "line_error_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixlet_test {
namespace {

using pixlet::drawn;
using pixlet::rowsOf;
using Rows = std::vector<std::string>;

// Adds a check to the window fixture: besides the count of Coder runs, which the tests read from
// coderRuns, it compares the text that each run reports with what Coder gives for the cells at
// that moment.
class GridEditingTest : public CellGridWindowTest {
  protected:
    void SetUp() override { openEditingWindow(); }

    // Each run of Coder is also checked against the grid as it stands at that moment.
    void openEditingWindow() {
        // The window comes first, as the connection below is made to it. Tests with a table call
        // this again for each case, so the counter and the name are reset here too, or a case
        // would inherit them from the one before.
        openWindow();
        runsBehindTheGrid = 0;
        shownName = "char?";
        QObject::connect(window.get(), &pixlet::CellGridWindow::coderRan, [this](const QString& ran) {
            // The slot runs while the signal is being emitted, so cells() is still the grid that
            // the run should have described. A handler that wrote the line before its cell had
            // changed would be counted here.
            if (ran != QString::fromStdString(pixlet::Coder(cells(), shownName))) {
                ++runsBehindTheGrid;
            }
        });
    }

    // The centres of a run of cells.
    std::vector<QPoint> centres(const std::vector<int>& numbers) const {
        std::vector<QPoint> points;
        for (const int number : numbers) {
            points.push_back(centreOf(number));
        }
        return points;
    }

    // Expected to stay 0. It catches wrong lines in the middle of a stroke or command, which the
    // check of the final text would miss.
    int runsBehindTheGrid = 0;
    // The name of the array in the line.
    std::string shownName;
};

TEST_F(GridEditingTest, DragGivesEveryCellPassedOverTheFirstCellsState) {
    struct Case {
        const char* name;
        // Cells clicked before the drag starts; their runs are thrown away and not counted in
        // runs.
        std::vector<int> setBefore;
        int from;
        std::vector<QPoint> through;
        Rows after;
        std::size_t runs; // one for each cell that changed
    };
    // The state that the first cell takes is given to the others, and a cell that already has it
    // causes no run. In the second case the drag passes five cells, but 2 and 4 are set before it,
    // so only 1, 3 and 5 count. A jump paints the cells on the straight line: from cell 1 to cell
    // 19, at row 3 and column 3, these are 1, 7, 13 and 19.
    const Case cases[] = {
        {"along a row, cell by cell",
         {},
         6,
         centres({7, 8, 9, 10}),
         {".....", "#####", ".....", ".....", ".....", ".....", ".....", "....."},
         5},
        {"over a row that is partly set: only the clear cells change",
         {2, 4},
         1,
         centres({2, 3, 4, 5}),
         {"#####", ".....", ".....", ".....", ".....", ".....", ".....", "....."},
         3},
        {"from a set cell, clearing",
         {1, 2, 3, 4, 5, 7},
         1,
         centres({5, 10}),
         {".....", ".#...", ".....", ".....", ".....", ".....", ".....", "....."},
         5},
        {"one jump from end to end of a row paints the cells between",
         {},
         36,
         centres({40}),
         {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"},
         5},
        {"one jump down a diagonal",
         {},
         1,
         centres({19}),
         {"#....", ".#...", "..#..", "...#.", ".....", ".....", ".....", "....."},
         4},
        {"back over the first cell leaves it as it became",
         {},
         11,
         centres({12, 11, 12, 13}),
         {".....", ".....", "###..", ".....", ".....", ".....", ".....", "....."},
         3},
        {"out of the grid and back",
         {},
         5,
         {QPoint(170, 60), QPoint(170, 84), centreOf(10)},
         {"....#", "....#", ".....", ".....", ".....", ".....", ".....", "....."},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEditingWindow();
        clickCells(c.setBefore);
        // Forgets the runs that the clicks above caused, so that only those of the drag are
        // compared.
        coderRuns.clear();

        drag(c.from, c.through);

        EXPECT_EQ(rowsOf(cells()), c.after);
        EXPECT_EQ(coderRuns.size(), c.runs);
        EXPECT_EQ(runsBehindTheGrid, 0);
        EXPECT_EQ(text()->text(), line(drawn(c.after)));
    }
}

TEST_F(GridEditingTest, ClickTogglesOnceAndDoubleClickTwice) {
    const QPoint middle = centreOf(8);
    // Press and release are sent as separate events so that the state between them can be checked:
    // the toggle belongs to the press, which is what lets a drag begin by painting its first cell.
    mouse(cell(8), QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(cell(8)->isChecked()) << "the press toggles";
    mouse(cell(8), QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(cell(8)->isChecked()) << "the release does not toggle again";
    EXPECT_EQ(coderRuns.size(), 1u);

    // A double click arrives as press, release, double click, release.
    mouse(cell(8), QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(cell(8), QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    mouse(cell(8), QEvent::MouseButtonDblClick, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(cell(8), QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    // Three toggles in all, one from the single click and two from the double click, so the cell
    // goes set, clear, set.
    EXPECT_TRUE(cell(8)->isChecked());
    EXPECT_EQ(coderRuns.size(), 3u);

    // Neither the right button nor a move after the release paints.
    mouse(cell(9), QEvent::MouseButtonPress, centreOf(9), Qt::RightButton, Qt::RightButton);
    // The move is sent to cell 8 with a position over cell 9, as moves of a drag go to the widget
    // that took the press. With no button held it must not paint the cell under the position.
    mouse(cell(8), QEvent::MouseMove, centreOf(9), Qt::NoButton, Qt::NoButton);
    mouse(cell(9), QEvent::MouseButtonRelease, centreOf(9), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(cell(9)->isChecked());
    EXPECT_EQ(coderRuns.size(), 3u);
    EXPECT_EQ(text()->text(), line(drawn({".....", "..#.."})));
}

// Keys go to the focused widget of the active window, through the shortcuts first, as the system's do.
class GridKeyboardTest : public GridEditingTest {
  protected:
    void SetUp() override {
        // Opens the window that the next lines show and activate. Keyboard focus needs an active
        // window, and a failing ASSERT in SetUp keeps the test body from running without one.
        GridEditingTest::SetUp();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // The focused widget is looked up at each press, so after an arrow key the next key goes
        // to the cell that the focus moved to.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Brings the grid to a known drawing whatever it held before. The cells that change on the way
    // run Coder, so the list is emptied afterwards and a test counts from zero.
    void setCells(const Rows& rows) {
        const CellGrid wanted = drawn(rows);
        for (int number = 1; number <= CellCount; ++number) {
            cell(number)->setChecked(wanted[static_cast<std::size_t>(number - 1)]);
        }
        coderRuns.clear();
    }

    QAction* action(const char* name) const { return control<QAction>(name); }
};

TEST_F(GridKeyboardTest, ArrowsMoveAVisibleFocusThatStopsAtTheEdgesAndSpaceToggles) {
    cell(1)->setFocus();
    struct Step {
        Qt::Key key;
        int times;
        int focused;
    };
    // Each step goes on from the cell where the last one ended, and several press the key more
    // often than there are cells to go. From cell 1, seven of the nine presses of Down reach cell
    // 36 in the last row, and the other two must leave the focus there instead of wrapping round.
    const Step steps[] = {
        {Qt::Key_Right, 1, 2}, {Qt::Key_Down, 1, 7},   {Qt::Key_Left, 2, 6}, {Qt::Key_Up, 3, 1},
        {Qt::Key_Down, 9, 36}, {Qt::Key_Right, 6, 40}, {Qt::Key_Up, 1, 35},  {Qt::Key_Left, 2, 33},
    };
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    int before = 1;
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            press(step.key);
        }
        SCOPED_TRACE("to ch" + std::to_string(step.focused));
        ASSERT_EQ(QApplication::focusWidget(), cell(step.focused));
        // The focused cell's border, and no other's, is in the highlight colour.
        EXPECT_EQ(cell(step.focused)->grab().toImage().pixelColor(0, 12), highlight);
        // After a step that ends where it began the two are the same cell, which then rightly
        // keeps the highlight.
        if (before != step.focused) {
            EXPECT_NE(cell(before)->grab().toImage().pixelColor(0, 12), highlight);
        }
        before = step.focused;
    }
    EXPECT_TRUE(coderRuns.empty()) << "moving the focus changes no cell";

    // The steps end on cell 33, at row 6 and column 2, which is the one "#" in the drawing
    // expected below.
    press(Qt::Key_Space);
    EXPECT_TRUE(cell(33)->isChecked());
    EXPECT_EQ(text()->text(), line(drawn({".....", ".....", ".....", ".....", ".....", ".....", "..#.."})));
    press(Qt::Key_Space);
    EXPECT_FALSE(cell(33)->isChecked());
    EXPECT_EQ(coderRuns.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), cell(33)) << "Space leaves the focus where it is";
}

TEST_F(GridKeyboardTest, CommandKeysRunTheButtonsHandlersWhileACellHasTheFocus) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A text that the window would not write, so a copy that should not happen can be told from
    // one that does.
    clipboard->setText("left over");
    cell(8)->setFocus();

    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "left over") << "nothing to copy, as the disabled button copies nothing";

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text()->text(), fullGridLine);
    // The grid was empty, so each of the 40 cells changes and runs Coder once.
    EXPECT_EQ(coderRuns.size(), std::size_t{CellCount});

    // The focus is still on cell 8, so Space clears that one cell of the full grid; the inversion
    // then leaves it as the only one set.
    press(Qt::Key_Space);
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(rowsOf(cells()),
              (Rows{".....", "..#..", ".....", ".....", ".....", ".....", ".....", "....."}));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), line(cells()));

    press(Qt::Key_Delete);
    EXPECT_EQ(cells(), CellGrid{});
    EXPECT_EQ(text()->text(), emptyGridLine);

    // In the code line the keys keep their usual meaning, or none: Ctrl+A selects the text, Delete
    // deletes it, Ctrl+I and Shift+Up change no cell.
    text()->setFocus();
    // From here on a run would mean that a key pressed in the line had reached the grid.
    coderRuns.clear();
    // The grid is empty at this point, so an inversion that got through would set every cell and
    // show up in coderRuns.
    press(Qt::Key_I, Qt::ControlModifier);
    press(Qt::Key_Up, Qt::ShiftModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text()->selectedText(), emptyGridLine);
    press(Qt::Key_Delete);
    EXPECT_TRUE(text()->text().isEmpty());
    EXPECT_TRUE(coderRuns.empty());
}

TEST_F(GridKeyboardTest, ShiftsAndMirrorsFromTheirKeysAndFromTheMenu) {
    // A drawing without symmetry that touches several edges, so that each of the six commands
    // gives a different result and cells pushed out have to come back in.
    const Rows before = {"##...", "#....", ".....", ".....", ".....", ".....", ".....", "....#"};
    struct Case {
        const char* action;
        Qt::Key key;
        Rows after;
    };
    // The shifts wrap round: what leaves at one edge comes in at the opposite one. Shifted left,
    // "##..." becomes "#...#", as the cell in the first column moves to the last.
    const Case cases[] = {
        {"shiftUp", Qt::Key_Up, {"#....", ".....", ".....", ".....", ".....", ".....", "....#", "##..."}},
        {"shiftDown", Qt::Key_Down, {"....#", "##...", "#....", ".....", ".....", ".....", ".....", "....."}},
        {"shiftLeft", Qt::Key_Left, {"#...#", "....#", ".....", ".....", ".....", ".....", ".....", "...#."}},
        {"shiftRight",
         Qt::Key_Right,
         {".##..", ".#...", ".....", ".....", ".....", ".....", ".....", "#...."}},
        {"mirrorLeftRight",
         Qt::Key_H,
         {"...##", "....#", ".....", ".....", ".....", ".....", ".....", "#...."}},
        {"mirrorTopBottom",
         Qt::Key_V,
         {"....#", ".....", ".....", ".....", ".....", ".....", "#....", "##..."}},
    };
    auto* menu = control<QMenu>("gridMenu");
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The number of cells that differ between the two drawings, which is also the number of
        // runs expected. For shiftUp, cells 1, 2, 6 and 40 become 1, 35, 36 and 37: cell 1 stays
        // set, three are cleared and three are set, which makes six.
        const auto changed = [&c, &before] {
            const CellGrid a = drawn(before);
            const CellGrid b = drawn(c.after);
            std::size_t count = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                count += a[i] != b[i] ? 1 : 0;
            }
            return count;
        }();

        setCells(before);
        cell(20)->setFocus();
        press(c.key, Qt::ShiftModifier);
        EXPECT_EQ(rowsOf(cells()), c.after);
        EXPECT_EQ(coderRuns.size(), changed);
        EXPECT_EQ(runsBehindTheGrid, 0);
        EXPECT_EQ(text()->text(), line(drawn(c.after)));
        EXPECT_EQ(QApplication::focusWidget(), cell(20))
            << "Shift with an arrow moves the drawing, not the focus";

        // The key has already changed the grid, so it is put back; otherwise the menu entry would
        // be applied to the shifted drawing.
        setCells(before);
        QAction* entry = action(c.action);
        // The entry has to be the very action that the key uses, listed in the menu, not a second
        // one with the same effect.
        ASSERT_TRUE(menu->actions().contains(entry));
        entry->trigger();
        EXPECT_EQ(rowsOf(cells()), c.after);
        EXPECT_EQ(coderRuns.size(), changed);
    }
}

TEST_F(GridKeyboardTest, ContextMenuOfTheCellsShowsEveryCommandWithItsKeys) {
    struct Entry {
        const char* action;
        QKeySequence keys;
    };
    // In the order of the menu: entries are compared by position, so moving one in the menu needs
    // the same move here.
    const Entry entries[] = {
        {"shiftUp", QKeySequence("Shift+Up")},
        {"shiftDown", QKeySequence("Shift+Down")},
        {"shiftLeft", QKeySequence("Shift+Left")},
        {"shiftRight", QKeySequence("Shift+Right")},
        {"mirrorLeftRight", QKeySequence("Shift+H")},
        {"mirrorTopBottom", QKeySequence("Shift+V")},
        {"copyLine", QKeySequence("Ctrl+C")},
        {"clearAll", QKeySequence("Delete")},
        {"fillAll", QKeySequence("Ctrl+A")},
        {"invertAll", QKeySequence("Ctrl+I")},
        // The commands of the whole set, whose keys work anywhere in the window.
        {"undo", QKeySequence("Ctrl+Z")},
        {"redo", QKeySequence("Ctrl+Shift+Z")},
        {"copyAll", QKeySequence("Ctrl+Shift+C")},
        {"open", QKeySequence("Ctrl+O")},
        {"save", QKeySequence("Ctrl+S")},
        {"saveAs", QKeySequence("Ctrl+Shift+S")},
    };
    auto* menu = control<QMenu>("gridMenu");
    ASSERT_NE(menu, nullptr);
    std::vector<QAction*> listed;
    for (QAction* entry : menu->actions()) {
        // Separators are actions as well and would shift the positions that are compared below.
        if (!entry->isSeparator()) {
            listed.push_back(entry);
        }
    }
    // An ASSERT, as the loop reads entries by the index of the listed actions and a longer menu
    // would take it past the end.
    ASSERT_EQ(listed.size(), std::size(entries));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(entries[i].action);
        EXPECT_EQ(listed[i]->objectName(), entries[i].action);
        EXPECT_EQ(listed[i]->shortcut(), entries[i].keys);
        EXPECT_TRUE(listed[i]->isShortcutVisibleInContextMenu());
        EXPECT_FALSE(listed[i]->text().isEmpty());
    }
    // The button commands under the buttons' own captions; copying only when the button can.
    EXPECT_EQ(action("copyLine")->text(), command(5)->text());
    EXPECT_EQ(action("clearAll")->text(), command(2)->text());
    EXPECT_EQ(action("fillAll")->text(), command(3)->text());
    EXPECT_EQ(action("invertAll")->text(), command(4)->text());
    EXPECT_FALSE(action("copyLine")->isEnabled());
    // A click writes a line, which gives the command something to copy; emptying the box takes it
    // away again, although the cell stays set.
    cell(1)->click();
    EXPECT_TRUE(action("copyLine")->isEnabled());
    text()->clear();
    EXPECT_FALSE(action("copyLine")->isEnabled());

    // A right click on any cell opens it there.
    const QPoint at(5, 5);
    // The event carries the position twice, within the cell and on the screen. The menu is
    // expected at the second, whichever cell received the event.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, cell(23)->mapToGlobal(at));
    QApplication::sendEvent(cell(23), &request);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), cell(23)->mapToGlobal(at));
    // An open popup takes the mouse and the keys of the whole application, so it is closed before
    // the test ends.
    menu->hide();
}

// Enter in the code line loads the values it holds, whatever the notation; the unit tests of the
// reading go through the notations one by one.
TEST_F(GridEditingTest, EnterLoadsTheLineIntoTheGridAndRewritesItInTheToolsForm) {
    const Rows bell = {"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."};
    struct Case {
        const char* name;
        std::vector<int> setBefore;
        const char* line;
        std::size_t runs;
        std::string arrayName; // that the line is written with afterwards: the loaded line's own
    };
    // A load runs Coder once for each cell that changes. The bell has 16 set cells, so an empty
    // grid needs 16 runs. Over cells 1, 3 and 40 it needs 17: cell 3 belongs to the bell already,
    // the other 15 are set, and 1 and 40 are cleared.
    const Case cases[] = {
        {"the tool's own line, named",
         {},
         "flash unsigned char char7[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };",
         16,
         "char7"},
        {"Arduino binary over a drawing",
         {1, 3, 40},
         "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };",
         17,
         "bell"},
        {"Persian digits", {}, "۴ ۱۴ ۱۴ ۱۴ ۳۱ ۰ ۴ ۰", 16, "char?"},
        // No cell changes, so Coder runs once to write the line in its own form.
        {"the grid it already shows",
         {3, 7, 8, 9, 12, 13, 14, 17, 18, 19, 21, 22, 23, 24, 25, 33},
         "&H4 &HE &HE &HE &H1F 0 4 0",
         1,
         "char?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEditingWindow();
        clickCells(c.setBefore);
        coderRuns.clear();

        text()->setText(QString::fromUtf8(c.line));
        // Set before Return, as the loaded name must already be in the line of the first run, and
        // each run is compared with it while the load goes on.
        shownName = c.arrayName;
        QTest::keyClick(text(), Qt::Key_Return);

        EXPECT_EQ(rowsOf(cells()), bell);
        // Whatever notation was typed, the line comes back in the flash form with the loaded name.
        EXPECT_EQ(text()->text(), QString::fromStdString(pixlet::Coder(drawn(bell), c.arrayName)));
        EXPECT_EQ(coderRuns.size(), c.runs);
        EXPECT_EQ(runsBehindTheGrid, 0);
        EXPECT_EQ(text()->toolTip(), pixlet::loadHint());
    }
}

TEST_F(GridEditingTest, ALineThatDoesNotLoadLeavesGridAndTextAndSaysWhy) {
    struct Case {
        const char* line;
        std::vector<QString> said; // in the English line of the tooltip
    };
    // A row has five cells, so its highest value is 31; 0x2E is 46. In "1, 2,, 3" the gap between
    // the two commas counts as a value of its own, the third.
    const Case cases[] = {
        {"{ 0x4, 0xE, 0x2E, 0xE, 0x1F, 0x0, 0x4, 0x0 }", {"value 3", "“0x2E”", "above 31"}},
        {"4 14 14 14 31 0 4 ۴x", {"value 8", "“۴x”", "not a number"}},
        {"4, 14, 14, 14, 31, 0, 4", {"too few values", "holds 7"}},
        {"4 14 14 14 31 0 4 0 0", {"too many values", "holds 9"}},
        {"1, 2,, 3", {"value 3 is missing"}},
        {"byte bell[8] = {", {"not closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        openEditingWindow();
        // Sets a cell in the first row and one in the last, so that a load that stopped halfway or
        // cleared the grid first would be noticed.
        clickCells({1, 40});
        const CellGrid before = cells();
        // Only after the clicks, as each of them rewrites the line.
        text()->setText(QString::fromUtf8(c.line));
        coderRuns.clear();

        QTest::keyClick(text(), Qt::Key_Return);

        EXPECT_EQ(cells(), before);
        EXPECT_EQ(text()->text(), QString::fromUtf8(c.line));
        EXPECT_TRUE(coderRuns.empty());
        const QStringList tip = text()->toolTip().split('\n');
        // Ends the test here if the English line is missing, since tip[1] is read below.
        ASSERT_EQ(tip.size(), 2);
        EXPECT_FALSE(tip[0].isEmpty()) << "a Persian line first";
        for (const QString& part : c.said) {
            EXPECT_TRUE(tip[1].contains(part))
                << tip[1].toStdString() << " says nothing of " << part.toStdString();
        }
    }

    // Once the text changes, the error no longer stands; the hint is back.
    const QString error = text()->toolTip();
    // The last case's window is still open with "byte bell[8] = {" in its line. setText left the
    // cursor at the end, so this closes the brace and makes a declaration without values, which
    // fails for a different reason.
    text()->insert("}");
    EXPECT_NE(text()->toolTip(), error);
    EXPECT_EQ(text()->toolTip(), pixlet::loadHint());
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_TRUE(text()->toolTip().contains("no values"));
    // Eight zeros are a proper line and not an empty one: they load, clear cells 1 and 40 and
    // bring the hint back.
    text()->setText("0 0 0 0 0 0 0 0");
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(cells(), CellGrid{});
    EXPECT_EQ(text()->toolTip(), pixlet::loadHint());
}

// A declaration copied from a source file comes over several lines.
TEST_F(GridEditingTest, ADeclarationPastedOverSeveralLinesLoads) {
    QGuiApplication::clipboard()->setText(
        "byte bell[8] = {\n  0x04,\n  0x0E,\n  0x0E,\n  0x0E,\n  0x1F,\n  0x00,\n"
        "  0x04,\n  0x00\n};\n");
    // Pasted rather than set with setText, as what the box makes of line breaks in pasted text is
    // part of the test. The breaks stand between the values and also before and after the closing
    // brace.
    text()->paste();
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(rowsOf(cells()),
              (Rows{"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."}));
}

} // namespace
} // namespace pixlet_test
