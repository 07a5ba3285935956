#include "engine_glyphs.h"

#include "raster/ink_scans.h"

#include "text/joining_type.h"
#include "text/persian_letters.h"
#include "text/windows1256.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace glyfora {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kLam = 0x0644;
constexpr char32_t kAlef = 0x0627;
constexpr char32_t kAlefs[] = {0x0627, 0x0622, 0x0623, 0x0625}; // alef, with madda, hamza above, below

// The punctuation and signs of Persian text, besides the digits.
constexpr char32_t kPunctuation[] = {0x060C, 0x061B, 0x061F, 0x00AB, 0x00BB, '.',    ':',    '!',
                                     '(',    ')',    '-',    '/',    '%',    0x066A, 0x066B, 0x2026};

QString ToQString(const std::u32string& text) {
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// Whether a character is written right to left: Arabic and Hebrew letters, not digits.
bool IsRightToLeft(char32_t c) {
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL;
}

// Whether a character has a direction of its own: a letter of either direction.
bool IsStrong(char32_t c) {
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
}

// Text laid out in one line, as the engine lays out a paragraph in that direction.
class LaidOut {
  public:
    LaidOut(const QString& text, const QFont& font, Qt::LayoutDirection direction) : layout_(text, font) {
        QTextOption option;
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        line_ = layout_.createLine();
        if (line_.isValid())
            line_.setLineWidth(1.0e6);
        layout_.endLayout();
    }

    bool valid() const { return line_.isValid(); }
    qreal ascent() const { return line_.ascent(); }
    // The x of the caret before the character at position i.
    qreal caret(int i) const { return line_.cursorToX(i); }
    // How far the line's width goes past its advance: the ink of its last glyph beyond that
    // glyph's advance, as the engine counts it.
    qreal reach() const { return line_.naturalTextWidth() - line_.horizontalAdvance(); }
    QTextLayout& layout() { return layout_; }

  private:
    QTextLayout layout_;
    QTextLine line_;
};

// The ink of a drawing, cropped, with the top left of the crop in the drawing.
struct Ink {
    GlyphBitmap bitmap;
    int x = 0;
    int y = 0;
};

Ink CropInk(const QImage& image) {
    Ink ink;
    const std::optional<InkBox> box = InkBoxOf(image);
    if (!box)
        return ink;
    ink.x = box->left;
    ink.y = box->top;
    ink.bitmap.width = box->right - box->left + 1;
    ink.bitmap.height = box->bottom - box->top + 1;
    ink.bitmap.pixels.resize(std::size_t(ink.bitmap.width * ink.bitmap.height));
    for (int y = box->top; y <= box->bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = box->left; x <= box->right; ++x)
            ink.bitmap.pixels[std::size_t((y - box->top) * ink.bitmap.width + x - box->left)] =
                Raster::IsInkArgb(row[x]) ? 1 : 0;
    }
    return ink;
}

// How much the drawing covers each pixel, black on white, cropped to the pixels it touches, with
// the top left of the crop from the pen at (pen_x, baseline).
GlyphCoverage CropCoverage(const QImage& image, int penX, int baseline) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) == 255)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    GlyphCoverage c;
    if (right < left)
        return c;
    c.width = right - left + 1;
    c.height = bottom - top + 1;
    c.left = left - penX;
    c.top = top - baseline;
    c.alpha.resize(std::size_t(c.width * c.height));
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x <= right; ++x)
            c.alpha[std::size_t((y - top) * c.width + x - left)] = std::uint8_t(255 - qGray(row[x]));
    }
    return c;
}

// The face's least right bearing at that pixel size, as a positive number of pixels, as the
// engine takes it from the horizontal header when it wraps text; without a usable header, none
// (every glyph's ink then counted).
qreal LeastRightBearing(const QRawFont& raw, int pixelSize) {
    const QByteArray hhea = raw.fontTable("hhea");
    const qreal unitsPerEm = raw.unitsPerEm();
    if (hhea.size() < 16 || unitsPerEm <= 0)
        return 1.0e6;
    const auto field = [&hhea](int at) {
        return qint16(quint16(quint8(hhea[at]) << 8 | quint8(hhea[at + 1])));
    };
    const int minRight = field(14); // in the face's units, believed where it is within 4 em
    if (std::abs(minRight) >= 4 * unitsPerEm)
        return 1.0e6;
    return std::max<qreal>(0, -minRight * pixelSize / unitsPerEm);
}

