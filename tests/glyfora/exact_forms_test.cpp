// The forms drawn alone between joiners, against the shaping engine's own glyphs.

#include "extract/exact_forms.h"
#include "raster/qt_text_drawer.h"
#include "text/joining_type.h"
#include "text/windows1256.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

// The glyph the engine gives the letter at `index` of a right-to-left paragraph, drawn alone on
// its baseline, on a picture as large as the scratch raster.
QImage EngineGlyph(const QString& text, int index, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kScratchWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    QImage image(kScratchWidth, kScratchHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(Qt::black);
    for (const QGlyphRun& run : layout.glyphRuns(index, 1))
        painter.drawGlyphRun(QPointF(0, 0), run);
    return image;
}

// The ink of rows top..bottom between its first and last inked columns, as '#' and '.' lines.
std::string CutPicture(const QImage& image, int top, int bottom) {
    int left = image.width(), right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::string picture;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            picture += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

std::string FormPicture(const Raster& form, int width, int top, int bottom) {
    std::string picture;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < width; ++x)
            picture += form.isInk(x, y) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(ExactForms, EachIsTheEnginesGlyphForItsJoinerContextDrawnAlone) {
    ASSERT_TRUE(QFontDatabase::families().contains("Nazli")) << "scripts/setup.sh installs fonts-farsiweb";
    const FontSpec nazli{"Nazli", 16};
    const QFont font = QtTextDrawer::ToQFont(nazli);
    const QString zwj(QChar(0x200D));
    QtTextDrawer drawer;
    ExtractionState state;
    state.CurrentFont = nazli;
    GlyphRasters rasters;

    for (char letter : PersianLetters) {
        const QString c = QString::fromStdU16String(Windows1256ToUtf16(letter));
        SCOPED_TRACE(c.toStdString());
        RunExactExtraction(state, rasters, drawer, letter, "\xC2", "\xE3");
        const struct {
            QString context;
            int index;
        } contexts[] = {{c + zwj, 0}, {zwj + c + zwj, 1}, {zwj + c, 1}, {c, 0}};
        for (int k = 1; k <= kFormCount; ++k) {
            SCOPED_TRACE(k);
            // A letter that joins only the letter before it stands in with its isolated and final forms.
            const auto& [context, index] = contexts[DrawnForm(letter, k) - 1];
            const std::string expected =
                CutPicture(EngineGlyph(context, index, font), state.BandTop, state.BandBottom);
            const std::size_t i = std::size_t(k - 1);
            EXPECT_EQ(FormPicture(rasters.forms[i], state.FormWidth[i], state.BandTop, state.BandBottom),
                      expected);
        }
        EXPECT_EQ(DrawnForm(letter, 1) == 4, JoiningTypeOf(letter) == JoiningType::RightJoining);
    }
}

TEST(ExactForms, AFormWithoutInkInTheBandHasNoWidth) {
    // A blank drawn between joiners leaves nothing to cut.
    ExtractionState state;
    state.CurrentFont = FontSpec{"Nazli", 16};
    GlyphRasters rasters;
    QtTextDrawer drawer;
    RunExactExtraction(state, rasters, drawer, ' ', "\xC2", "\xE3");
    EXPECT_EQ(state.FormWidth, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

} // namespace
} // namespace glyfora
