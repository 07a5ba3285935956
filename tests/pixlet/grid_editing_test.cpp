// Editing the grid beyond single clicks: painting by dragging.

#include "cell_grid_window_fixture.h"

#include "drawn_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixlet_test {
namespace {

using pixlet::drawn;
using pixlet::rowsOf;
using Rows = std::vector<std::string>;

class GridEditingTest : public CellGridWindowTest {
  protected:
    void SetUp() override { openEditingWindow(); }

    // Each run of Coder is also checked against the grid as it stands at that moment.
    void openEditingWindow() {
        openWindow();
        runsBehindTheGrid = 0;
        QObject::connect(window.get(), &pixlet::CellGridWindow::coderRan, [this](const QString& ran) {
            if (ran != line(cells())) {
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

    int runsBehindTheGrid = 0;
};

TEST_F(GridEditingTest, DragGivesEveryCellPassedOverTheFirstCellsState) {
    struct Case {
        const char* name;
        std::vector<int> setBefore;
        int from;
        std::vector<QPoint> through;
        Rows after;
        std::size_t runs; // one for each cell that changed
    };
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
    EXPECT_TRUE(cell(8)->isChecked());
    EXPECT_EQ(coderRuns.size(), 3u);

    // Neither the right button nor a move after the release paints.
    mouse(cell(9), QEvent::MouseButtonPress, centreOf(9), Qt::RightButton, Qt::RightButton);
    mouse(cell(8), QEvent::MouseMove, centreOf(9), Qt::NoButton, Qt::NoButton);
    mouse(cell(9), QEvent::MouseButtonRelease, centreOf(9), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(cell(9)->isChecked());
    EXPECT_EQ(coderRuns.size(), 3u);
    EXPECT_EQ(text()->text(), line(drawn({".....", "..#.."})));
}

} // namespace
} // namespace pixlet_test
