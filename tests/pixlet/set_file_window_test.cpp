// Saving and opening a set from the window: the header it writes, the file named once and saved to
// again, files that do not open, and the question before unsaved changes are lost.

#include "set_window_fixture.h"

#include "character_set.h"
#include "line_error_text.h"
#include "set_document.h"
#include "small_disk.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

namespace pixlet_test {
namespace {

using pixlet::drawn;
using pixlet::rowsOf;
using pixlet_test::SmallDisk;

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
    EXPECT_EQ(contentOf(file).toStdString(), pixlet::setHeader(set, pixlet::CodeFormat::Arduino, "signs.h"));
    EXPECT_EQ(window->windowTitle(), "signs.h[*] - " + caption);
    EXPECT_FALSE(window->isWindowModified());

    // The next change marks the title; Ctrl+S writes to the same file without asking.
    show(); // active again once the dialog has gone, as the window manager makes it
    cell(40)->click();
    EXPECT_TRUE(window->isWindowModified());
    set[1].cells[39] = true;
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contentOf(file).toStdString(), pixlet::setHeader(set, pixlet::CodeFormat::Arduino, "signs.h"));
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

// Saving onto a full disk says so with the system's reason, keeps the old file whole and the set unsaved.
TEST_F(SetFileWindowTest, ASaveOntoAFullDiskKeepsTheOldFileAndTheStar) {
    SmallDisk disk(4);
    if (!disk.reasonNotMounted().empty()) {
        GTEST_SKIP() << disk.reasonNotMounted();
    }
    const QString file = disk.path("signs.h");
    ASSERT_TRUE(window->openFile(file));
    drawRows(bell);
    press(Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = contentOf(file);
    ASSERT_FALSE(saved.isEmpty());
    disk.fillLeaving(0);

    show();
    cell(1)->click();
    answerWith(QMessageBox::Ok);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogText.contains("could not write “" + file +
                                    "”: " + QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << dialogText.toStdString();
    EXPECT_EQ(contentOf(file), saved);
    EXPECT_TRUE(window->isWindowModified());
}

// A named pipe that nothing writes to, and a loop of links, open nothing and say why, at once; a pipe
// that nothing reads is not waited on by a save.
TEST_F(SetFileWindowTest, APipeOrALoopOfLinksSaysWhyAtOnce) {
    const QString pipe = path("pipe.h");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("b.h"), path("a.h")));
    ASSERT_TRUE(QFile::link(path("a.h"), path("b.h")));
    struct Case {
        QString file;
        QString said;
    };
    const Case cases[] = {
        {pipe, "no program writes to this named pipe"},
        {path("a.h"), QString::fromLocal8Bit(std::strerror(ELOOP))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        answerWith(QMessageBox::Ok);
        EXPECT_FALSE(window->openFile(c.file));
        EXPECT_TRUE(dialogText.contains(c.said)) << dialogText.toStdString();
        EXPECT_EQ(window->windowTitle(), caption);
    }

    // A set whose file became a pipe that nothing reads: the save gives up at once, the set stays unsaved.
    const QString later = path("later.h");
    ASSERT_TRUE(window->openFile(later));
    drawRows(bell);
    ASSERT_EQ(::mkfifo(later.toLocal8Bit().constData(), 0600), 0);
    show();
    answerWith(QMessageBox::Ok);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogText.contains("no program reads from this named pipe")) << dialogText.toStdString();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(QFileInfo(path("a.h")).isSymLink());
}

// A file another program changed since it was opened is overwritten only when the user says so.
TEST_F(SetFileWindowTest, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
    const QString file = path("signs.h");
    QFile::remove(file);
    ASSERT_TRUE(window->openFile(file));
    drawRows(bell);
    press(Qt::Key_S, Qt::ControlModifier);
    const QByteArray theirs = "byte theirs[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };\n";
    struct Case {
        QMessageBox::StandardButton answer;
        QByteArray left;
    };
    const Case cases[] = {{QMessageBox::Cancel, theirs}, {QMessageBox::Save, QByteArray()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write(theirs);
        other.close();
        show();
        cell(40)->click();
        answerWith(c.answer);
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogText.contains("changed on disk since it was opened or saved"))
            << dialogText.toStdString();
        if (c.answer == QMessageBox::Cancel) {
            EXPECT_EQ(contentOf(file), theirs);
            EXPECT_TRUE(window->isWindowModified());
        } else {
            EXPECT_EQ(contentOf(file).toStdString(),
                      pixlet::setHeader(window->findChild<pixlet::SetDocument*>()->characters(),
                                        pixlet::CodeFormat::Line, "signs.h"));
            EXPECT_FALSE(window->isWindowModified());
        }
    }
    // Saved again with no other change on disk, it asks nothing.
    show();
    cell(40)->click();
    dialogText.clear();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogText.isEmpty()) << dialogText.toStdString();
    EXPECT_FALSE(window->isWindowModified());
}

// Names C cannot take: an opened file's keywords are written by the slot's number, and the line says
// so; a name typed into the line that is no C name, or a keyword, is refused with a short message.
TEST_F(SetFileWindowTest, NamesThatCannotStandAreRenamedOrRefused) {
    const QString file = path("keywords.h");
    QFile keywords(file);
    ASSERT_TRUE(keywords.open(QIODevice::WriteOnly));
    keywords.write(
        "byte for[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };\nbyte _Bool[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };\n"
        "byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };\n");
    keywords.close();
    ASSERT_TRUE(window->openFile(file));
    cell(1)->click();
    press(Qt::Key_S, Qt::ControlModifier);
    const QString saved = QString::fromUtf8(contentOf(file));
    EXPECT_TRUE(saved.contains("byte char0[8]")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("byte char1[8]")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("byte bell[8]")) << saved.toStdString();
    EXPECT_TRUE(text()->toolTip().contains("for → char0, _Bool → char1")) << text()->toolTip().toStdString();

    chooseSlot(2);
    struct Case {
        QString typed;
        QString said; // empty: taken as the name
    };
    const Case cases[] = {
        {"byte my-bell[8] = { 0 };", "“my-bell” is not a C name"},
        {"byte 9lives[8] = { 0 };", "“9lives” is not a C name"},
        {"byte while[8] = { 0 };", "“while” is a word C or C++ keeps for itself"},
        {"byte ring[8] = { 0 };", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        text()->setFocus();
        text()->selectAll();
        QTest::keyClicks(text(), c.typed);
        if (c.said.isEmpty()) {
            EXPECT_EQ(text()->toolTip(), pixlet::loadHint());
        } else {
            EXPECT_TRUE(text()->toolTip().contains(c.said)) << text()->toolTip().toStdString();
        }
    }
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QString::fromUtf8(contentOf(file)).contains("byte ring[8]"));
}

} // namespace
} // namespace pixlet_test