// A glyph and where the engine's drawing of it starts: its first glyph index and that glyph's
// position from the pen, so that the same glyph can be found again on a longer line.
struct Measured {
    Glyph glyph;
    quint32 firstIndex = 0;
    qreal firstOffset = 0; // the first glyph's x from the glyph's origin
    bool rightToLeft = false;
    int face = 0; // 0 the first face, 1 the second
};

class Measurer {
  public:
    // With phases, each glyph's antialiased coverage is drawn too, in that face antialiased.
    Measurer(const QFont& font, const QFont& antialiased, int phases)
        : font_(font), raw_(QRawFont::fromFont(font)), antialiasedRaw_(QRawFont::fromFont(antialiased)),
          phases_(phases) {
        pad_ = font.pixelSize() * 2 + 8;
        leastRightBearing_ = LeastRightBearing(raw_, font.pixelSize());
        for (char32_t ignorable : {kZeroWidthJoiner, kZeroWidthNonJoiner, char32_t(0x200F)}) {
            const QList<quint32> indexes =
                raw_.glyphIndexesForString(ToQString(std::u32string(1, ignorable)));
            for (quint32 index : indexes)
                ignorable_.push_back(index);
        }
    }

    const QRawFont& raw() const { return raw_; }
    qreal leastRightBearing() const { return leastRightBearing_; }

    // The glyph drawn for `text` (one character or a ligature's two) in the given form: the text
    // between joiners on the sides where that form joins, laid out right to left.
    Measured measure(const std::u32string& text, int form, Qt::LayoutDirection direction) {
        std::u32string context;
        const bool joinedBefore = form == 2 || form == 3;
        const bool joinedAfter = form == 1 || form == 2;
        if (joinedBefore)
            context += kZeroWidthJoiner;
        const int from = int(context.size());
        context += text;
        if (joinedAfter)
            context += kZeroWidthJoiner;
        return measureCluster(ToQString(context), from, int(text.size()), direction, form, text);
    }

    // A mark as it stands over final alef: its ink and offsets from the pen where the alef left it.
    Measured measureMark(char32_t mark) {
        Measured m = measureAfterAlef(std::u32string{kZeroWidthJoiner, kAlef}, mark);
        m.glyph.advance64 = 0;
        m.glyph.reach = 0; // a mark ending a line counts as its base does
        return m;
    }

    // A digit or a sign as it stands in Persian text, after a letter: the engine takes the script
    // of the text around it, and a face may draw other glyphs for Arabic script. A bracket or a
    // guillemet comes out mirrored, as a right-to-left line shows it.
    Measured measureInPersianText(char32_t c) { return measureAfterAlef(std::u32string{kAlef}, c); }

