/*
 * Drives the cell grid window through its buttons, cells and text field and checks the three
 * things that must stay in step: the checked cells, the line in Text1 and the recorded runs of
 * Coder. A click on a cell or a command changes cells, a changed cell runs Coder, and its line
 * replaces the text, which in turn decides whether Command5 can copy. Some expected lines come
 * from Coder itself, so the literal lines in the tests are what pins its format. The fixture opens
 * a new window for each test.
 */
#include "cell_grid_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pixlet_test {
namespace {

TEST_F(CellGridWindowTest, StartsClearWithCopyDisabled) {
    EXPECT_EQ(window->objectName(), "Form1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("کدسازي براي نمايشگر"));
    EXPECT_EQ(cells(), CellGrid{});
    EXPECT_TRUE(text()->text().isEmpty());
    // The line may be edited by hand, which the tests of copying rely on.
    EXPECT_FALSE(text()->isReadOnly());
    EXPECT_FALSE(command(5)->isEnabled());
    EXPECT_TRUE(coderRuns.empty());
    EXPECT_FALSE(window->windowIcon().isNull());

    EXPECT_EQ(command(2)->text(), QStringLiteral("پاک شدن همه"));
    EXPECT_EQ(command(3)->text(), QStringLiteral("پر شدن همه"));
    EXPECT_EQ(command(4)->text(), QStringLiteral("معکوس شدن"));
    EXPECT_EQ(command(5)->text(), QStringLiteral("کپي شدن کد"));
    for (int number = 2; number <= 5; ++number) {
        // QFontInfo names the family really used after font matching, not the one asked for, so a
        // substitute without Arabic script is noticed.
        const QString family = QFontInfo(command(number)->font()).family();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic))
            << "Command" << number << " is drawn in " << family.toStdString();
    }
}

TEST_F(CellGridWindowTest, IsAFixedDialogWithoutMinimiseOrMaximise) {
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), QSize(474, 464));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// Positions in pixels inside the parent, from the twips of the window description at 15 to a pixel.
TEST_F(CellGridWindowTest, ControlsStandWhereTheyArePlaced) {
    struct Placement {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    // The cells run in rows of five, numbered from the left and then down, 24 pixels apart but 25
    // wide, so neighbours share a line of pixels. Cell 36 starts the eighth row: 48 + 7 * 24 =
    // 216.
    const Placement placements[] = {
        {"ch1", "Form1", {32, 48, 25, 25}},
        {"ch5", "Form1", {128, 48, 25, 25}},
        {"ch6", "Form1", {32, 72, 25, 25}},
        {"ch36", "Form1", {32, 216, 25, 25}},
        {"ch40", "Form1", {128, 216, 25, 25}},
        {"Frame4", "Form1", {8, 0, 465, 33}},
        {"Text1", "Frame4", {0, 8, 465, 25}},
        {"Frame3", "Form1", {184, 40, 289, 41}},
        {"Command5", "Frame3", {16, 0, 257, 34}},
        {"Frame2", "Form1", {184, 80, 289, 177}},
        {"Command2", "Frame2", {16, 32, 257, 34}},
        {"Command3", "Frame2", {16, 72, 257, 34}},
        {"Command4", "Frame2", {16, 112, 257, 34}},
        // The outlines reach out by half their border width, 3 of 7 and 5 of 10 pixels.
        {"Shape2", "Form1", QRect(24, 40, 137, 209).adjusted(-3, -3, 3, 3)},
        {"Shape1", "Form1", QRect(32, 48, 121, 193).adjusted(-5, -5, 5, 5)},
        // The strip of the eight characters below everything of the grid, the window grown by it.
        {"strip", "Form1", {8, 269, 458, 187}},
        {"slot0", "strip", {0, 0, 40, 56}},
        {"slot7", "strip", {308, 0, 40, 56}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        auto* widget = control<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), p.parent);
        EXPECT_EQ(widget->geometry(), p.geometry);
    }

    // Every control fits inside the client area; a popup, such as a list of choices, is a window of its own.
    const QRect client(QPoint(0, 0), window->size());
    // The search goes through all levels of children, so controls inside frames and the strip are
    // included.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window.get()) {
            continue;
        }
        SCOPED_TRACE(widget->objectName().toStdString());
        // A widget's geometry is relative to its parent, so the corner is first mapped to the
        // window; otherwise a control in a frame would be compared at the wrong place.
        const QRect inWindow(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(client.contains(inWindow))
            << "window " << client.width() << "x" << client.height() << ", "
            << widget->metaObject()->className() << " at " << inWindow.x() << "," << inWindow.y() << " "
            << inWindow.width() << "x" << inWindow.height();
    }
}

