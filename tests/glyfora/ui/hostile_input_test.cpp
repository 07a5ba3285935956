// The window under a user who scripts, pastes and types too much: Tab out of the memos, Enter
// and Space on the buttons, a memo's limit, error boxes that fit the screen, and status messages
// in a face that shows their letters.

#include "main_window_fixture.h"

#include "ui/memo_box.h"
#include "ui/message_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace glyfora {
namespace {

const FontSpec kNazli{"Nazli", 16};

TEST_F(MainWindowTest, TabAndShiftTabLeaveAMemoAsTheyFindIt) {
    window.show();
    window.activateWindow();
    // Focus belongs to the active window, so hasFocus() would stay false below until the window
    // system has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // "Go" is disabled until a font is accepted. The default letter then shows and fills all four
    // memos; a hidden memo could not take the focus.
    accept(kNazli);
    go();
    const char* const order[] = {"Memo1", "Memo2", "Memo3", "Memo4", "cal"};
    std::vector<std::string> before;
    for (int form = 1; form <= 4; ++form)
        before.push_back(memoBytes(form));
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        control(order[i])->setFocus();
        QTest::keyClick(control(order[i]), Qt::Key_Tab);
        EXPECT_TRUE(control(order[i + 1])->hasFocus());
        // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
        QTest::keyClick(control(order[i + 1]), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(control(order[i])->hasFocus());
    }
    // memoBytes() left each memo with its whole text selected, so a Tab taken as typing would have
    // replaced that text.
    for (int form = 1; form <= 4; ++form)
        EXPECT_EQ(memoBytes(form), before[std::size_t(form - 1)]) << "Memo" << form;
}

TEST_F(MainWindowTest, EnterAndSpacePressTheFocusedButton) {
    window.show();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{Qt::Key_Return, Qt::NoModifier},
                   {Qt::Key_Enter, Qt::KeypadModifier},
                   {Qt::Key_Space, Qt::NoModifier}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        // "Font" asks for a font each time.
        const std::size_t asked = offered.size();
        // The fixture's chooser returns this answer and records each call in offered, so one more
        // entry means one press opened the dialog once. The first round also enables "Go", which
        // the second half needs.
        answer = kNazli;
        control("Button3")->setFocus();
        QTest::keyClick(control("Button3"), press.key, press.modifiers);
        EXPECT_EQ(offered.size(), asked + 1);
        // "Go" runs on the letter in "Character:".
        control<QPlainTextEdit>("Memo3")->clear();
        control("Button2")->setFocus();
        QTest::keyClick(control("Button2"), press.key, press.modifiers);
        // The memo was cleared just before, so bytes found here come from this press and not from
        // an earlier round.
        EXPECT_FALSE(memoBytes(3).empty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// What a paste or a key leaves in a memo that already holds a data text: a table of sizes.
TEST_F(MainWindowTest, AMemoTakesAPasteUpToItsLimitAndSaysWhatWasCut) {
    auto* memo = control<MemoBox>("Memo1");
    constexpr qsizetype kLimit = MemoBox::kMemoCharacterLimit;
    const struct {
        const char* name;
        qsizetype held; // characters in the memo before, all selected when selectAll
        bool selectAll;
        qsizetype pasted;
        qsizetype after;
        bool told;
    } cases[] = {
        {"a data text into an empty memo", 0, false, 5300, 5300, false},
        {"up to the limit", 100, false, kLimit - 100, kLimit, false},
        {"1 MiB", 0, false, 1 << 20, kLimit, true},
        {"over what the memo holds", kLimit - 10, false, 50, kLimit, true},
        {"replacing a selection of all", kLimit, true, 200, 200, false},
    };
    // With room for 10 characters, a paste of 50 adds 10, and the message must name all 50.
    // Selected text counts as room: 200 characters over a full, fully selected memo fit, and
    // nothing is reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo->setPlainText(QString(c.held, QChar('a')));
        if (c.selectAll)
            memo->selectAll();
        else
            memo->moveCursor(QTextCursor::End);
        // A message left by the case before would otherwise pass for this one's.
        control<QStatusBar>("StatusBar1")->clearMessage();
        QApplication::clipboard()->setText(QString(c.pasted, QChar('x')));
        memo->paste();
        EXPECT_EQ(memo->toPlainText().size(), c.after);
        EXPECT_EQ(!status().isEmpty(), c.told) << status().toStdString();
        if (c.told) {
            EXPECT_TRUE(status().contains(QString::number(c.pasted))) << status().toStdString();
        }
    }
    // A key on a full memo types nothing and says so.
    memo->setPlainText(QString(kLimit, QChar('a')));
    memo->moveCursor(QTextCursor::End);
    control<QStatusBar>("StatusBar1")->clearMessage();
    QTest::keyClick(memo, Qt::Key_B);
    EXPECT_EQ(memo->toPlainText().size(), kLimit);
    EXPECT_TRUE(status().contains(QStringLiteral("the memo is full"))) << status().toStdString();
}

// A quoted value of up to 40 characters stays whole; one of 41 keeps 40, an ellipsis and a note of
// its length. Line breaks and tabs become visible signs, and a value changed that way gets the
// ellipsis and the note even when it is short. The length counts the original characters.
TEST(ErrorBoxText, QuotesAShortExcerptOfALongValue) {
    const QString forty(40, QChar('7'));
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {"'12x' is not a valid integer value", "'12x' is not a valid integer value"},
        {"'" + forty + "' is not a valid integer value", "'" + forty + "' is not a valid integer value"},
        {"'" + forty + "8' is not a valid integer value",
         "'" + forty + "…' is not a valid integer value (the value is 41 characters long)"},
        {"'1\n2\n3' is not a valid integer value",
         "'1\u23CE2\u23CE3…' is not a valid integer value (the value is 5 characters long)"},
        {"'a\tb' is not a valid integer value",
         "'a\u21E5b…' is not a valid integer value (the value is 3 characters long)"},
        {"a message with no quotes", "a message with no quotes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(ErrorBoxText(c.message), c.shown);
    }
}

// The error box the window opens itself, for 10,000 lines pasted into "ASCII:".
TEST(ErrorBox, ForTenThousandPastedLinesFitsTheScreen) {
    // The window is built without the fixture, whose error reporter would record the message and
    // open no box.
    TForm1 window;
    window.show();
    QSize box;
    QString shown;
    // The box is modal and holds up insert() until it is closed, so the look at it is queued
    // beforehand and runs in the box's own event loop. accept() then lets insert() return. If no
    // box opens, shown stays empty and the last check fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        box = dialog->sizeHint().expandedTo(dialog->size());
        shown = dialog->text();
        dialog->accept();
    });
    QStringList lines;
    for (int i = 1; i <= 10000; ++i)
        lines << QString::number(i);
    auto* ascii = window.findChild<QLineEdit*>(QStringLiteral("myasc"));
    ascii->selectAll();
    ascii->insert(lines.join('\n'));
    const QSize screen = window.screen()->availableSize();
    EXPECT_LE(box.height(), screen.height());
    EXPECT_LE(box.width(), screen.width());
    // The joined text has 48,893 characters, so the message can only be this short if the value is
    // cut.
    EXPECT_LT(shown.size(), 200) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("'1\u23CE2\u23CE3"))) << shown.toStdString();
}