    // Where the engine puts a mark over a base glyph: the mark's origin this far right of the
    // base's, in 1/64 pixel, less the whole pixels its glyph's left holds of its place over alef;
    // and its rows below where its glyph's top puts it. None where that is its place over alef.
    std::optional<std::pair<int, int>> markOver(const Measured& base, const Measured& mark) {
        std::u32string context;
        if (base.glyph.form == 2 || base.glyph.form == 3)
            context += kZeroWidthJoiner;
        context += base.glyph.text + mark.glyph.text;
        if (base.glyph.form == 1 || base.glyph.form == 2)
            context += kZeroWidthJoiner;
        LaidOut line(ToQString(context), font_, Qt::RightToLeft);
        if (!line.valid() || mark.glyph.bitmap.empty())
            return std::nullopt;
        // The base and the mark known by their glyphs (a mark beside a joiner may be counted
        // with the joiner's character).
        std::optional<QPointF> origin;
        std::optional<qreal> markX;
        std::vector<QGlyphRun> runs;
        for (QGlyphRun run : line.layout().glyphRuns()) {
            QList<quint32> indexes;
            QList<QPointF> positions;
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k) {
                const quint32 index = run.glyphIndexes()[k];
                if (!origin && index == base.firstIndex)
                    origin = run.positions()[k] - QPointF(base.firstOffset, 0);
                else if (index == mark.firstIndex && !markX) {
                    indexes << index;
                    positions << run.positions()[k];
                    markX = run.positions()[k].x();
                }
            }
            if (indexes.isEmpty())
                continue;
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            runs.push_back(run);
        }
        if (!origin)
            return std::nullopt;
        if (runs.empty())
            return std::nullopt;
        // The base's pen on a whole pixel of the picture, as the engine draws a glyph at the
        // whole column left of its origin and the row nearest its baseline.
        QImage image = blank();
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            const QPointF offset(pad_ - std::floor(origin->x()), baselineY() - std::round(origin->y()));
            for (const QGlyphRun& run : runs)
                painter.drawGlyphRun(offset, run);
        }
        const Ink ink = CropInk(image);
        if (ink.bitmap.empty())
            return std::nullopt;
        const int dx64 = int(std::lround((*markX - origin->x()) * 64));
        const int alef64 = int(std::lround(mark.firstOffset * 64));
        const int dy = ink.y - baselineY() - mark.glyph.top;
        if (dx64 == alef64 && dy == 0)
            return std::nullopt; // as over alef
        return std::pair{dx64 - 64 * int(std::floor(mark.firstOffset)), dy};
    }

  private:
    // The glyphs of the character c alone, laid out right to left after the text before (which
    // ends in alef), with their offsets from the pen where the alef left it.
    Measured measureAfterAlef(const std::u32string& before, char32_t c) {
        std::u32string context = before;
        const int at = int(context.size());
        context += c;
        LaidOut line(ToQString(context), font_, Qt::RightToLeft);
        Measured m;
        m.glyph.text = std::u32string(1, c);
        m.glyph.form = 4;
        m.rightToLeft = IsRightToLeft(c) || JoiningTypeOf(c) == JoiningType::Transparent;
        if (!line.valid())
            return m;
        // Carets are ambiguous where the direction changes (a digit after a letter): the pen
        // positions are the glyphs' own, and the advance is that of the glyphs.
        QList<quint32> base;
        std::optional<qreal> alefOrigin;
        for (const QGlyphRun& run : line.layout().glyphRuns(at - 1, 1))
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k) {
                base << run.glyphIndexes()[k];
                if (!alefOrigin && !ignorable_.contains(run.glyphIndexes()[k]))
                    alefOrigin = run.positions()[k].x();
            }
        std::vector<QGlyphRun> runs;
        std::optional<qreal> ownOrigin;
        qreal advance = 0;
        for (QGlyphRun run : line.layout().glyphRuns(at, 1)) {
            QList<quint32> indexes;
            QList<QPointF> positions;
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k) {
                const quint32 index = run.glyphIndexes()[k];
                if (base.contains(index) || ignorable_.contains(index))
                    continue;
                if (!ownOrigin) {
                    ownOrigin = run.positions()[k].x();
                    m.firstIndex = index;
                }
                indexes << index;
                positions << run.positions()[k];
            }
            if (indexes.isEmpty())
                continue;
            for (const QPointF& a : run.rawFont().advancesForGlyphIndexes(indexes))
                advance += a.x();
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            runs.push_back(run);
        }
        if (!ownOrigin)
            return m;
        // A mark stands where the alef left the pen; anything else at its own pen.
        const bool mark = JoiningTypeOf(c) == JoiningType::Transparent;
        const qreal origin = mark && alefOrigin ? *alefOrigin : *ownOrigin;
        m.firstOffset = *ownOrigin - origin;
        m.glyph.advance64 = mark ? 0 : int(std::lround(advance * 64));
        m.glyph.reach = reachOf(line);
        QImage image = blank();
        QPainter painter(&image);
        painter.setPen(Qt::black);
        for (const QGlyphRun& run : runs)
            painter.drawGlyphRun(QPointF(pad_ - origin, baselineY() - line.ascent()), run);
        painter.end();
        place(m, CropInk(image));
        cover(m, runs, QPointF(pad_ - origin, baselineY() - line.ascent()));
        return m;
    }

    QImage blank() const {
        QImage image(pad_ * 4, pad_ * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    int baselineY() const { return pad_; }

    // The same glyph runs drawn antialiased, once for each phase: the pen at `at` moved right by
    // the phase's part of a pixel, as the engine places a glyph between two pixels.
    void cover(Measured& m, const std::vector<QGlyphRun>& runs, QPointF at) const {
        for (int p = 0; p < phases_; ++p) {
            QImage image = blank();
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            for (QGlyphRun run : runs) {
                run.setRawFont(antialiasedRaw_);
                painter.drawGlyphRun(at + QPointF(qreal(p) / phases_, 0), run);
            }
            painter.end();
            m.glyph.coverage.push_back(CropCoverage(image, pad_, baselineY()));
        }
    }

    void place(Measured& m, const Ink& ink) {
        m.glyph.bitmap = ink.bitmap;
        if (!ink.bitmap.empty()) {
            m.glyph.left = ink.x - pad_;
            m.glyph.top = ink.y - baselineY();
        }
    }

    Measured measureCluster(const QString& context, int from, int count, Qt::LayoutDirection direction,
                            int form, const std::u32string& text) {
        LaidOut line(context, font_, direction);
        Measured m;
        m.glyph.text = text;
        m.glyph.form = form;
        m.rightToLeft = IsRightToLeft(text.front());
        if (!line.valid())
            return m;
        const qreal a = line.caret(from), b = line.caret(from + count);
        const qreal left = std::min(a, b);
        m.glyph.advance64 = int(std::lround(std::abs(a - b) * 64));
        m.glyph.reach = reachOf(line); // 0 where a joiner ends the line (an initial or medial form)

        // The joiners draw nothing, so the whole drawing is the glyph's ink, placed by the engine.
        QImage image = blank();
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            line.layout().draw(&painter, QPointF(pad_ - left, baselineY() - line.ascent()));
        }
        place(m, CropInk(image));
        const QList<QGlyphRun> all = line.layout().glyphRuns();
        cover(m, std::vector<QGlyphRun>(all.begin(), all.end()),
              QPointF(pad_ - left, baselineY() - line.ascent()));

        for (const QGlyphRun& run : line.layout().glyphRuns(from, count)) {
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k) {
                if (ignorable_.contains(run.glyphIndexes()[k]))
                    continue;
                m.firstIndex = run.glyphIndexes()[k];
                m.firstOffset = run.positions()[k].x() - left;
                return m;
            }
        }
        return m;
    }

    // The glyph's reach where it ends the line (whole pixels, as the engine's glyph metrics are).
    static int reachOf(const LaidOut& line) { return int(std::lround(std::clamp(line.reach(), 0.0, 255.0))); }

    QFont font_;
    QRawFont raw_;
    QRawFont antialiasedRaw_;
    qreal leastRightBearing_ = 0;
    int phases_ = 0;
    QList<quint32> ignorable_;
    int pad_ = 40;
};