TEST_F(CellGridWindowTest, ColoursAreTheDescribedOnes) {
    struct Colour {
        const char* name;
        QPalette::ColorRole role;
        QColor colour;
    };
    const Colour colours[] = {
        {"Form1", QPalette::Window, QColor(0x80, 0xFF, 0xFF)},
        {"Form1", QPalette::WindowText, QColor(0x00, 0x00, 0x00)},
        {"Frame2", QPalette::Window, QColor(0x80, 0xFF, 0xFF)},
        {"Frame3", QPalette::Window, QColor(0x80, 0xFF, 0xFF)},
        {"Frame4", QPalette::Window, QColor(0x80, 0xFF, 0xFF)},
        {"Text1", QPalette::Base, QColor(0xC0, 0xFF, 0xFF)},
        {"Command5", QPalette::Button, QColor(0x80, 0xFF, 0x80)},
        {"Command2", QPalette::Button, QColor(0xC0, 0xFF, 0xC0)},
        {"Command3", QPalette::Button, QColor(0xC0, 0xFF, 0xC0)},
        {"Command4", QPalette::Button, QColor(0xC0, 0xFF, 0xC0)},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(std::string(c.name) + " role " + std::to_string(c.role));
        // The lookup by name searches the children of the window and would not find the window
        // itself, so Form1 is taken directly.
        const QWidget* widget = std::string(c.name) == "Form1" ? window.get() : control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->palette().color(c.role), c.colour);
    }
}

TEST_F(CellGridWindowTest, FillAllAfterStartSetsEveryRowAndEnablesCopy) {
    command(3)->click();

    EXPECT_EQ(text()->text(), fullGridLine);
    EXPECT_TRUE(command(5)->isEnabled());
    // Coder ran once per cell, in cell order, each run seeing the cells filled so far.
    ASSERT_EQ(coderRuns.size(), std::size_t{CellCount});
    // Grows by one cell per step, so run i + 1 must match a grid with the first i + 1 cells set.
    // Run 1 has cell 1 alone, and the last run has the full grid.
    CellGrid filled{};
    for (std::size_t i = 0; i < filled.size(); ++i) {
        filled[i] = true;
        EXPECT_EQ(coderRuns[i], line(filled)) << "run " << i + 1;
    }
}

TEST_F(CellGridWindowTest, ClearAllAfterStartChangesNothing) {
    // With no cell set nothing changes, so Coder does not run. The field stays empty instead of
    // showing a line of zeros, and copying stays disabled.
    command(2)->click();

    EXPECT_TRUE(coderRuns.empty());
    EXPECT_TRUE(text()->text().isEmpty());
    EXPECT_FALSE(command(5)->isEnabled());
}

