// Long random sessions on the real window: clicks, commands, edits of the code line and copies,
// from a fixed start of the random generator so that a failure repeats. After every step the
// line is the code of the grid (unless the user edited it since the last change of a cell) and
// copying is possible exactly when the line is not empty.

#include "cell_grid_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <random>

namespace {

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

        // The line the window should show: Coder of the grid after the last change, or the edit.
        QString expected;
        for (int step = 0; step < 400; ++step) {
            pixlet::CellGrid before{};
            for (int i = 0; i < pixlet::CellCount; ++i)
                before[std::size_t(i)] = cells[i]->isChecked();

            const int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 5) {
                cells[std::uniform_int_distribution<int>(0, pixlet::CellCount - 1)(random)]->click();
            } else if (action < 8) {
                commands[action - 5]->click();
            } else if (action == 8) {
                const int kind = std::uniform_int_distribution<int>(0, 2)(random);
                expected = kind == 0 ? QString() : kind == 1 ? QString("char7") : text->text() + "x";
                text->setText(expected);
            } else if (copy->isEnabled()) {
                copy->click();
                ASSERT_EQ(QApplication::clipboard()->text(), text->text());
            }

            pixlet::CellGrid after{};
            for (int i = 0; i < pixlet::CellCount; ++i)
                after[std::size_t(i)] = cells[i]->isChecked();
            if (after != before)
                expected = QString::fromStdString(pixlet::Coder(after));

            ASSERT_EQ(text->text(), expected) << "step " << step;
            ASSERT_EQ(copy->isEnabled(), !text->text().isEmpty()) << "step " << step;
        }
    }
}

} // namespace