std::vector<int> FormsOf(char32_t c) {
    switch (JoiningTypeOf(c)) {
    case JoiningType::DualJoining:
        return {1, 2, 3, 4};
    case JoiningType::RightJoining:
        return {3, 4};
    case JoiningType::LeftJoining:
        return {1, 4};
    default:
        return {4};
    }
}

// Whether a glyph ends where the next letter cannot join it, and whether one begins where the
// letter before cannot: only such glyphs stand side by side as separate shapes, which the font
// may kern.
bool EndsUnjoined(const Glyph& g) {
    return g.form == 3 || g.form == 4;
}
bool BeginsUnjoined(const Glyph& g) {
    return g.form == 1 || g.form == 4;
}

// The pen distance the engine puts between two glyphs laid out side by side, less their
// advances: the pair adjustment, in 1/64 pixel.
std::optional<int> PairAdjustment(const QFont& font, const Measured& first, const Measured& second,
                                  Qt::LayoutDirection direction) {
    std::u32string text;
    if (first.glyph.form == 3)
        text += kZeroWidthJoiner;
    text += first.glyph.text;
    const int secondFrom = int(text.size());
    text += second.glyph.text;
    if (second.glyph.form == 1)
        text += kZeroWidthJoiner;
    LaidOut line(ToQString(text), font, direction);
    if (!line.valid())
        return std::nullopt;
    auto originOf = [&line](const Measured& m, int from, int count) -> std::optional<qreal> {
        for (const QGlyphRun& run : line.layout().glyphRuns(from, count))
            for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k)
                if (run.glyphIndexes()[k] == m.firstIndex)
                    return run.positions()[k].x() - m.firstOffset;
        return std::nullopt;
    };
    const int firstFrom = first.glyph.form == 3 ? 1 : 0;
    const std::optional<qreal> firstX = originOf(first, firstFrom, int(first.glyph.text.size()));
    const std::optional<qreal> secondX = originOf(second, secondFrom, int(second.glyph.text.size()));
    if (!firstX || !secondX)
        return std::nullopt;
    const qreal gap = direction == Qt::RightToLeft ? *firstX - *secondX - second.glyph.advance64 / 64.0
                                                   : *secondX - *firstX - first.glyph.advance64 / 64.0;
    return int(std::lround(gap * 64));
}

} // namespace