// Each command runs Coder once for each cell it really changes.
TEST_F(CellGridWindowTest, CommandsRunCoderOncePerChangedCell) {
    struct Case {
        const char* name;
        std::vector<int> setBefore;
        int command;
        std::size_t runs;
        CellGrid after;
    };
    CellGrid all{};
    all.fill(true);
    CellGrid threeCleared = all;
    // Cell numbers start at 1 and grid indices at 0: these are cells 1, 20 and 40, the ones set
    // before the inversion.
    threeCleared[0] = threeCleared[19] = threeCleared[39] = false;
    // The run counts follow from the cells that differ: with three set, clearing changes 3,
    // filling changes 40 - 3 = 37 and inverting changes all 40.
    const Case cases[] = {
        {"clear all, empty grid", {}, 2, 0, {}},  {"clear all, three set", {1, 20, 40}, 2, 3, {}},
        {"fill all, empty grid", {}, 3, 40, all}, {"fill all, three set", {1, 20, 40}, 3, 37, all},
        {"invert, empty grid", {}, 4, 40, all},   {"invert, three set", {1, 20, 40}, 4, 40, threeCleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that neither cells nor text carry over from the one
        // before.
        openWindow();
        clickCells(c.setBefore);
        // Setting up the cells ran Coder as well; those runs must not count towards the command.
        coderRuns.clear();

        command(c.command)->click();

        EXPECT_EQ(coderRuns.size(), c.runs);
        EXPECT_EQ(cells(), c.after);
        // Without a run the text was not written, and back() on an empty list would be undefined.
        if (c.runs > 0) {
            EXPECT_EQ(text()->text(), line(c.after));
            EXPECT_EQ(coderRuns.back(), text()->text());
        }
    }
}

TEST_F(CellGridWindowTest, ClickingACellTogglesItAndRewritesTheLine) {
    // Each row gives one number, with the leftmost of its five cells as the highest bit, 0x10, and
    // the rightmost as 0x1. Cell 3 is the middle one of row 1, hence 0x4; below, cell 6 starts row
    // 2 and gives 0x10, while cell 40 ends row 8 and gives 0x1.
    cell(3)->click();
    EXPECT_TRUE(cell(3)->isChecked());
    EXPECT_EQ(text()->text(), "flash unsigned char char?[8] = { 0x4, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x0 };");
    EXPECT_TRUE(command(5)->isEnabled());

    clickCells({40, 6});
    EXPECT_EQ(text()->text(), "flash unsigned char char?[8] = { 0x4, 0x10, 0x0, 0x0, 0x0, 0x0, 0x0,0x1 };");

    cell(3)->click();
    EXPECT_FALSE(cell(3)->isChecked());
    EXPECT_EQ(text()->text(), "flash unsigned char char?[8] = { 0x0, 0x10, 0x0, 0x0, 0x0, 0x0, 0x0,0x1 };");
    // Four clicks, four runs: clearing a cell runs Coder just as setting one does.
    EXPECT_EQ(coderRuns.size(), 4u);
}

TEST_F(CellGridWindowTest, InvertingTwiceRestoresGridAndLine) {
    clickCells({1, 7, 13, 19, 25, 40});
    const CellGrid before = cells();
    const QString lineBefore = text()->text();

    command(4)->click();
    // The inversion stays within the five bits of a row: cell 1 alone gives 0x10 in the first row,
    // and its inverse is 0xF.
    CellGrid inverted = before;
    for (bool& state : inverted) {
        state = !state;
    }
    EXPECT_EQ(cells(), inverted);
    EXPECT_EQ(text()->text(), line(inverted));

    command(4)->click();
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(text()->text(), lineBefore);
}

TEST_F(CellGridWindowTest, EmptyLineDisablesCopyUntilACellChanges) {
    cell(8)->click();
    ASSERT_TRUE(command(5)->isEnabled());

    // Copying depends on whether the field has text, not on the cells: cell 8 is still set here,
    // yet the button goes off.
    text()->clear();
    EXPECT_FALSE(command(5)->isEnabled());

    text()->insert("x");
    EXPECT_TRUE(command(5)->isEnabled());
    text()->backspace();
    EXPECT_FALSE(command(5)->isEnabled());

    // This clears the last set cell. The grid is now empty, but the line of zeros is text, so
    // copying is possible, unlike in a window just opened.
    cell(8)->click();
    EXPECT_EQ(text()->text(), emptyGridLine);
    EXPECT_TRUE(command(5)->isEnabled());
}

TEST_F(CellGridWindowTest, CopyPutsExactlyTheLineOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Old content on the clipboard makes a copy that does nothing fail the test.
    clipboard->setText("left over");

    // The middle cell of each of the eight rows, so every number in the line is 0x4.
    clickCells({3, 8, 13, 18, 23, 28, 33, 38});
    command(5)->click();
    EXPECT_EQ(clipboard->text(), "flash unsigned char char?[8] = { 0x4, 0x4, 0x4, 0x4, 0x4, 0x4, 0x4,0x4 };");
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{"text/plain"});

    // The user names the array before copying; the copy takes the edited line as it stands.
    const QString named = text()->text().replace("char?", "char1");
    // Setting the text leaves the cells alone, so Coder does not write over the name. A copy
    // rebuilt from the cells would bring back "char?" and fail below.
    text()->setText(named);
    command(5)->click();
    EXPECT_EQ(clipboard->text(), named);
}

TEST_F(CellGridWindowTest, CellsCarryTheDrawingCursorUntilUnload) {
    for (int number = 1; number <= CellCount; ++number) {
        EXPECT_EQ(cell(number)->cursor().shape(), Qt::CrossCursor) << "ch" << number;
    }

    // Closing must leave the window object and its cells alive, since the fixture still owns it
    // and the cursors are read afterwards.
    window->close();
    for (int number = 1; number <= CellCount; ++number) {
        EXPECT_EQ(cell(number)->cursor().shape(), Qt::ArrowCursor) << "ch" << number;
    }
}

} // namespace
} // namespace pixlet_test
