/*
 * Paints two kinds of picture on one grid: the forms of exported letters, and the glyphs of a
 * firmware font. Both go through their input twice, first for the largest extents, from which
 * LayoutFormSheet fixes the scale and so the image size, then to paint each cell where the layout
 * puts it. DrawTitles fills the header for both. Within a cell the tinted box must come before the
 * ink, since later fills cover earlier ones.
 */
#include "form_sheet.h"

#include "text/windows1256.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace glyfora {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kFormBox = 0xFFE4EAF6;
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kLabel = 0xFF303030;
constexpr QRgb kEmptyForm = 0xFFC00000;
constexpr QRgb kBaseline = 0xFF9AA8C8;

const char* const kFormTitles[] = {"1 initial", "2 medial", "3 final", "4 isolated"};

// The header over the cells of each form, and under it the methods' names when there are more
// than one. Gives the face it was written in.
QFont DrawTitles(QPainter& painter, const FormSheetLayout& layout, const std::vector<const char*>& methods) {
    const int methodCount = int(methods.size());
    QFont titleFont;
    titleFont.setPixelSize(13);
    painter.setFont(titleFont);
    painter.setPen(QColor::fromRgb(kLabel));
    for (int k = 1; k <= 4; ++k) {
        // The title over all the cells of the form, the methods' names under it.
        const QPoint last = layout.formOrigin(0, k, methodCount - 1);
        // A form's last method sits in the leftmost cell of its group, so last.x() is the group's
        // left edge plus one padding. Taking off two paddings ends the title one padding short of
        // the right edge: two cells of 84 pixels give 2 * 84 - 12 = 156.
        const int spanWidth = methodCount * layout.cellWidth() - 2 * FormSheetLayout::kPadding;
        painter.drawText(
            QRect(last.x(), FormSheetLayout::kMargin, spanWidth, FormSheetLayout::kHeaderLineHeight),
            Qt::AlignCenter, kFormTitles[k - 1]);
        if (methodCount < 2)
            continue;
        for (int m = 0; m < methodCount; ++m) {
            const QPoint origin = layout.formOrigin(0, k, m);
            painter.drawText(QRect(origin.x(), FormSheetLayout::kMargin + FormSheetLayout::kHeaderLineHeight,
                                   layout.formAreaWidth(), FormSheetLayout::kHeaderLineHeight),
                             Qt::AlignCenter, methods[std::size_t(m)]);
        }
    }
    return titleFont;
}

} // namespace

// Sizes below 1 are raised to 1, which also keeps the division from dividing by zero. The scale is
// a whole number: a larger side of 30 dots gives 128 / 30 = 4; one of 10 gives 12, held to 8; one
// of 100 gives 1, raised to 2, so that cell grows to 200 pixels.
FormSheetLayout LayoutFormSheet(int widestForm, int bandHeight, int letterCount, int methodCount) {
    FormSheetLayout layout;
    layout.methodCount = std::max(methodCount, 1);
    layout.formWidth = std::max(widestForm, 1);
    layout.bandHeight = std::max(bandHeight, 1);
    layout.letterCount = letterCount;
    layout.scale = std::clamp(128 / std::max(layout.formWidth, layout.bandHeight), 2, 8);
    return layout;
}

QImage DrawFormSheet(const std::vector<SheetMethod>& methods, const ExportOptions& options) {
    // data[m][row][i]: form i of the letter in that row, by method m.
    std::vector<std::vector<std::vector<FormData>>> data;
    // Starting from 1 keeps zero and negative widths out of the maximum and gives a sheet without
    // forms a valid cell.
    int widest = 1;
    int band = 1;
    for (const SheetMethod& method : methods) {
        auto& rows = data.emplace_back();
        for (const ExportedLetter& letter : *method.letters) {
            auto& forms = rows.emplace_back();
            for (const ExportedForm& form : letter.forms) {
                forms.push_back(form.data);
                widest = std::max(widest, forms.back().width);
                band = std::max(band, forms.back().height);
            }
        }
    }
    // The first method alone sets the number of rows, and front() needs the list to hold at least
    // one method. A later method with more letters would paint below the sheet's bottom edge.
    const std::vector<ExportedLetter>& letters = *methods.front().letters;
    const int methodCount = int(methods.size());
    const FormSheetLayout layout = LayoutFormSheet(widest, band, int(letters.size()), methodCount);

    QImage sheet(layout.size(), QImage::Format_RGB32);
    sheet.fill(kPaper);
    QPainter painter(&sheet);

    std::vector<const char*> names;
    for (const SheetMethod& method : methods)
        names.push_back(method.name);
    DrawTitles(painter, layout, names);

    // The letter in the exported face, the digits wherever they can be found.
    QFont labelFont(QString::fromStdString(options.font.family));
    labelFont.setPixelSize(20);
    painter.setFont(labelFont);
    for (int m = 0; m < methodCount; ++m) {
        const std::vector<ExportedLetter>& methodLetters = *methods[std::size_t(m)].letters;
        for (std::size_t row = 0; row < methodLetters.size(); ++row) {
            const ExportedLetter& letter = methodLetters[row];
            const QString letterText = Windows1256ToQString(std::string_view(&letter.letter, 1));
            for (std::size_t i = 0; i < letter.forms.size(); ++i) {
                // The column follows the form's own number, not its position i: a character
                // exported in form 3 alone has it at index 0, and it still belongs under the third
                // title.
                const int k = letter.forms[i].number;
                const FormData& form = data[std::size_t(m)][row][i];
                const QPoint origin = layout.formOrigin(int(row), k, m);
                const int s = layout.scale;
                if (form.width >= 1) {
                    painter.fillRect(origin.x(), origin.y(), s * std::min(form.width, layout.formWidth),
                                     s * form.height, QColor::fromRgb(kFormBox));
                    // A pixel's gap between dots keeps them countable once they are large.
                    const int dot = s >= 4 ? s - 1 : s;
                    for (int y = 0; y < form.height; ++y)
                        for (int x = 0; x < form.width; ++x)
                            if (form.ink(x, y))
                                painter.fillRect(origin.x() + s * x, origin.y() + s * y, dot, dot,
                                                 QColor::fromRgb(kInk));
                }
                const QRect label = layout.labelRect(int(row), k, m);
                painter.setPen(QColor::fromRgb(form.width >= 1 ? kLabel : kEmptyForm));
                painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                                 QString("%1*%2").arg(form.width).arg(form.height));
                painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, letterText);
            }
        }
    }
    // The painter would otherwise stay active on the image until the function is left, after the
    // return value is made.
    painter.end();
    return sheet;
}