bool DrawnBySecondFace(char32_t c) {
    return (c > ' ' && c < 0x7F) || QChar::script(c) == QChar::Script_Latin;
}

QList<QTextLayout::FormatRange> SecondFaceRanges(const QString& text, const QFont& secondFont) {
    QList<QTextLayout::FormatRange> ranges;
    QTextCharFormat format;
    format.setFont(secondFont);
    const std::u32string characters = text.toStdU32String();
    int at = 0; // in UTF-16 units
    for (std::size_t i = 0; i < characters.size();) {
        const bool second = DrawnBySecondFace(characters[i]);
        const int from = at;
        for (; i < characters.size() && DrawnBySecondFace(characters[i]) == second; ++i)
            at += characters[i] > 0xFFFF ? 2 : 1;
        if (second)
            ranges.push_back({from, at - from, format});
    }
    return ranges;
}

std::u32string DefaultFirmwareCharacters(Script script, char32_t yehFor0xED) {
    if (script == Script::Persian)
        return DefaultFirmwareCharacters(yehFor0xED);
    std::u32string characters;
    auto add = [&characters](char32_t c) {
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    };
    const bool arabic = script == Script::Arabic;
    for (char32_t c : arabic ? ArabicLetters : UrduLetters)
        add(c == 0x064A || c == 0x06CC ? yehFor0xED : c);
    if (arabic) {
        add(0x0623); // alef with hamza above and below, for their ligatures with lam
        add(0x0625);
    }
    const char32_t zero = arabic ? 0x0660 : 0x06F0;
    for (char32_t d = 0; d < 10; ++d)
        add(zero + d);
    for (char32_t d = '0'; d <= '9'; ++d)
        add(d);
    add(' ');
    add(0x00A0); // the no-break space
    if (!arabic)
        add(kZeroWidthNonJoiner);
    for (char32_t c : Harakat)
        add(c);
    if (!arabic)
        add(0x0670); // the superscript alef
    for (char32_t p : kPunctuation)
        add(p);
    add(arabic ? 0x066C : 0x06D4); // the Arabic thousands separator, the Urdu full stop
    return characters;
}

