// The eight characters in the window: the slots and their names, the formats and "Copy all", undo and
// redo, the focus after a button, the line's box, its messages and the preview.

#include "set_window_fixture.h"

#include "character_set.h"
#include "line_error_text.h"
#include "set_document.h"
#include "slot_button.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace pixlet_test {
namespace {

using pixlet::CodeFormat;
using pixlet::drawn;
using pixlet::rowsOf;

const Rows bell = {"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."};
const Rows arrow = {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#..", "....."};
// The same drawing as bell above, in the Arduino notation that some tests load and others expect.
const QString bellLine = "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };";

// The line expected for a drawing in the flash form. The default name is the one that a slot
// without a name shows.
QString coder(const Rows& rows, const std::string& name = "char?") {
    return QString::fromStdString(pixlet::Coder(drawn(rows), name));
}

TEST_F(SetWindowTest, EachSlotKeepsItsDrawingAndItsName) {
    EXPECT_TRUE(slotButton(0)->isChecked());
    drawRows(arrow);

    chooseSlot(1);
    EXPECT_TRUE(slotButton(1)->isChecked());
    EXPECT_FALSE(slotButton(0)->isChecked());
    EXPECT_EQ(cells(), CellGrid{});
    EXPECT_EQ(text()->text(), emptyGridLine);

    // The user names the array in the line: "char?" becomes "bell", one key at a time.
    drawRows(bell);
    text()->setFocus();
    // "flash unsigned char " is 20 characters long, so this selects exactly the five of "char?"
    // and the first key replaces them.
    text()->setSelection(20, 5);
    QTest::keyClicks(text(), "bell");
    // Cell 40 is the last of the bottom row. Changing it makes the window write the line anew,
    // which would bring "char?" back if the typed name were held only in the text.
    cell(40)->click();
    Rows bellAndDot = bell;
    bellAndDot[7] = "....#";
    EXPECT_EQ(text()->text(), coder(bellAndDot, "bell")) << "the edit kept the name";
    cell(40)->click();

    chooseSlot(0);
    EXPECT_EQ(rowsOf(cells()), arrow);
    EXPECT_EQ(text()->text(), coder(arrow));
    // The buttons show small pictures of their slots, so both are checked, the one being edited
    // and the one left behind.
    EXPECT_EQ(static_cast<pixlet::SlotButton*>(slotButton(0))->cells(), drawn(arrow));
    EXPECT_EQ(static_cast<pixlet::SlotButton*>(slotButton(1))->cells(), drawn(bell));

    // A click on a slot edits it too; a loaded line's name stays with the slot it is loaded into.
    QTest::mouseClick(slotButton(1), Qt::LeftButton);
    EXPECT_EQ(text()->text(), coder(bell, "bell"));
    chooseSlot(7);
    load("flash unsigned char battery[8] = { 0xE, 0x1B, 0x11, 0x11, 0x1F, 0x1F, 0x1F,0x1F };");
    // Cell 1 is worth 0x10 in the first row, so the loaded 0xE becomes 0x1E, and the rewritten
    // line must still say battery.
    cell(1)->click();
    EXPECT_TRUE(text()->text().startsWith("flash unsigned char battery[8] = { 0x1E,"));
    EXPECT_TRUE(slotButton(7)->isChecked());
}

TEST_F(SetWindowTest, TheFormatRewritesTheLineAndCopyAllCopiesTheDrawnSlots) {
    drawRows(arrow);
    chooseSlot(2);
    // The line is loaded in Arduino notation but expected in the flash form at index 0: the box
    // decides the format, not the notation that was loaded.
    load(bellLine);
    auto* formats = control<QComboBox>("formats");
    ASSERT_EQ(formats->count(), 4);

    // In the order of the entries in the box, as one index picks both.
    const struct {
        CodeFormat format;
        QString line;
    } choices[] = {
        {CodeFormat::Line, coder(bell, "bell")},
        {CodeFormat::Arduino, bellLine},
        {CodeFormat::C, "const uint8_t bell[8] = { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 };"},
        {CodeFormat::Basic, "data &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00"},
    };
    // What the window should hold by now: slot 0 drawn without a name, slot 2 drawn and named by
    // the loaded line.
    pixlet::CharacterSet set{};
    set[0].cells = drawn(arrow);
    set[2] = {drawn(bell), "bell"};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        formats->setCurrentIndex(index);
        EXPECT_EQ(text()->text(), choices[index].line);
        // Emptied before each press, so that text left from an earlier copy cannot satisfy the
        // check.
        QGuiApplication::clipboard()->clear();
        cell(1)->setFocus();
        press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString::fromStdString(pixlet::setCode(set, choices[index].format)));
        // Anywhere in the window, the line included.
        QGuiApplication::clipboard()->clear();
        // A line edit handles some key combinations itself, so the shortcut is tried with the
        // focus there too.
        text()->setFocus();
        press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    }
    formats->setCurrentIndex(1);
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString all = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(all.startsWith("byte char0[8] = { B00100, B01110, B10101,")) << all.toStdString();
    // Slot 1 is empty and is skipped, but the bell keeps its code 2.
    EXPECT_TRUE(all.contains("    lcd.createChar(0, char0);\n    lcd.createChar(2, bell);\n"));
}

