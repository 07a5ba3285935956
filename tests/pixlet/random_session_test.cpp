// Long random sessions on the real window: clicks, commands, edits of the code line and copies,
// drags, the grid's menu entries and lines loaded with Enter, from a fixed start of the random
// generator so that a failure repeats. After every step the line is the code of the grid (unless
// the user edited it since the last change of a cell or the last load) and copying is possible
// exactly when the line is not empty.

#include "cell_grid_window.h"
#include "character_set.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A line of row values in one of the notations a user may bring, or, when `spoilt`, the same line
// with one fault that keeps it from loading.
QString rowValuesLine(const pixlet::RowValues& rows, std::mt19937& random, bool spoilt) {
    QStringList values;
    const int notation = std::uniform_int_distribution<int>(0, 3)(random);
    for (const int value : rows) {
        values << (notation == 0   ? QString("0x%1").arg(value, 0, 16)
                   : notation == 1 ? QString("B%1").arg(value, 5, 2, QChar('0'))
                   : notation == 2 ? QString::number(value)
                                   : QString("&H%1").arg(value, 0, 16));
    }
    if (spoilt) {
        const int fault = std::uniform_int_distribution<int>(0, 2)(random);
        const int at = std::uniform_int_distribution<int>(0, pixlet::RowCount - 1)(random);
        if (fault == 0) {
            values.removeAt(at);
        } else if (fault == 1) {
            values.insert(at, "1");
        } else {
            values[at] = "32";
        }
    }
    return std::uniform_int_distribution<int>(0, 1)(random) == 0
               ? values.join(", ")
               : "byte c[8] = { " + values.join(" ") + " };";
}