QImage DrawFormSheet(const std::vector<ExportedLetter>& letters, const ExportOptions& options) {
    return DrawFormSheet({SheetMethod{"", &letters}}, options);
}

QImage DrawGlyphSheet(const GlyphModel& model) {
    // The rows: each text once, in the model's order. A cell spans from the leftmost ink (or the
    // pen) to the rightmost ink (or the advance), over the line box.
    std::vector<std::u32string> texts;
    int leftmost = 0, rightmost = 1;
    for (const Glyph& g : model.glyphs) {
        if (std::find(texts.begin(), texts.end(), g.text) == texts.end())
            texts.push_back(g.text);
        // Advances count in 64ths of a pixel and are rounded up, so the cell holds the whole of a
        // fractional one: 650 gives 713 / 64 = 11.
        rightmost = std::max(rightmost, (g.advance64 + 63) / 64);
        if (!g.bitmap.empty()) {
            leftmost = std::min(leftmost, g.left);
            rightmost = std::max(rightmost, g.left + g.bitmap.width);
        }
    }
    const FormSheetLayout layout =
        LayoutFormSheet(rightmost - leftmost, std::max(model.lineHeight(), 1), int(texts.size()));

    QImage sheet(layout.size(), QImage::Format_RGB32);
    sheet.fill(kPaper);
    QPainter painter(&sheet);
    const QFont titleFont = DrawTitles(painter, layout, {""});
    QFont labelFont(QString::fromStdString(model.family));
    labelFont.setPixelSize(20);
    const int s = layout.scale;
    const int dot = s >= 4 ? s - 1 : s;
    for (const Glyph& g : model.glyphs) {
        const int row = int(std::find(texts.begin(), texts.end(), g.text) - texts.begin());
        const QPoint cell = layout.formOrigin(row, g.form);
        // leftmost started at 0 and can only have gone down, so this moves the pen right to leave
        // room for ink that reaches before it: -2 at scale 8 puts it 16 pixels into the cell.
        const int penX = cell.x() + s * -leftmost;
        const int baseline = cell.y() + s * model.ascent;
        // Multiplying by the scale before dividing keeps part of the advance's fraction: 650 at
        // scale 8 is 5200 / 64 = 81 pixels, where whole dots would give 80. A glyph with no
        // advance still gets one pixel, which marks the pen.
        painter.fillRect(penX, cell.y(), std::max(1, s * g.advance64 / 64), s * model.lineHeight(),
                         QColor::fromRgb(kFormBox));
        painter.fillRect(cell.x(), baseline, s * (rightmost - leftmost), 1, QColor::fromRgb(kBaseline));
        // Bitmap rows count downwards from g.top, which is relative to the baseline: a top of -10
        // puts the first row ten dots above it.
        for (int y = 0; y < g.bitmap.height; ++y)
            for (int x = 0; x < g.bitmap.width; ++x)
                if (g.bitmap.ink(x, y))
                    painter.fillRect(penX + s * (g.left + x), baseline + s * (g.top + y), dot, dot,
                                     QColor::fromRgb(kInk));
        const QRect label = layout.labelRect(row, g.form);
        painter.setFont(titleFont);
        painter.setPen(QColor::fromRgb(kLabel));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         QString("%1*%2").arg(g.bitmap.width).arg(g.bitmap.height));
        painter.setFont(labelFont);
        const QString text = QString::fromUcs4(g.text.data(), qsizetype(g.text.size()));
        // Blanks alone would leave the label's right side bare, so a visible sign stands in for
        // them.
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, text.trimmed().isEmpty() ? "␣" : text);
    }
    painter.end();
    return sheet;
}

} // namespace glyfora
