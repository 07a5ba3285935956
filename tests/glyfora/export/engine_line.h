#pragma once

// The engine's layout of one right-to-left line exactly as wide as its text, aligned right (or
// left) and absolutely, as a Persian label lays its text out; the caller draws it where the
// line's edge is to stand.

#include <QList>
#include <QTextLayout>

#include <memory>

namespace glyfora {

struct EngineLayout {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;  // the line's, its natural width
    qreal ascent = 0; // from the top of the line to its baseline
};

inline EngineLayout LayOutEngineLine(const QString& text, const QFont& font, bool alignLeft = false,
                                     const QList<QTextLayout::FormatRange>& formats = {}) {
    EngineLayout e{std::make_unique<QTextLayout>(text, font)};
    if (!formats.isEmpty())
        e.layout->setFormats(formats);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment((alignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
    e.layout->setTextOption(option);
    e.layout->beginLayout();
    QTextLine line = e.layout->createLine();
    line.setLineWidth(1000);
    e.width = line.naturalTextWidth();
    line.setLineWidth(e.width);
    e.ascent = line.ascent();
    e.layout->endLayout();
    return e;
}

} // namespace glyfora