std::u32string DefaultFirmwareCharacters(char32_t yehFor0xED) {
    std::u32string characters;
    auto add = [&characters](char32_t c) {
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    };
    for (char letter : PersianLetters) {
        const char16_t c = Windows1256ToUtf16(letter)[0];
        add(c == 0x064A ? yehFor0xED : char32_t(c));
    }
    add(0x06CC);
    add(0x06A9);
    // The alefs with hamza, for their ligatures with lam (and to stand alone).
    add(0x0623);
    add(0x0625);
    for (char32_t d = 0x06F0; d <= 0x06F9; ++d)
        add(d);
    for (char32_t d = '0'; d <= '9'; ++d)
        add(d);
    add(' ');
    add(0x00A0); // the no-break space, which holds two words on one line
    add(kZeroWidthNonJoiner);
    add(0x200D); // the zero-width joiner, which joins the letters on either side
    add(0x064B);
    for (char32_t p : kPunctuation)
        add(p);
    return characters;
}

QFont EngineAntialiasedFont(const std::string& family, int pixelSize, bool bold) {
    QFont font = EngineFont(family, pixelSize, bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

QFont EngineFont(const std::string& family, int pixelSize, bool bold) {
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(true);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

namespace {

// The glyphs of one character of a request, each of its forms; a mark measured over a letter,
// a neutral as it stands in Persian text.
void MeasureCharacter(Measurer& measurer, char32_t c, const std::u32string& characters,
                      std::vector<Measured>& measured) {
    const bool ignorable = c == kZeroWidthNonJoiner || c == kZeroWidthJoiner;
    if (JoiningTypeOf(c) == JoiningType::Transparent) {
        measured.push_back(measurer.measureMark(c));
    } else if (!ignorable && c != ' ' && !IsStrong(c)) {
        measured.push_back(measurer.measureInPersianText(c));
        // Drawn mirrored: the routines draw a bracket's mirror in a right-to-left run, so the
        // glyph shown for c there is kept as its mirror's.
        const char32_t mirror = QChar::mirroredChar(c);
        if (mirror != c && characters.find(mirror) != std::u32string::npos)
            measured.back().glyph.text = std::u32string(1, mirror);
    } else {
        const Qt::LayoutDirection direction =
            IsRightToLeft(c) || ignorable ? Qt::RightToLeft : Qt::LeftToRight;
        for (int form : FormsOf(c))
            measured.push_back(measurer.measure(std::u32string(1, c), form, direction));
    }
}

// Each mark over each base glyph of the first face, where the engine's mark positioning puts it
// elsewhere than over alef; the line box grown to hold it there.
void MeasureMarkPlacements(Measurer& measurer, const std::u32string& marksOverAlef,
                           const std::vector<Measured>& measured, GlyphModel& model) {
    for (std::size_t m = 0; m < measured.size(); ++m) {
        const Measured& mark = measured[m];
        if (mark.face != 0 || mark.glyph.advance64 != 0 || mark.glyph.text.size() != 1 ||
            JoiningTypeOf(mark.glyph.text[0]) != JoiningType::Transparent ||
            marksOverAlef.find(mark.glyph.text[0]) != std::u32string::npos)
            continue;
        for (std::size_t b = 0; b < measured.size(); ++b) {
            const Measured& base = measured[b];
            if (base.face != 0 || base.glyph.bitmap.empty() || base.glyph.advance64 == 0 || !base.rightToLeft)
                continue;
            const std::optional<std::pair<int, int>> shift = measurer.markOver(base, mark);
            if (!shift)
                continue;
            model.markPlacements.push_back({b, m, shift->first, shift->second});
            const int top = mark.glyph.top + shift->second;
            model.ascent = std::max(model.ascent, -top);
            model.descent = std::max(model.descent, top + mark.glyph.bitmap.height);
        }
    }
}

// Pairs the font may kern: separate shapes of Arabic script side by side, and neighbours in
// a left-to-right run. Glyphs without ink and marks take no part.
void MeasureKerning(const QFont (&fonts)[2], const std::vector<Measured>& measured, GlyphModel& model) {
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const Measured& first = measured[i];
        if (first.glyph.bitmap.empty() || first.glyph.advance64 == 0 || !EndsUnjoined(first.glyph))
            continue;
        for (std::size_t j = 0; j < measured.size(); ++j) {
            const Measured& second = measured[j];
            // The engine kerns within a run of one face only.
            if (second.glyph.bitmap.empty() || second.glyph.advance64 == 0 || !BeginsUnjoined(second.glyph) ||
                first.rightToLeft != second.rightToLeft || first.face != second.face)
                continue;
            // A dual-joining letter before another letter would join it: no such pair stands apart.
            const char32_t last = first.glyph.text.back();
            if (first.rightToLeft && JoinsAfter(JoiningTypeOf(last)) &&
                JoiningTypeOf(second.glyph.text.front()) != JoiningType::NonJoining)
                continue;
            const std::optional<int> adjust = PairAdjustment(
                fonts[first.face], first, second, first.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            if (adjust && *adjust != 0)
                model.kerning.push_back({i, j, *adjust});
        }
    }
}

} // namespace

EngineGlyphs MeasureEngineGlyphs(const EngineGlyphRequest& request) {
    const bool twoFaces = !request.secondFamily.empty();
    const QFont fonts[2] = {
        EngineFont(request.family, request.pixelSize, request.bold),
        EngineFont(twoFaces ? request.secondFamily : request.family, request.pixelSize, request.bold)};
    const QFont antialiased[2] = {EngineAntialiasedFont(request.family, request.pixelSize, request.bold),
                                  EngineAntialiasedFont(twoFaces ? request.secondFamily : request.family,
                                                        request.pixelSize, request.bold)};
    Measurer measurers[2] = {Measurer(fonts[0], antialiased[0], request.coveragePhases),
                             Measurer(fonts[1], antialiased[1], request.coveragePhases)};
    EngineGlyphs result;
    GlyphModel& model = result.model;
    model.family = request.family;
    model.secondFamily = request.secondFamily;
    model.pixelSize = request.pixelSize;
    model.bold = request.bold;
    model.coveragePhases = request.coveragePhases;
    // the engine counts a glyph's reach up to its own face's least right bearing
    model.reachMax64 = int(std::clamp<qreal>(std::round(measurers[0].leastRightBearing() * 64), 0, 0xFFFF));
    const qreal secondReachMax = measurers[1].leastRightBearing();

    std::vector<Measured> measured;
    for (char32_t c : request.characters) {
        const int face = twoFaces && DrawnBySecondFace(c) ? 1 : 0;
        const std::size_t from = measured.size();
        const bool ignorable = c == kZeroWidthNonJoiner || c == kZeroWidthJoiner;
        if (!ignorable && c != ' ' && !measurers[face].raw().supportsCharacter(c)) {
            result.missing += c;
            continue;
        }
        MeasureCharacter(measurers[face], c, request.characters, measured);
        for (std::size_t i = from; i < measured.size(); ++i)
            measured[i].face = face;
    }
    if (request.characters.find(kLam) != std::u32string::npos) {
        for (char32_t alef : kAlefs) {
            if (request.characters.find(alef) == std::u32string::npos)
                continue;
            if (!measurers[0].raw().supportsCharacter(alef))
                continue;
            for (int form : {3, 4})
                measured.push_back(measurers[0].measure(std::u32string{kLam, alef}, form, Qt::RightToLeft));
        }
    }

    for (Measured& m : measured) {
        if (m.face == 1 && secondReachMax < measurers[0].leastRightBearing())
            m.glyph.reach = std::min(m.glyph.reach, int(std::lround(secondReachMax)));
        model.glyphs.push_back(m.glyph);
        for (const GlyphCoverage& c : m.glyph.coverage)
            if (!c.empty()) { // the line box holds the antialiased ink too
                model.ascent = std::max(model.ascent, -c.top);
                model.descent = std::max(model.descent, c.top + c.height);
            }
        if (m.glyph.bitmap.empty())
            continue;
        model.ascent = std::max(model.ascent, -m.glyph.top);
        model.descent = std::max(model.descent, m.glyph.top + m.glyph.bitmap.height);
    }
    MeasureMarkPlacements(measurers[0], request.marksOverAlef, measured, model);
    MeasureKerning(fonts, measured, model);
    return result;
}

void LayOutLine(QTextLayout& layout, const QFont* secondFont) {
    if (secondFont)
        layout.setFormats(SecondFaceRanges(layout.text(), *secondFont));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1.0e5);
        line.setLineWidth(line.naturalTextWidth());
    }
    layout.endLayout();
}

std::u32string LayOutStrings(const EngineGlyphRequest& request, const std::vector<std::u32string>& strings,
                             GlyphModel& model) {
    const bool twoFaces = !request.secondFamily.empty();
    const QFont font = EngineFont(request.family, request.pixelSize, request.bold);
    const QFont second =
        EngineFont(twoFaces ? request.secondFamily : request.family, request.pixelSize, request.bold);
    const QRawFont raws[2] = {QRawFont::fromFont(font), QRawFont::fromFont(second)};
    std::u32string missing;
    // A glyph is known by its face and index: drawn alone at a whole pixel, as the engine draws
    // every glyph at the whole column left of its origin and the row nearest its baseline.
    std::map<std::pair<int, quint32>, std::size_t> known;
    const int pad = request.pixelSize * 3 + 8;
    auto glyphOf = [&](const QGlyphRun& run, quint32 index) -> std::size_t {
        const int face = twoFaces && run.rawFont() == raws[1] ? 1 : 0;
        const auto found = known.find({face, index});
        if (found != known.end())
            return found->second;
        QImage image(pad * 3, pad * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            QGlyphRun one;
            one.setRawFont(run.rawFont());
            one.setGlyphIndexes({index});
            one.setPositions({QPointF(0, 0)});
            painter.drawGlyphRun(QPointF(pad, pad), one);
        }
        const Ink ink = CropInk(image);
        Glyph g;
        g.bitmap = ink.bitmap;
        if (!ink.bitmap.empty()) {
            g.left = ink.x - pad;
            g.top = ink.y - pad;
        }
        model.stringGlyphs.push_back(std::move(g));
        known[{face, index}] = model.stringGlyphs.size() - 1;
        return model.stringGlyphs.size() - 1;
    };
    for (const std::u32string& text : strings) {
        for (char32_t c : text) {
            const int face = twoFaces && DrawnBySecondFace(c) ? 1 : 0;
            const bool drawsNothing = c == ' ' || c == kZeroWidthJoiner || c == kZeroWidthNonJoiner ||
                                      QChar::category(c) == QChar::Other_Format;
            if (!drawsNothing && !raws[face].supportsCharacter(c) && missing.find(c) == std::u32string::npos)
                missing += c;
        }
        QTextLayout layout(ToQString(text), font);
        LayOutLine(layout, twoFaces ? &second : nullptr);
        ShapedString shaped;
        shaped.text = text;
        if (layout.lineCount() == 0) {
            model.strings.push_back(std::move(shaped));
            continue;
        }
        const QTextLine line = layout.lineAt(0);
        const qreal width = line.naturalTextWidth();
        const long baseline = std::lround(line.ascent());
        shaped.width64 = int(std::lround(width * 64));
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                PlacedGlyph placed;
                placed.glyph = glyphOf(run, indexes[k]);
                placed.right64 = int(std::lround((line.x() + width - positions[k].x()) * 64));
                placed.dy = int(std::lround(positions[k].y()) - baseline);
                const Glyph& g = model.stringGlyphs[placed.glyph];
                if (g.bitmap.empty())
                    continue; // a blank or a joiner: nothing to draw
                model.ascent = std::max(model.ascent, -(placed.dy + g.top));
                model.descent = std::max(model.descent, placed.dy + g.top + g.bitmap.height);
                shaped.glyphs.push_back(placed);
            }
        }
        model.strings.push_back(std::move(shaped));
    }
    return missing;
}

} // namespace glyfora
