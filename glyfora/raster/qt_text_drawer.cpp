/*
 * Lays Windows-1256 strings out with Qt and paints them straight onto a raster's image. DrawString
 * takes the font description from the raster, gets its QFont through the one-entry cache in
 * FontFor, converts the bytes to Unicode, shapes them as a single line and paints first the cell,
 * then the glyphs. MissingCharacters asks about the same QFont, so its answer fits the face that
 * DrawString uses.
 */
#include "qt_text_drawer.h"

#include "text/windows1256.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace glyfora {

QFont QtTextDrawer::ToQFont(const FontSpec& fontSpec) {
    QFont font(QString::fromStdString(fontSpec.family));
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(1, PixelHeightForPoints(fontSpec.pointSize)));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    font.setKerning(true);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

const QFont& QtTextDrawer::FontFor(const FontSpec& fontSpec) {
    // Only the latest description is kept, so a call with a different one changes the font behind
    // a reference returned earlier.
    if (!cachedSpec_ || !(*cachedSpec_ == fontSpec)) {
        cachedFont_ = ToQFont(fontSpec);
        cachedSpec_ = fontSpec;
    }
    return cachedFont_;
}

void QtTextDrawer::DrawString(Raster& raster, std::string_view bytes) {
    const FontSpec& fontSpec = raster.drawingFont();
    const QFont& font = FontFor(fontSpec);
    const QString text = Windows1256ToQString(bytes);

    QTextLayout layout(text, font);
    QTextOption option;
    // Left to automatic direction, a string that starts with an Arabic letter would be set against
    // the far end of the million-pixel line, outside the raster.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1.0e6);
    layout.endLayout();

    QPainter painter(&raster.image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (line.isValid()) {
        // The text cell: the advance of the string by the height of a line of the font.
        const QFontMetrics metrics(font);
        // Rounded up to whole columns: an advance of 41.2 clears 42. The fill must precede the
        // drawing, or it would erase the glyphs.
        const int cellWidth = static_cast<int>(std::ceil(line.naturalTextWidth()));
        painter.fillRect(0, 0, cellWidth, metrics.height(), Qt::white);
    }
    painter.setPen(QColor(RedOf(fontSpec.colour), GreenOf(fontSpec.colour), BlueOf(fontSpec.colour)));
    layout.draw(&painter, QPointF(0, 0));
}

std::string QtTextDrawer::MissingCharacters(const Raster& raster, std::string_view bytes) {
    const QFontMetrics metrics(FontFor(raster.drawingFont()));
    std::string missing;
    for (char b : bytes) {
        const std::u16string u = Windows1256ToUtf16(b);
        // Blanks and controls have no ink of their own to miss.
        if (u[0] <= 0x20 || missing.find(b) != std::string::npos)
            continue;
        if (!metrics.inFontUcs4(u[0]))
            missing.push_back(b);
    }
    return missing;
}

} // namespace glyfora
