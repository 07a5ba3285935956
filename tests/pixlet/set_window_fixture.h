#pragma once

// The cell grid window shown and active, for the tests of the eight characters, undo and files: keys
// go to the focused widget through the shortcuts, and modal dialogs are answered by the test.

#include "cell_grid_window_fixture.h"
#include "drawn_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace pixlet_test {

using Rows = std::vector<std::string>;

class SetWindowTest : public CellGridWindowTest {
  protected:
    void SetUp() override {
        CellGridWindowTest::SetUp();
        show();
    }

    void show() const {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A key as the user presses it: to the focused widget, or to the window when none has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : window.get(), key, modifiers);
    }

    void chooseSlot(int slot) const { press(static_cast<Qt::Key>(Qt::Key_1 + slot), Qt::ControlModifier); }
    void undo() const { press(Qt::Key_Z, Qt::ControlModifier); }
    void redo() const { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    QAbstractButton* slotButton(int slot) const {
        return control<QAbstractButton>(QString("slot%1").arg(slot));
    }
    QAction* action(const char* name) const { return control<QAction>(name); }

    void drawRows(const Rows& rows) const {
        const CellGrid wanted = pixlet::drawn(rows);
        for (int number = 1; number <= CellCount; ++number) {
            if (cell(number)->isChecked() != wanted[static_cast<std::size_t>(number - 1)]) {
                cell(number)->click();
            }
        }
    }

    // Types a line into Text1 and loads it with Enter, as the user does.
    void load(const QString& line) const {
        text()->setFocus();
        text()->selectAll();
        QTest::keyClicks(text(), line);
        QTest::keyClick(text(), Qt::Key_Return);
    }

    // Gives `answer` the next modal dialog once it shows; the dialog's text is kept in `dialogText`.
    void answerNextDialog(std::function<void(QWidget*)> answer) {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, answer] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                timer->stop();
                dialogText = dialog->property("text").toString();
                answer(dialog);
                timer->deleteLater();
            }
        });
        timer->start(10);
    }

    QString dialogText;
};

} // namespace pixlet_test