// Each change is one step, named after what it does on the undo stack and in the menu's undo entry: a
// click, a whole stroke, a command, a loaded line, a rename.
TEST_F(SetWindowTest, UndoAndRedoGoStepByStep) {
    struct State {
        CellGrid cells;
        QString line;
    };
    // The state before the first change is kept at index 0, so a state's index equals the number
    // of steps on the undo stack at that time.
    std::vector<State> states{{cells(), text()->text()}};
    const QUndoStack* history = window->findChild<pixlet::SetDocument*>()->history();
    // Records the state after a change and checks that it added exactly one step. A failing ASSERT
    // leaves only this lambda, not the test.
    const auto keep = [&](const char* name, const QString& menuName) {
        states.push_back({cells(), text()->text()});
        ASSERT_EQ(history->index(), static_cast<int>(states.size()) - 1) << name;
        EXPECT_EQ(history->command(history->index() - 1)->text(), name);
        EXPECT_EQ(action("undo")->text(), QStringLiteral("واگرد ") + menuName);
    };

    QTest::mouseClick(cell(1), Qt::LeftButton);
    keep("Draw", QStringLiteral("کشیدن"));
    // The drag sets cells 7, 8, 9 and 14, yet must add one step, not four.
    drag(7, {centreOf(8), centreOf(9), centreOf(14)});
    keep("Draw", QStringLiteral("کشیدن"));
    // Invert, Fill and Clear come in an order in which each of them changes cells: the inverted
    // drawing still has clear cells to fill, and the full grid can be cleared.
    command(4)->click();
    keep("Invert", QStringLiteral("معکوس شدن"));
    command(3)->click();
    keep("Fill", QStringLiteral("پر شدن همه"));
    command(2)->click();
    keep("Clear", QStringLiteral("پاک شدن همه"));
    load("4 14 14 14 31 0 4 0");
    keep("Load line", QStringLiteral("خواندن خط"));
    // The loaded values bring no name, so the line is back at "char?" and its name again starts at
    // character 20. The four keys together must make a single Rename step.
    text()->setSelection(20, 5);
    QTest::keyClicks(text(), "bell");
    keep("Rename", QStringLiteral("تغییر نام"));
    // The focus leaves the line, where Shift+Up would not move the drawing and Ctrl+Z would take
    // back typing instead of a step of the set.
    cell(40)->setFocus();
    press(Qt::Key_Up, Qt::ShiftModifier);
    keep("Shift up", QStringLiteral("جابجايي به بالا"));

    for (std::size_t step = states.size() - 1; step > 0; --step) {
        SCOPED_TRACE("undo to step " + std::to_string(step - 1));
        undo();
        EXPECT_EQ(cells(), states[step - 1].cells);
        if (step - 1 != 0) {
            EXPECT_EQ(text()->text(), states[step - 1].line);
        }
    }
    EXPECT_FALSE(action("undo")->isEnabled());
    for (std::size_t step = 1; step < states.size(); ++step) {
        SCOPED_TRACE("redo to step " + std::to_string(step));
        // Even steps are redone with Ctrl+Y and odd ones with Ctrl+Shift+Z, so both keys are
        // covered.
        press(step % 2 == 0 ? Qt::Key_Y : Qt::Key_Z,
              step % 2 == 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(cells(), states[step].cells);
        EXPECT_EQ(text()->text(), states[step].line);
    }
    EXPECT_FALSE(action("redo")->isEnabled());
    // With nothing left to redo, the entry shows its bare caption without the name of a step.
    EXPECT_EQ(action("redo")->text(), QStringLiteral("انجام دوباره"));
}

TEST_F(SetWindowTest, UndoShowsTheSlotItChangesAndTheLineKeepsItsOwnUndo) {
    // One undo stack serves the slots together. Slot 0 gets cell 1 and slot 3 cell 5, so the undos
    // must come back in the opposite order, slot 3 first.
    drawRows({"#"});
    chooseSlot(3);
    drawRows({"....#"});
    cell(5)->setFocus();
    undo();
    EXPECT_TRUE(slotButton(3)->isChecked());
    EXPECT_EQ(cells(), CellGrid{});
    undo();
    EXPECT_TRUE(slotButton(0)->isChecked()) << "the undo went back to the slot it changed";
    EXPECT_EQ(cells(), CellGrid{});

    redo();
    // The redo has brought back cell 1 of slot 0; its line is what the undo of the typing must
    // return to.
    const QString line = text()->text();
    text()->setFocus();
    // Moves the cursor to the end without selecting, so that the typed characters are added and
    // replace nothing.
    text()->end(false);
    QTest::keyClicks(text(), " x");
    undo();
    EXPECT_EQ(text()->text(), line) << "in the line, Ctrl+Z takes back the typing";
    // Had the key reached the undo of the set instead, cell 1 would be clear again.
    EXPECT_EQ(rowsOf(cells()), rowsOf(drawn({"#"})));
}

// After a button the keys of the grid work again at once: the focus goes back to the cell.
TEST_F(SetWindowTest, AButtonGivesTheFocusBackToTheCell) {
    const char* buttons[] = {"Command2", "Command3", "Command4", "Command5", "copyAll", "slot4"};
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        QTest::mouseClick(cell(12), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), cell(12));
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), cell(12));
        // Read after the button's click, as fill, clear and invert set this cell too; only the
        // change made by Space counts.
        const bool before = cell(12)->isChecked();
        press(Qt::Key_Space);
        EXPECT_NE(cell(12)->isChecked(), before);
        chooseSlot(0);
    }
}