void sendMouse(QPushButton* cell, QEvent::Type type, const QPoint& local, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(cell->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(cell, &event);
}

TEST(CellGridRandomSession, LineAndCopyButtonAlwaysFollowTheGrid) {
    for (unsigned run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        std::mt19937 random(run);
        pixlet::CellGridWindow window;
        auto* text = window.findChild<QLineEdit*>("Text1");
        auto* copy = window.findChild<QPushButton*>("Command5");
        QPushButton* commands[] = {window.findChild<QPushButton*>("Command2"),
                                   window.findChild<QPushButton*>("Command3"),
                                   window.findChild<QPushButton*>("Command4")};
        QPushButton* cells[pixlet::CellCount];
        for (int i = 0; i < pixlet::CellCount; ++i)
            cells[i] = window.findChild<QPushButton*>(QString("ch%1").arg(i + 1));
        QList<QAction*> menuEntries = window.findChild<QMenu*>("gridMenu")->actions();
        // The entries that edit the drawing; undo, the set and its files have sessions of their own.
        menuEntries.removeIf([](const QAction* entry) {
            return entry->isSeparator() ||
                   QStringList{"undo", "redo", "copyAll", "open", "save", "saveAs"}.contains(
                       entry->objectName());
        });

        // The line the window should show: Coder of the grid after the last change, or the edit; with
        // the name of the last line loaded that had one.
        QString expected;
        std::string name = "char?";
        for (int step = 0; step < 400; ++step) {
            pixlet::CellGrid before{};
            for (int i = 0; i < pixlet::CellCount; ++i)
                before[std::size_t(i)] = cells[i]->isChecked();

            const int action = std::uniform_int_distribution<int>(0, 12)(random);
            if (action < 5) {
                cells[std::uniform_int_distribution<int>(0, pixlet::CellCount - 1)(random)]->click();
            } else if (action < 8) {
                commands[action - 5]->click();
            } else if (action == 8) {
                const int kind = std::uniform_int_distribution<int>(0, 2)(random);
                expected = kind == 0 ? QString() : kind == 1 ? QString("char7") : text->text() + "x";
                text->setText(expected);
            } else if (action == 9) {
                if (copy->isEnabled()) {
                    copy->click();
                    ASSERT_EQ(QApplication::clipboard()->text(), text->text());
                }
            } else if (action == 10) {
                // A drag from a cell through a few points of the window, some outside the grid.
                QPushButton* pressed =
                    cells[std::uniform_int_distribution<int>(0, pixlet::CellCount - 1)(random)];
                sendMouse(pressed, QEvent::MouseButtonPress, QPoint(12, 12), Qt::LeftButton);
                for (int move = std::uniform_int_distribution<int>(0, 4)(random); move > 0; --move) {
                    const QPoint to(std::uniform_int_distribution<int>(0, 200)(random),
                                    std::uniform_int_distribution<int>(30, 260)(random));
                    sendMouse(pressed, QEvent::MouseMove, pressed->mapFrom(&window, to), Qt::LeftButton);
                }
                sendMouse(pressed, QEvent::MouseButtonRelease, QPoint(12, 12), Qt::NoButton);
            } else if (action == 11) {
                QAction* entry =
                    menuEntries[std::uniform_int_distribution<int>(0, int(menuEntries.size()) - 1)(random)];
                entry->trigger();
                if (entry->objectName() == "copyLine" && entry->isEnabled()) {
                    ASSERT_EQ(QApplication::clipboard()->text(), text->text());
                }
            } else {
                // A line of some random character, loaded with Enter; a spoilt one leaves everything.
                pixlet::CellGrid wanted{};
                for (bool& cell : wanted)
                    cell = std::uniform_int_distribution<int>(0, 1)(random) == 1;
                const bool spoilt = std::uniform_int_distribution<int>(0, 2)(random) == 0;
                expected = rowValuesLine(pixlet::rowValues(wanted), random, spoilt);
                text->setText(expected);
                QTest::keyClick(text, Qt::Key_Return);
                if (!spoilt) {
                    if (expected.startsWith("byte c[8]")) {
                        name = "c";
                    }
                    expected = QString::fromStdString(pixlet::Coder(wanted, name));
                    for (int i = 0; i < pixlet::CellCount; ++i) {
                        ASSERT_EQ(cells[i]->isChecked(), wanted[std::size_t(i)])
                            << "step " << step << " ch" << i + 1;
                    }
                }
            }

            pixlet::CellGrid after{};
            for (int i = 0; i < pixlet::CellCount; ++i)
                after[std::size_t(i)] = cells[i]->isChecked();
            if (after != before)
                expected = QString::fromStdString(pixlet::Coder(after, name));

            ASSERT_EQ(text->text(), expected) << "step " << step;
            ASSERT_EQ(copy->isEnabled(), !text->text().isEmpty()) << "step " << step;
        }
    }
}

// Random edits of random characters, then every step undone back to the empty set and redone to the
// end: each undo and redo gives back the set exactly as it stood at that step, and the history holds
// one step for every change.
TEST(CellGridRandomSession, UndoAndRedoRetraceEveryStep) {
    for (unsigned run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        std::mt19937 random(run);
        pixlet::CellGridWindow window;
        auto* text = window.findChild<QLineEdit*>("Text1");
        QPushButton* cells[pixlet::CellCount];
        for (int i = 0; i < pixlet::CellCount; ++i)
            cells[i] = window.findChild<QPushButton*>(QString("ch%1").arg(i + 1));
        QPushButton* commands[] = {window.findChild<QPushButton*>("Command2"),
                                   window.findChild<QPushButton*>("Command3"),
                                   window.findChild<QPushButton*>("Command4")};
        QAction* undo = window.findChild<QAction*>("undo");
        QAction* redo = window.findChild<QAction*>("redo");

        // What every slot holds, read through the slots' own buttons and the grid.
        const auto snapshot = [&] {
            std::vector<pixlet::CellGrid> characters;
            for (int slot = 0; slot < pixlet::SlotCount; ++slot) {
                window.findChild<QAction*>(QString("chooseSlot%1").arg(slot))->trigger();
                pixlet::CellGrid grid{};
                for (int i = 0; i < pixlet::CellCount; ++i)
                    grid[std::size_t(i)] = cells[i]->isChecked();
                characters.push_back(grid);
            }
            return characters;
        };
        std::vector<std::vector<pixlet::CellGrid>> states{snapshot()};
        std::vector<QString> lines{text->text()};
        for (int step = 0; step < 40; ++step) {
            window
                .findChild<QAction*>(
                    QString("chooseSlot%1").arg(std::uniform_int_distribution<int>(0, 7)(random)))
                ->trigger();
            const int action = std::uniform_int_distribution<int>(0, 3)(random);
            const std::vector<pixlet::CellGrid> before = snapshot();
            if (action == 0) {
                cells[std::uniform_int_distribution<int>(0, pixlet::CellCount - 1)(random)]->click();
            } else if (action == 1) {
                commands[std::uniform_int_distribution<int>(0, 2)(random)]->click();
            } else {
                QPushButton* pressed =
                    cells[std::uniform_int_distribution<int>(0, pixlet::CellCount - 1)(random)];
                sendMouse(pressed, QEvent::MouseButtonPress, QPoint(12, 12), Qt::LeftButton);
                for (int move = std::uniform_int_distribution<int>(1, 4)(random); move > 0; --move) {
                    const QPoint to(std::uniform_int_distribution<int>(30, 150)(random),
                                    std::uniform_int_distribution<int>(50, 240)(random));
                    sendMouse(pressed, QEvent::MouseMove, pressed->mapFrom(&window, to), Qt::LeftButton);
                }
                sendMouse(pressed, QEvent::MouseButtonRelease, QPoint(12, 12), Qt::NoButton);
            }
            if (snapshot() != before) {
                states.push_back(snapshot());
            }
        }
        for (std::size_t step = states.size() - 1; step > 0; --step) {
            ASSERT_TRUE(undo->isEnabled()) << "step " << step;
            undo->trigger();
            ASSERT_EQ(snapshot(), states[step - 1]) << "undo to step " << step - 1;
        }
        EXPECT_FALSE(undo->isEnabled()) << "one step in the history for each change, and no more";
        for (std::size_t step = 1; step < states.size(); ++step) {
            redo->trigger();
            ASSERT_EQ(snapshot(), states[step]) << "redo to step " << step;
        }
        EXPECT_FALSE(redo->isEnabled());
    }
}

} // namespace
