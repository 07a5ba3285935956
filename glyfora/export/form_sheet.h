#pragma once

#include "export_options.h"
#include "letter_export.h"

#include "extract/glyph_model.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <vector>

namespace glyfora {

// Where the sheet puts things: a header naming the forms, then a row for each letter with a
// cell for each form, form 1 at the right as Persian is read; with two methods, a pair of cells
// for each form, the first method at the right of its pair and the header naming both. Every
// dot of a form is a square of scale pixels; every cell is as wide as the widest form and as
// high as the band, with the letter and width*height beneath (and never narrower than the label
// needs).
struct FormSheetLayout {
    static constexpr int kMargin = 12;
    static constexpr int kPadding = 6;
    static constexpr int kHeaderLineHeight = 24;
    static constexpr int kLabelHeight = 22;
    static constexpr int kMinFormArea = 72; // room for the label under a narrow form

    int scale = 2;      // pixels per dot
    int formWidth = 1;  // widest form, in dots
    int bandHeight = 1; // in dots
    int letterCount = 0;
    int methodCount = 1;

    int headerHeight() const { return methodCount > 1 ? 2 * kHeaderLineHeight : kHeaderLineHeight; }
    int formAreaWidth() const { return std::max(scale * formWidth, kMinFormArea); }
    int cellWidth() const { return formAreaWidth() + 2 * kPadding; }
    int rowHeight() const { return scale * bandHeight + 2 * kPadding + kLabelHeight; }
    QSize size() const {
        return {2 * kMargin + 4 * methodCount * cellWidth(),
                2 * kMargin + headerHeight() + letterCount * rowHeight()};
    }
    // The top left pixel of dot (0, 0) of a form of the letter in the given row (from 0), for the
    // method with the given index (from 0).
    QPoint formOrigin(int row, int formNumber, int method = 0) const {
        const int column = (4 - formNumber) * methodCount + (methodCount - 1 - method);
        return {kMargin + column * cellWidth() + kPadding,
                kMargin + headerHeight() + row * rowHeight() + kPadding};
    }
    QRect labelRect(int row, int formNumber, int method = 0) const {
        const QPoint origin = formOrigin(row, formNumber, method);
        return {origin.x(), origin.y() + scale * bandHeight + kPadding, formAreaWidth(), kLabelHeight};
    }
};

// Dots are enlarged so that the larger side of a cell comes near 128 pixels, between 2 and 8
// pixels a dot.
FormSheetLayout LayoutFormSheet(int widestForm, int bandHeight, int letterCount, int methodCount = 1);

// The forms of the same letters taken by one method.
struct SheetMethod {
    const char* name; // shown in the header when there is more than one method
    const std::vector<ExportedLetter>* letters;
};

// The picture of every form as its data holds it, ink black on a tinted box the size of the
// form; a form of zero or negative width has an empty box and its size in red. The methods hold
// the same letters in the same order. Needs a QGuiApplication for the labels' fonts.
QImage DrawFormSheet(const std::vector<SheetMethod>& methods, const ExportOptions& options);
QImage DrawFormSheet(const std::vector<ExportedLetter>& letters, const ExportOptions& options);

// The glyphs of a firmware font on the same grid: a row for each character or ligature, a cell
// for each form it has, form 1 at the right. Each cell shows the line box with its baseline, the
// advance as a tinted box from the pen, and the ink where the engine puts it; beneath, the
// character and the glyph's width*height.
QImage DrawGlyphSheet(const GlyphModel& model);

} // namespace glyfora