TEST_F(SetWindowTest, TheLineFitsItsBoxInEveryFormat) {
    // Full rows print as 0x1F where clear ones print as 0x0, so a full grid gives the flash form
    // its longest values.
    command(3)->click();
    auto* formats = control<QComboBox>("formats");
    for (int index = 0; index < formats->count(); ++index) {
        formats->setCurrentIndex(index);
        // Taken anew for each format, as the font may change with the text that it has to fit.
        const QFontMetrics metrics(text()->font());
        SCOPED_TRACE(text()->text().toStdString());
        EXPECT_LE(metrics.horizontalAdvance(text()->text()), text()->contentsRect().width() - 4);
        // pixelSize() is -1 for a font sized in points, so this also requires a size set in
        // pixels.
        EXPECT_GE(text()->font().pixelSize(), 9);
    }
}

TEST_F(SetWindowTest, BadAndOverlongLinesSaySoBriefly) {
    const QString longWord(5000, u'x');
    // The long word stands third, which the message has to say while quoting only the beginning of
    // the word.
    load("1 2 " + longWord + " 4 5 6 7 8");
    const QString tip = text()->toolTip();
    EXPECT_TRUE(tip.contains("value 3")) << tip.toStdString();
    EXPECT_LT(tip.size(), 400);
    // The quotation is cut to QuotedLength characters, the last of which is the ellipsis.
    EXPECT_TRUE(tip.contains(QString(pixlet::QuotedLength - 1, u'x') + QChar(0x2026)));

    // A drawing to lose: if the overlong text were loaded after all, the last check would see the
    // cell change.
    drawRows({"#"});
    // The text is 40004 characters long, more than the 32767 that a line edit takes by default.
    // Cut there, it would lose its second value without notice.
    QGuiApplication::clipboard()->setText("1 " + QString(40000, u' ') + " 2");
    text()->setFocus();
    text()->selectAll();
    text()->paste();
    EXPECT_TRUE(text()->toolTip().contains("longer than 32767")) << text()->toolTip().toStdString();
    // Return must keep this message rather than judge the part of the text that fitted.
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_TRUE(text()->toolTip().contains("longer than 32767"));
    EXPECT_EQ(rowsOf(cells()), rowsOf(drawn({"#"})));
}

