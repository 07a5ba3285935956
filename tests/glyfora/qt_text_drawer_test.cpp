// Drawing text with Qt: the pixel height of a point size, the letters a face lacks, and which
// installed faces can write Persian.

#include "raster/font_families.h"
#include "raster/ink_scans.h"
#include "raster/qt_text_drawer.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <utility>

namespace glyfora {
namespace {

TEST(QtTextDrawer, PixelHeightFollowsPointsAt96Dpi) {
    const std::pair<int, int> cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {16, 21}, {24, 32}, {48, 64}};
    for (auto [points, pixels] : cases) {
        EXPECT_EQ(PixelHeightForPoints(points), pixels) << points;
        EXPECT_EQ(QtTextDrawer::ToQFont(FontSpec{"Nazli", points}).pixelSize(), pixels);
    }
}

TEST(QtTextDrawer, ReportsLettersTheFaceLacks) {
    QtTextDrawer drawer;
    Raster scratch(kScratchWidth, kScratchHeight);
    scratch.setDrawingFont(FontSpec{"Nazli", 24});
    EXPECT_EQ(drawer.MissingCharacters(scratch, "\xE5\xD1 \xE5"), "");
    // DejaVu Serif (fonts-dejavu-core) has Latin but no Arabic letters.
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Serif"));
    scratch.setDrawingFont(FontSpec{"DejaVu Serif", 24});
    EXPECT_EQ(drawer.MissingCharacters(scratch, "A\xE5\xE5"), "\xE5");
}

TEST(FontFamilies, TellFacesThatCanWritePersian) {
    EXPECT_TRUE(CanWritePersian("Nazli"));
    EXPECT_FALSE(CanWritePersian("DejaVu Serif"));
    const QStringList persian = PersianCapableFamilies();
    EXPECT_TRUE(persian.contains("Nazli"));
    EXPECT_FALSE(persian.contains("DejaVu Serif"));
}

} // namespace
} // namespace glyfora
