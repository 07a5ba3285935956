#pragma once

// The cell grid window as a user meets it, for the window tests: its controls found by their names,
// and every run of Coder recorded.

#include "cell_grid_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pixlet_test {

using pixlet::CellCount;
using pixlet::CellGrid;

inline const QString emptyGridLine =
    "flash unsigned char char?[8] = { 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x0 };";
inline const QString fullGridLine =
    "flash unsigned char char?[8] = { 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F,0x1F };";

class CellGridWindowTest : public testing::Test {
  protected:
    void SetUp() override { openWindow(); }

    void openWindow() {
        coderRuns.clear();
        window = std::make_unique<pixlet::CellGridWindow>();
        QObject::connect(window.get(), &pixlet::CellGridWindow::coderRan,
                         [this](const QString& line) { coderRuns.push_back(line); });
    }

    template <typename Control> Control* control(const QString& name) const {
        auto* found = window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QPushButton* cell(int number) const { return control<QPushButton>(QString("ch%1").arg(number)); }
    QLineEdit* text() const { return control<QLineEdit>("Text1"); }
    QPushButton* command(int number) const { return control<QPushButton>(QString("Command%1").arg(number)); }

    void clickCells(const std::vector<int>& numbers) const {
        for (const int number : numbers) {
            cell(number)->click();
        }
    }

    CellGrid cells() const {
        CellGrid states{};
        for (int number = 1; number <= CellCount; ++number) {
            states[static_cast<std::size_t>(number - 1)] = cell(number)->isChecked();
        }
        return states;
    }

    QString line(const CellGrid& states) const { return QString::fromStdString(pixlet::Coder(states)); }

    // The middle of a cell, in window pixels.
    QPoint centreOf(int number) const { return cell(number)->geometry().center(); }

    // A mouse event at a point of the window, delivered to `receiver` in its own coordinates.
    void mouse(QPushButton* receiver, QEvent::Type type, const QPoint& inWindow, Qt::MouseButton button,
               Qt::MouseButtons held) const {
        const QPointF local = receiver->mapFrom(window.get(), QPointF(inWindow));
        QMouseEvent event(type, local, receiver->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
    }

    // A drag with the left button from the middle of a cell through points of the window. As with
    // a real mouse, the pressed cell gets every event until the release.
    void drag(int from, const std::vector<QPoint>& through) const {
        QPushButton* pressed = cell(from);
        mouse(pressed, QEvent::MouseButtonPress, centreOf(from), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& point : through) {
            mouse(pressed, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
        }
        mouse(pressed, QEvent::MouseButtonRelease, through.empty() ? centreOf(from) : through.back(),
              Qt::LeftButton, Qt::NoButton);
    }

    std::unique_ptr<pixlet::CellGridWindow> window;
    std::vector<QString> coderRuns;
};

} // namespace pixlet_test