// Each line of a message in two languages starts in its own direction, whatever comes first.
TEST(TwoLanguageMessages, EachLineKeepsItsOwnDirection) {
    using Kind = pixlet::LineError::Kind;
    // The quoted parts try to turn a line round: a brace has no direction of its own, a Persian
    // digit stands beside a Latin letter, and a path runs left to right.
    const QString messages[] = {
        pixlet::loadHint(),
        pixlet::lineErrorText({Kind::UnclosedBrace, 0, "{", 0}),
        pixlet::lineErrorText({Kind::NotANumber, 2, "۴x", 0}),
        pixlet::fileErrorText({pixlet::FileError::Kind::TooLarge}, "/tmp/set.h"),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        const QStringList lines = message.split('\n');
        ASSERT_EQ(lines.size(), 2);
        // isRightToLeft goes by the first character with a strong direction, so a quoted part at
        // the start of a line could decide it.
        EXPECT_TRUE(lines[0].isRightToLeft());
        EXPECT_FALSE(lines[1].isRightToLeft());
        // The closing quote of the English line is its own: the line ends in a left-to-right mark.
        EXPECT_EQ(lines[1].back(), QChar(0x200E));
    }
}

TEST_F(SetWindowTest, ThePreviewShowsTheCodesOfItsField) {
    auto* codes = control<QLineEdit>("previewCodes");
    auto* preview = control<QWidget>("preview");
    EXPECT_EQ(codes->text(), "01234567");
    // The glass of 16 characters on a 3.55 mm pitch and 2 lines on a 5.95 mm pitch.
    const double glassRatio = (15 * 3.55 + 2.95) / (5.95 + 5.55);
    // The glass measures 56.2 by 11.5 mm, a ratio of about 4.89. The cast keeps the division from
    // being done in whole numbers, which would cut off the fraction.
    EXPECT_NEAR(double(preview->width() - 16) / (preview->height() - 16), glassRatio, 0.1);

    // The first dot of the first place, for slot 0 drawn and clear.
    const auto firstDot = [&] {
        const QImage image = preview->grab().toImage();
        const double left = (preview->width() - (15 * 3.55 + 2.95) * 7) / 2;
        const double top = (preview->height() - (5.95 + 5.55) * 7) / 2;
        return image.pixelColor(int(left + 2), int(top + 2));
    };
    const QColor clear = firstDot();
    drawRows({"#"});
    const QColor set = firstDot();
    EXPECT_LT(set.lightness(), clear.lightness() - 50);
    // Puts the character of slot 1, still clear, in the first place, so the dot must go back to
    // its clear colour although slot 0 stays drawn.
    codes->setText("1");
    EXPECT_EQ(firstDot(), clear);

    // A click on a place puts there the code of the slot being edited.
    chooseSlot(5);
    // At 7 pixels per mm a place is 24.85 pixels wide. Five pixels right of the middle is about
    // 201.7 from the glass's left edge, which falls in place 8, counted from 0.
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(preview->width() / 2 + 5, preview->height() - 20));
    // The second line begins at character 16 of the field, so its place 8 is character 24, and the
    // gap after the "1" has to be filled with spaces.
    EXPECT_EQ(codes->text(), QString("1").leftJustified(24, u' ') + "5") << "place 8 of the second line";
}

} // namespace
} // namespace pixlet_test
