// Saving and opening a set from the window: the header it writes, the file named once and saved to
// again, files that do not open, and the question before unsaved changes are lost.

#include "set_window_fixture.h"

#include "character_set.h"
#include "line_error_text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pixlet_test {
namespace {

using pixlet::drawn;
using pixlet::rowsOf;

const QString caption = QStringLiteral("کدسازي براي نمايشگر");
const Rows bell = {"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."};
const Rows arrow = {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#..", "....."};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SetFileWindowTest : public SetWindowTest {
  protected:
    QString path(const char* name) const { return folder.filePath(name); }

    void answerWith(QMessageBox::StandardButton button) {
        answerNextDialog([button](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    }

    QTemporaryDir folder;
};

TEST_F(SetFileWindowTest, TheFirstSaveAsksForAFileAndTheNextSavesThereAgain) {
    drawRows(arrow);
    chooseSlot(1);
    load("byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };");
    control<QComboBox>("formats")->setCurrentIndex(1);
    EXPECT_EQ(window->windowTitle(), caption);

    const QString file = path("signs.h");
    answerNextDialog([&file](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->selectFile(file);
        static_cast<QDialog*>(chooser)->accept(); // as the dialog's own button does
    });
    press(Qt::Key_S, Qt::ControlModifier);
    pixlet::CharacterSet set{};
    set[0].cells = drawn(arrow);
    set[1] = {drawn(bell), "bell"};
    EXPECT_EQ(contentOf(file).toStdString(), pixlet::setHeader(set, pixlet::CodeFormat::Arduino));
    EXPECT_EQ(window->windowTitle(), "signs.h[*] - " + caption);
    EXPECT_FALSE(window->isWindowModified());

    // The next change marks the title; Ctrl+S writes to the same file without asking.
    show(); // active again once the dialog has gone, as the window manager makes it
    cell(40)->click();
    EXPECT_TRUE(window->isWindowModified());
    set[1].cells[39] = true;
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contentOf(file).toStdString(), pixlet::setHeader(set, pixlet::CodeFormat::Arduino));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"signs.h"});

    // Opened in a new window the set is back, each slot with its name, in the file's format so that
    // saving keeps it, and with nothing to undo.
    openWindow();
    show();
    ASSERT_TRUE(window->openFile(file));
    EXPECT_EQ(window->windowTitle(), "signs.h[*] - " + caption);
    EXPECT_EQ(rowsOf(cells()), arrow);
    EXPECT_EQ(control<QComboBox>("formats")->currentText(), "Arduino");
    chooseSlot(1);
    EXPECT_EQ(text()->text(),
              QString::fromStdString(pixlet::declaration(set[1].cells, "bell", pixlet::CodeFormat::Arduino)));
    EXPECT_FALSE(action("undo")->isEnabled());
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(SetFileWindowTest, AFileThatGivesNoSetChangesNothingAndSaysWhy) {
    QFile bad(path("bad.h"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("byte a[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };\nbyte b[8] = { 0, 0, 99, 0, 0, 0, 0, 0 };\n");
    bad.close();
    QDir(folder.path()).mkdir("folder.h");
    struct Case {
        const char* file;
        QString said;
    };
    const Case cases[] = {
        {"bad.h", "character 2 in “" + path("bad.h") + "”, line 2: value 3, “99”, is above 31"},
        {"folder.h", "could not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        drawRows(bell);
        const QString line = text()->text();
        answerWith(QMessageBox::Ok);
        EXPECT_FALSE(window->openFile(path(c.file)));
        EXPECT_TRUE(dialogText.contains(c.said)) << dialogText.toStdString();
        EXPECT_EQ(rowsOf(cells()), bell);
        EXPECT_EQ(text()->text(), line);
        EXPECT_EQ(window->windowTitle(), caption);
    }
}

// A save that fails says why and loses nothing: the changes stay unsaved and can still be undone.
TEST_F(SetFileWindowTest, ASaveThatFailsKeepsTheChangesAndTheirHistory) {
    const QString file = path("no such folder/signs.h");
    ASSERT_TRUE(window->openFile(file));
    command(3)->click();
    answerWith(QMessageBox::Ok);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogText.contains("could not write")) << dialogText.toStdString();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(action("undo")->isEnabled());
    EXPECT_EQ(window->windowTitle(), "signs.h[*] - " + caption);
    show();
    undo();
    EXPECT_EQ(cells(), CellGrid{});
}

TEST_F(SetFileWindowTest, QuittingWithUnsavedChangesAsksFirst) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, false, false},
        {QMessageBox::Discard, true, false},
        {QMessageBox::Save, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        openWindow();
        show();
        const QString file = path("quit.h");
        QFile::remove(file);
        ASSERT_TRUE(window->openFile(file)); // no such file yet: the one to save to
        drawRows(bell);
        answerWith(c.answer);
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_TRUE(dialogText.contains("unsaved changes")) << dialogText.toStdString();
        EXPECT_EQ(QFile::exists(file), c.saved);
        if (!c.closes) {
            EXPECT_TRUE(window->isVisible());
        }
    }
    // With nothing changed since the last save, it closes without asking.
    openWindow();
    show();
    dialogText.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogText.isEmpty());
}

} // namespace
} // namespace pixlet_test