TEST(ReadableFont, AddsAFaceForLettersTheInterfaceFaceLacks) {
    QFont latinOnly(QStringLiteral("DejaVu Serif"));
    latinOnly.setPixelSize(11);
    const QString persian = QStringLiteral("این فونت حرف «ک» را ندارد — the font has no glyph for ک");
    const QFont readable = ReadableFont(latinOnly, persian);
    ASSERT_EQ(readable.families().size(), 2) << readable.families().join(", ").toStdString();
    EXPECT_EQ(readable.families().first(), QStringLiteral("DejaVu Serif"));
    QFont added(readable.families().last());
    // Without this, Qt could fill gaps from other fonts, and inFont() would not answer for the
    // added face alone.
    added.setStyleStrategy(QFont::NoFontMerging);
    // The sentence mixes Persian and English, so the added face must have the letters of both;
    // spaces, quotation marks and the dash are skipped.
    for (QChar c : persian)
        if (c.isLetter()) {
            EXPECT_TRUE(QFontMetrics(added).inFont(c)) << readable.families().last().toStdString();
        }
    // A face that draws the text is kept as it is.
    EXPECT_EQ(ReadableFont(latinOnly, QStringLiteral("the letter left no ink")).families(),
              latinOnly.families());
}

} // namespace
} // namespace glyfora
