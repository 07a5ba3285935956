// The icons the desktop shows in its menus, data/icons, against the icons the windows draw for
// themselves: a change to one picture without the other shows two icons for one program.
#include "ui/window_icon.h"
#include "window_look.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// The sizes the windows draw their icons at; the larger ones the desktop scales from the picture.
constexpr int kWindowSizes[] = {16, 32, 48, 64};

QImage MenuIcon(const char* program, int size) {
    return QImage(QString("%1/icons/%2x%2/%3.png").arg(ICON_DATA_DIR).arg(size).arg(program));
}

// Pixels that differ visibly; a few along the rounded corners may differ between Qt's versions.
int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                std::abs(qBlue(p) - qBlue(q)) > 24 || std::abs(qAlpha(p) - qAlpha(q)) > 24)
                ++differing;
        }
    return differing;
}

void ExpectSameAsWindow(const char* program, const QIcon& windowIcon) {
    for (int size : kWindowSizes) {
        SCOPED_TRACE(QString("%1 at %2 pixels").arg(program).arg(size).toStdString());
        const QImage menu = MenuIcon(program, size);
        const QImage window = windowIcon.pixmap(size, size).toImage();
        ASSERT_EQ(window.size(), QSize(size, size));
        ASSERT_EQ(menu.size(), window.size());
        EXPECT_LE(DifferingPixels(menu, window), size * size / 50) << "pixels that differ visibly";
    }
}

TEST(MenuIcons, EveryFileHasTheSizeOfItsFolder) {
    for (const char* program : {"glyfora", "pixlet"})
        for (int size : kSizes)
            EXPECT_EQ(MenuIcon(program, size).size(), QSize(size, size)) << program << " " << size;
}

TEST(MenuIcons, GlyforaIsTheIconOfItsWindow) {
    ExpectSameAsWindow("glyfora", glyfora::GlyforaIcon());
}

TEST(MenuIcons, PixletIsTheIconOfItsWindow) {
    ExpectSameAsWindow("pixlet", pixlet::drawWindowIcon());
}

} // namespace
