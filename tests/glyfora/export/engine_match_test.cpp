// Lines drawn by the firmware font's own routines, compiled from the header by the system's C
// compiler, against the same lines as the shaping engine draws them in a right-to-left paragraph
// at the same pixel size, without antialiasing.

#include "c_program.h"
#include "engine_line.h"

#include "firmware_options.h"

#include "export/firmware_font.h"
#include "export/firmware_header.h"

#include "extract/engine_glyphs.h"
#include "text/joining_type.h"
#include "text/persian_letters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>

namespace glyfora {
namespace {

// Sentences with joined and unjoined letters, ZWNJ, lam-alef, the tanwin, Persian and ASCII
// digits, punctuation and a Latin word.
const char* const kSentences[] = {
    "سلام دنیا",
    "کتاب‌های فارسی را می‌خوانم.",
    "لطفاً ساعت 10:30 بیایید!",
    "قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟",
    "«لاله» و «بلال» در باغ (۱۴۰۳)",
    "نسخهٔ Qt 6 آماده است",
    "پژوهشگران ایرانی، خوش آمدید",
    "ژاله گفت: چرا نه؟ ۲۰ یا 30 - ۵/۶",
    "تنظیمات",
    "ذخیره شد",
    "باتری: ۸۵٪",
    "دمای اتاق ۲۳ درجه",
    "اتصال به شبکه برقرار نشد",
    "آیا مطمئن هستید؟",
    "لطفاً صبر کنید...",
    "فایل PDF آماده است",
    "ساعت ۰۸:۴۵ صبح",
    "منوی اصلی",
    "خروج",
    "رمز عبور را وارد کنید",
    "هشدار: دما بالاست!",
    "سرعت فن ۱۲۰۰ دور",
    "به‌روزرسانی نرم‌افزار",
    "USB وصل شد",
};
const char32_t kExtraLetters[] = U"QtPDFUSBٔ٬";

// Arabic with the harakat over many letters, tanwin, shadda with a vowel, hamza on its seats,
// teh marbuta, alef maksura and the Arabic-Indic digits.
const char* const kArabicSentences[] = {
    "الْعَرَبِيَّةُ لُغَةٌ جَمِيلَةٌ",      "قَرَأْتُ كِتَابًا جَدِيدًا!", "سُؤَالٌ: أَيْنَ الْمَكْتَبَةُ؟",
    "شُكْرًا جَزِيلًا، إِلَى اللِّقَاءِ", "السَّاعَةُ ١٠:٣٠ مَسَاءً", "الرقم ٤٥٦٧ «جديد» في مصر",
};

// Urdu with its own letters, the full stop, digits and a few harakat.
const char* const kUrduSentences[] = {
    "یہ اردو زبان ہے۔",          "پاکستان کا دارالحکومت اسلام آباد ہے۔",
    "ٹرین ساڑھے ۱۰ بجے آئے گی۔", "گھر میں ڈاکٹر آیا، بہت اچھا!",
    "عِلْم اور مُحَبَّت ضروری ہیں",    "کیا آپ نے کھانا کھایا؟ ہاں، ۲۰ منٹ پہلے",
};

// A one-bit picture of a line.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[std::size_t(y * width + x)] != 0;
    }
    // The ink's box: left, top, right, bottom; right < left for none.
    std::array<int, 4> box() const {
        std::array<int, 4> b{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y))
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }
};

// Where the engine's lines stand in their pictures: the top of the line box, and the whole
// pixel its edge is on (the right edge of a right-aligned line, the left of a left-aligned one).
constexpr int kEngineTop = 20;
constexpr int kEngineRight = 1100;
constexpr int kEngineLeft = 20;

Picture ToPicture(const QImage& image) {
    Picture p{image.width(), image.height(),
              std::vector<std::uint8_t>(std::size_t(image.width() * image.height()))};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            p.ink[std::size_t(y * p.width + x)] = (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    return p;
}

// The engine's right-to-left line, as wide as the text: right-aligned with its right edge at
// kEngineRight, or left-aligned with its left edge at kEngineLeft.
// With a second face, the characters that face draws are set in it.
Picture EngineLine(const QString& text, const QFont& font, bool alignLeft = false,
                   const QFont* secondFont = nullptr) {
    QImage image(1200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    const EngineLayout line = LayOutEngineLine(text, font, alignLeft,
                                               secondFont ? SecondFaceRanges(text, *secondFont)
                                                          : QList<QTextLayout::FormatRange>());
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        line.layout->draw(&painter, QPointF(alignLeft ? kEngineLeft : kEngineRight - line.width, kEngineTop));
    }
    return ToPicture(image);
}
// The pictures the drawing program printed, one for each line of its input.
std::vector<Picture> ReadPictures(const QByteArray& text) {
    std::vector<Picture> pictures;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size();) {
        const QList<QByteArray> size = lines[i++].split(' ');
        if (size.size() != 2)
            break;
        Picture p{size[0].toInt(), size[1].toInt(), {}};
        for (int y = 0; y < p.height && i < lines.size(); ++y, ++i)
            for (int x = 0; x < p.width; ++x)
                p.ink.push_back(x < lines[i].size() && lines[i][x] == '#');
        pictures.push_back(std::move(p));
    }
    return pictures;
}

// The best shift of b onto a, with the overlap it gives.
struct Match {
    double overlap = 0;
    int dx = 0;
    int dy = 0;
};

// The columns the drawing program leaves on each side of a line's box (MARGIN in draw_lines.c).
constexpr int kMargin = 24;

// Intersection over union of the engine's line a and the font's line b with their edges on each
// other: b's column x + ox is a's column x; only the rows are shifted, by up to four pixels, for
// the best match (the two line boxes may have their tops a pixel apart).
Match AnchoredOverlap(const Picture& a, const Picture& b, int ox) {
    const auto ba = a.box(), bb = b.box();
    if (ba[2] < ba[0] || bb[2] < bb[0])
        return {ba[2] < ba[0] && bb[2] < bb[0] ? 1.0 : 0.0, ox, 0};
    Match best{0, ox, 0};
    for (int dy = -4; dy <= 4; ++dy) {
        const int oy = bb[1] - ba[1] + dy;
        long both = 0, either = 0;
        for (int y = std::min(ba[1], bb[1] - oy) - 1; y <= std::max(ba[3], bb[3] - oy) + 1; ++y)
            for (int x = std::min(ba[0], bb[0] - ox) - 1; x <= std::max(ba[2], bb[2] - ox) + 1; ++x) {
                const bool inA = a.at(x, y), inB = b.at(x + ox, y + oy);
                both += inA && inB;
                either += inA || inB;
            }
        const double overlap = either ? double(both) / double(either) : 1.0;
        if (overlap > best.overlap)
            best = {overlap, ox, oy};
    }
    return best;
}

// The two lines on each other as text art, to look at where they differ: '#' ink in both, 'E'
// only the engine's, 'F' only the font's.
void PrintSideBySide(const Picture& engine, const Picture& font, const Match& m) {
    const auto b = engine.box();
    for (int y = b[1] - 2; y <= b[3] + 2; ++y) {
        std::string row;
        for (int x = b[0] - 2; x <= b[2] + 2; ++x) {
            const bool e = engine.at(x, y), f = font.at(x + m.dx, y + m.dy);
            row += e && f ? '#' : e ? 'E' : f ? 'F' : '.';
        }
        std::printf("%s\n", row.c_str());
    }
}

enum class Lines { Persian, Arabic, Urdu };

struct FontCase {
    const char* family;
    int pixelSize;
    double meanAtLeast;
    double lineAtLeast = 0.85;
    Lines lines = Lines::Persian;
    const char* latinFamily = nullptr; // the second face of the Latin letters, digits and punctuation
};

const char* LinesName(Lines lines) {
    const char* const names[] = {"Persian", "Arabic", "Urdu"};
    return names[int(lines)];
}

// A case as the test's output and ctest -N show it: its face, lines and size, not its bytes.
void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.family << (c.latinFamily ? std::string(" with ") + c.latinFamily : "") << ", "
         << LinesName(c.lines) << " lines, " << c.pixelSize << " px";
}

std::vector<const char*> SentencesOf(Lines lines) {
    switch (lines) {
    case Lines::Arabic:
        return {std::begin(kArabicSentences), std::end(kArabicSentences)};
    case Lines::Urdu:
        return {std::begin(kUrduSentences), std::end(kUrduSentences)};
    case Lines::Persian:
        break;
    }
    return {std::begin(kSentences), std::end(kSentences)};
}

class EngineMatch : public testing::TestWithParam<FontCase> {};

// The line-drawing program built against the firmware font of these options, in dir; empty
// when the header could not be made or compiled (the failure is reported).
QString DrawingProgram(const ExportOptions& options, const QTemporaryDir& dir,
                       const char* source = DRAW_LINES_SOURCE) {
    const QString cc = CCompiler();
    if (cc.isEmpty()) {
        ADD_FAILURE() << "no C compiler on the PATH";
        return {};
    }
    auto glyphs = FirmwareGlyphs(options);
    if (!std::holds_alternative<GlyphModel>(glyphs)) {
        ADD_FAILURE() << std::get<QStringList>(glyphs).join('\n').toStdString();
        return {};
    }
    auto header = FirmwareFontText(std::get<GlyphModel>(glyphs), options);
    if (!std::holds_alternative<std::string>(header)) {
        ADD_FAILURE() << std::get<QString>(header).toStdString();
        return {};
    }
    QFile file(dir.filePath("font.h"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray::fromStdString(std::get<std::string>(header)));
    file.close();
    const QString program = dir.filePath("draw");
    RunToEnd(cc, {"-std=c99", "-O1", "-Wall", "-Werror", "-I", dir.path(), source, "-o", program});
    return program;
}

// Each line drawn to an x_right against the engine's right-aligned line with its right edge on
// the same pixel, and drawn from an x_left against its left-aligned line: the ink must overlap
// where it stands, not only after the boxes are moved onto each other, so that the lines of a
// right-aligned menu end in the engine's column.
TEST_P(EngineMatch, LinesDrawnByTheHeaderMatchTheEngine) {
    const FontCase& c = GetParam();
    ExportOptions options = FirmwareFontOptions(c.family, c.pixelSize);
    if (c.lines == Lines::Persian)
        options.extraCharacters = kExtraLetters;
    options.script = c.lines == Lines::Arabic ? Script::Arabic
                     : c.lines == Lines::Urdu ? Script::Urdu
                                              : Script::Persian;
    options.arabicYeh = c.lines == Lines::Arabic;
    if (c.latinFamily)
        options.latinFamily = c.latinFamily;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = DrawingProgram(options, dir);
    ASSERT_FALSE(program.isEmpty());

    const std::vector<const char*> sentences = SentencesOf(c.lines);
    QByteArray input;
    for (const char* sentence : sentences)
        input += QByteArray(sentence) + '\n';
    const QFont font = EngineFont(c.family, c.pixelSize, false);
    const QFont latin = EngineFont(c.latinFamily ? c.latinFamily : c.family, c.pixelSize, false);
    const std::string name =
        std::string(c.family) + (c.latinFamily ? std::string(" + ") + c.latinFamily : "");
    for (const bool alignLeft : {false, true}) {
        const char* alignment = alignLeft ? "left" : "right";
        const std::vector<Picture> drawn =
            ReadPictures(RunToEnd(program, {alignLeft ? "left" : "right"}, input));
        ASSERT_EQ(drawn.size(), sentences.size());
        double sum = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Picture engine = EngineLine(QString::fromUtf8(sentences[i]), font, alignLeft,
                                              c.latinFamily ? &latin : nullptr);
            const int width = drawn[i].width - 2 * kMargin;
            const Match match = AnchoredOverlap(
                engine, drawn[i], alignLeft ? kMargin - kEngineLeft : kMargin + width - kEngineRight);
            if (qEnvironmentVariableIsSet("SHOW_LINES"))
                PrintSideBySide(engine, drawn[i], match);
            SCOPED_TRACE(std::string(alignment) + ": " + sentences[i]);
            EXPECT_GE(match.overlap, c.lineAtLeast) << "far off the engine's line";
            RecordProperty(std::string("iou_") + alignment + "_" + std::to_string(i),
                           std::to_string(match.overlap));
            std::printf("%s %d px %s: %.3f %s\n", name.c_str(), c.pixelSize, alignment, match.overlap,
                        sentences[i]);
            sum += match.overlap;
        }
        const double mean = sum / double(drawn.size());
        std::printf("%s %d px %s: mean %.3f\n", name.c_str(), c.pixelSize, alignment, mean);
        EXPECT_GE(mean, c.meanAtLeast) << alignment;
    }
}

// Each mark over every letter of the Arabic set in each of its forms stands where the engine's
// mark positioning puts it over that letter, not where it stands over alef.
TEST(FirmwareFontLines, MarksStandOverEachLetterAsTheEngineStandsThem) {
    for (const int px : {16, 24}) {
        ExportOptions options = FirmwareFontOptions("Noto Naskh Arabic", px);
        options.script = Script::Arabic;
        options.arabicYeh = true;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = DrawingProgram(options, dir);
        ASSERT_FALSE(program.isEmpty());
        std::vector<QString> lines;
        for (char32_t mark : {U'\u064E', U'\u0650', U'\u064F', U'\u064B', U'\u0652'})
            for (char32_t letter : ArabicLetters) {
                if (letter == 0x0640)
                    continue;
                // standing alone, then initial, medial and final beside the tatweel, which joins
                // without changing the letter's shape as a neighbouring letter may
                const std::u32string one{letter, mark}, tatweel(1, U'\u0640');
                const JoiningType joining = JoiningTypeOf(letter);
                std::u32string line = one;
                if (joining == JoiningType::DualJoining)
                    line += U" " + one + tatweel + U" " + tatweel + one + tatweel;
                if (joining == JoiningType::DualJoining || joining == JoiningType::RightJoining)
                    line += U" " + tatweel + one;
                lines.push_back(QString::fromStdU32String(line));
            }
        QByteArray input;
        for (const QString& line : lines)
            input += line.toUtf8() + '\n';
        const std::vector<Picture> drawn = ReadPictures(RunToEnd(program, {}, input));
        ASSERT_EQ(drawn.size(), lines.size());
        const QFont font = EngineFont("Noto Naskh Arabic", px, false);
        double sum = 0, least = 1;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const int width = drawn[i].width - 2 * kMargin;
            const Match match =
                AnchoredOverlap(EngineLine(lines[i], font), drawn[i], kMargin + width - kEngineRight);
            if (qEnvironmentVariableIsSet("SHOW_LINES")) {
                std::printf("%s\n", lines[i].toUtf8().constData());
                PrintSideBySide(EngineLine(lines[i], font), drawn[i], match);
            }
            EXPECT_GE(match.overlap, 0.85) << lines[i].toStdString();
            sum += match.overlap;
            least = std::min(least, match.overlap);
        }
        std::printf("Noto Naskh Arabic %d px, a mark over each letter: mean %.3f, least %.3f\n", px,
                    sum / double(drawn.size()), least);
        EXPECT_GE(sum / double(drawn.size()), 0.99);
    }
}

// Paragraphs of everyday text, with numbers, ZWNJ, lam-alef, punctuation and Latin words.
// (one literal a paragraph, as the formatter would cut them at the column limit)
// clang-format off
const char* const kParagraphs[] = {
    "پژوهشگران ایرانی، خوش آمدید! کتاب‌های فارسی را می‌خوانم و قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟",
    "لطفاً ساعت 10:30 به دفتر بیایید. جلسه دربارهٔ نسخهٔ Qt 6 و فایل PDF آن است و تا ظهر طول می‌کشد.",
    "دمای اتاق ۲۳ درجه است و سرعت فن ۱۲۰۰ دور در دقیقه. باتری: ۸۵٪ پر، اتصال USB برقرار است.",
    "«لاله» و «بلال» در باغ (۱۴۰۳) گل‌های زیبایی کاشتند و همسایه‌ها برای دیدن آن‌ها آمدند.",
    "آیا مطمئن هستید که می‌خواهید همهٔ تنظیمات را پاک کنید؟ این کار بازگشت‌پذیر نیست.",
    "ژاله گفت: چرا نه؟ ۲۰ یا 30 نفر می‌آیند و ما برای همه غذا و نوشیدنی آماده کرده‌ایم.",
    "رمز عبور را وارد کنید. پس از سه بار اشتباه، دستگاه برای ۵ دقیقه قفل می‌شود.",
    "به‌روزرسانی نرم‌افزار آماده است: نسخهٔ ۲٫۴ با رفع اشکال‌ها و بهبود سرعت نمایشگر.",
    "سیستم گرمایش خانه از ساعت ۶ صبح روشن می‌شود و دمای هر اتاق را جداگانه تنظیم می‌کند.",
    "مصرف امروز: ۴٫۲ کیلووات‌ساعت، دیروز ۳٫۹؛ میانگین هفته ۴ کیلووات‌ساعت بوده است.",
    "کودکان زیر ۱۲ سال فقط همراه والدین اجازهٔ ورود دارند. بلیت‌ها در گیشه به فروش می‌رسد.",
    "چاپگر کاغذ ندارد. لطفاً سینی ۲ را پر کنید و دکمهٔ «ادامه» را بزنید؛ ۳ صفحه در صف چاپ است.",
    "در باز است! اگر تا ۶۰ ثانیه بسته نشود، آژیر به صدا درمی‌آید و پیامک به شمارهٔ 0912 فرستاده می‌شود.",
    "شارژ خودروی برقی ۶۵٪ است؛ تا پر شدن کامل حدود ۲ ساعت و ۱۰ دقیقه مانده. هزینهٔ تخمینی ۱۲۰٬۰۰۰ ریال.",
};
// clang-format on

// The box's alignments, as the header's flags number them (GLYPH_ALIGN_RIGHT is 0).
constexpr unsigned kBoxAlignLeft = 1, kBoxAlignCenter = 2;

// The engine's lines of a paragraph wrapped in a box of that width (right to left, at word
// boundaries or anywhere, aligned as the box's flags say), set lineHeight apart: where each line
// after the first starts, in bytes of the UTF-8 text, and the picture, the box's right edge at
// kEngineRight.
struct EngineBox {
    std::vector<std::size_t> starts;
    Picture picture;
};

EngineBox EngineWrapped(const QString& text, const QFont& font, int width, int lineHeight, unsigned flags) {
    QImage image(1200, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment((flags == kBoxAlignLeft     ? Qt::AlignLeft
                         : flags == kBoxAlignCenter ? Qt::AlignHCenter
                                                    : Qt::AlignRight) |
                        Qt::AlignAbsolute);
    layout.setTextOption(option);
    EngineBox box;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, i * lineHeight));
        if (i > 0)
            box.starts.push_back(std::size_t(text.left(line.textStart()).toUtf8().size()));
    }
    layout.endLayout();
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(kEngineRight - width, kEngineTop));
    }
    box.picture = ToPicture(image);
    return box;
}

// The boxes the box-drawing program printed: where its lines start, and the picture.
std::vector<EngineBox> ReadBoxes(const QByteArray& text) {
    std::vector<EngineBox> boxes;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size();) {
        EngineBox box;
        const QList<QByteArray> breaks = lines[i++].split(' ');
        for (qsizetype k = 1; k < breaks.size(); ++k)
            box.starts.push_back(std::size_t(breaks[k].toULongLong()));
        const QList<QByteArray> size = lines[i++].split(' ');
        if (size.size() != 2)
            break;
        Picture& p = box.picture;
        p = {size[0].toInt(), size[1].toInt(), {}};
        for (int y = 0; y < p.height && i < lines.size(); ++y, ++i)
            for (int x = 0; x < p.width; ++x)
                p.ink.push_back(x < lines[i].size() && lines[i][x] == '#');
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Paragraphs broken into lines by the header's box against the engine's wrapping at the same
// width: from where each of the engine's lines starts, the header's line breaking ends the line
// where the engine ends it on at least 95 % of the lines at each width (one break that differs,
// a line exactly as wide as the box, does not move the rest); and the pictures of the boxes,
// right edges on each other, overlap as lines do where both break alike: right-aligned, and
// left-aligned and centred as the engine aligns them.
class EngineBoxes : public testing::TestWithParam<FontCase> {};

TEST_P(EngineBoxes, BoxesBreakWhereTheEngineWraps) {
    const FontCase& c = GetParam();
    ExportOptions options = FirmwareFontOptions(c.family, c.pixelSize);
    options.extraCharacters = kExtraLetters;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = DrawingProgram(options, dir, DRAW_BOXES_SOURCE);
    ASSERT_FALSE(program.isEmpty());
    const QFont font = EngineFont(c.family, c.pixelSize, false);
    for (const unsigned flags : {0u, kBoxAlignLeft, kBoxAlignCenter})
        for (const int width : {96, 128, 200}) {
            const char* const aligned = flags == kBoxAlignLeft     ? "left"
                                        : flags == kBoxAlignCenter ? "centred"
                                                                   : "right";
            QByteArray input;
            for (const char* paragraph : kParagraphs)
                input +=
                    QByteArray::number(width) + '\t' + QByteArray::number(flags) + '\t' + paragraph + '\n';
            const std::vector<EngineBox> drawn = ReadBoxes(RunToEnd(program, {}, input));
            ASSERT_EQ(drawn.size(), std::size(kParagraphs));
            // the engine's lines, and the header's first line from where each of them starts
            std::vector<EngineBox> engine;
            QByteArray fromEngineStarts;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const int lineHeight = drawn[i].picture.height / int(drawn[i].starts.size() + 1);
                engine.push_back(
                    EngineWrapped(QString::fromUtf8(kParagraphs[i]), font, width, lineHeight, flags));
                for (const std::size_t at : engine.back().starts)
                    fromEngineStarts += QByteArray::number(width) + "\t0\t" + (kParagraphs[i] + at) + '\n';
            }
            const std::vector<EngineBox> rest = ReadBoxes(RunToEnd(program, {}, fromEngineStarts));
            std::size_t same = 0, lines = 0, next = 0, alike = 0;
            double overlap = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const std::vector<std::size_t>& starts = engine[i].starts;
                const std::size_t size = std::strlen(kParagraphs[i]);
                for (std::size_t k = 0; k <= starts.size(); ++k) {
                    const std::size_t from = k == 0 ? 0 : starts[k - 1],
                                      to = k == starts.size() ? size : starts[k];
                    const std::vector<std::size_t>& ours = k == 0 ? drawn[i].starts : rest[next++].starts;
                    const std::size_t end = ours.empty() ? size : from + ours.front();
                    ++lines;
                    if (end == to) {
                        ++same;
                    } else {
                        std::printf("%d px: the engine's line «%s», the header's «%s»\n", width,
                                    std::string(kParagraphs[i] + from, to - from).c_str(),
                                    std::string(kParagraphs[i] + from, end - from).c_str());
                    }
                }
                if (drawn[i].starts != starts)
                    continue;
                const Match match =
                    AnchoredOverlap(engine[i].picture, drawn[i].picture, width - kEngineRight);
                if (qEnvironmentVariableIsSet("SHOW_LINES"))
                    PrintSideBySide(engine[i].picture, drawn[i].picture, match);
                overlap += match.overlap;
                ++alike;
            }
            const double agree = double(same) / double(lines);
            const double mean = alike ? overlap / double(alike) : 0;
            std::printf(
                "%s %d px, box %d px, %s: %zu of %zu lines break alike (%.3f); %zu of %zu boxes alike, "
                "mean overlap %.3f\n",
                c.family, c.pixelSize, width, aligned, same, lines, agree, alike, drawn.size(), mean);
            const std::string key = std::to_string(width) + (flags == 0 ? "" : std::string("_") + aligned);
            RecordProperty("lines_alike_" + key, std::to_string(agree));
            RecordProperty("box_iou_" + key, std::to_string(mean));
            EXPECT_GE(agree, 0.95) << width << ' ' << aligned;
            EXPECT_GE(mean, 0.97) << width << ' ' << aligned;
        }
}

// The strings of a firmware's UI, laid out by the engine when the font is made; with the
// Urdu lines for the Nastaliq face.
const char* const kShapedStrings[] = {
    "تنظیمات",
    "ذخیره شد",
    "باتری: ۸۵٪",
    "اتصال به شبکه برقرار نشد",
    "لطفاً صبر کنید...",
    "«لاله» و «بلال» در باغ (۱۴۰۳)",
    "کتاب‌های فارسی را می‌خوانم.",
    "ساعت 10:30 بیایید!",
};

struct ShapedCase {
    const char* family;
    int pixelSize;
    Lines lines = Lines::Persian;
    const char* latinFamily = nullptr; // the second face of the Latin letters, digits and punctuation
};

void PrintTo(const ShapedCase& c, std::ostream* out) {
    *out << c.family << ", " << LinesName(c.lines) << " lines, " << c.pixelSize << " px";
}

class ShapedStrings : public testing::TestWithParam<ShapedCase> {};

// Each string drawn by glyph_draw_string() to an x_right stands where the engine's right-aligned
// line stands, pixel for pixel, in faces whose glyphs change with their neighbours too.
TEST_P(ShapedStrings, DrawnAsTheEngineDrawsThem) {
    const ShapedCase& c = GetParam();
    ExportOptions options = FirmwareFontOptions(c.family, c.pixelSize);
    std::vector<const char*> texts(std::begin(kShapedStrings), std::end(kShapedStrings));
    if (c.lines == Lines::Urdu)
        texts = SentencesOf(Lines::Urdu);
    for (const char* text : texts)
        options.shapedStrings.push_back(QString::fromUtf8(text).toStdU32String());
    options.stringsPath = "ui.txt"; // only the characters the strings use, for a small font
    options.strings = options.shapedStrings;
    if (c.latinFamily)
        options.latinFamily = c.latinFamily;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = DrawingProgram(options, dir, DRAW_STRINGS_SOURCE);
    ASSERT_FALSE(program.isEmpty());
    const QByteArray plotted = RunToEnd(program, {});
    EXPECT_EQ(RunToEnd(program, {"spans"}), plotted) << "the span form draws other pixels";
    const std::vector<Picture> drawn = ReadPictures(plotted);
    ASSERT_EQ(drawn.size(), texts.size());
    const QFont font = EngineFont(c.family, c.pixelSize, false);
    const QFont latin = EngineFont(c.latinFamily ? c.latinFamily : c.family, c.pixelSize, false);
    double sum = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Picture engine =
            EngineLine(QString::fromUtf8(texts[i]), font, false, c.latinFamily ? &latin : nullptr);
        const int width = drawn[i].width - 2 * kMargin;
        const Match match = AnchoredOverlap(engine, drawn[i], kMargin + width - kEngineRight);
        if (qEnvironmentVariableIsSet("SHOW_LINES"))
            PrintSideBySide(engine, drawn[i], match);
        SCOPED_TRACE(texts[i]);
        EXPECT_GE(match.overlap, 0.99);
        std::printf("%s %d px shaped: %.3f %s\n", c.family, c.pixelSize, match.overlap, texts[i]);
        sum += match.overlap;
    }
    std::printf("%s %d px shaped: mean %.3f\n", c.family, c.pixelSize, sum / double(drawn.size()));
}

std::string ShapedCaseName(const testing::TestParamInfo<ShapedCase>& info) {
    std::string name = std::string(info.param.family) +
                       (info.param.latinFamily ? info.param.latinFamily : "") +
                       std::to_string(info.param.pixelSize);
    std::erase(name, ' ');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faces, ShapedStrings,
                         testing::Values(ShapedCase{"Amiri", 16}, ShapedCase{"Amiri", 24},
                                         ShapedCase{"Noto Nastaliq Urdu", 16, Lines::Urdu},
                                         ShapedCase{"Noto Nastaliq Urdu", 24, Lines::Urdu},
                                         ShapedCase{"Lateef", 16}, ShapedCase{"Lateef", 24},
                                         ShapedCase{"Nazli", 12}, ShapedCase{"Nazli", 16},
                                         ShapedCase{"Homa", 16, Lines::Persian, "DejaVu Sans"}),
                         ShapedCaseName);

// Persian text typed on an Arabic keyboard holds Arabic yeh and kaf: a font made with the
// Persian letters draws them as those, not as boxes, in UTF-8 and in Windows-1256.
TEST(FirmwareFontLines, ArabicYehAndKafDrawAsThePersianLetters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = DrawingProgram(FirmwareFontOptions("Nazli", 16), dir);
    ASSERT_FALSE(program.isEmpty());
    const std::vector<Picture> drawn =
        ReadPictures(RunToEnd(program, {},
                              QByteArray("\u0639\u0644\u064A \u0643\u062A\u0627\u0628\n"
                                         "\u0639\u0644\u06CC \u06A9\u062A\u0627\u0628\n")));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].ink, drawn[1].ink);
    EXPECT_EQ(drawn[0].width, drawn[1].width);
}

std::string CaseName(const testing::TestParamInfo<FontCase>& info) {
    const char* lines[] = {"", "Arabic", "Urdu"};
    std::string name = std::string(info.param.family) +
                       (info.param.latinFamily ? info.param.latinFamily : "") + lines[int(info.param.lines)] +
                       std::to_string(info.param.pixelSize);
    std::erase(name, ' ');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fonts, EngineMatch,
                         testing::Values(FontCase{"Nazli", 16, 0.99}, FontCase{"Nazli", 24, 0.99},
                                         FontCase{"DejaVu Sans", 16, 0.99}, FontCase{"DejaVu Sans", 24, 0.99},
                                         FontCase{"Noto Naskh Arabic", 16, 0.88, 0.40, Lines::Arabic},
                                         FontCase{"Noto Naskh Arabic", 24, 0.88, 0.40, Lines::Arabic},
                                         FontCase{"Lateef", 16, 0.60, 0.22, Lines::Arabic},
                                         FontCase{"Lateef", 24, 0.63, 0.28, Lines::Arabic},
                                         FontCase{"Noto Naskh Arabic", 16, 0.99, 0.97, Lines::Urdu},
                                         FontCase{"Noto Naskh Arabic", 24, 0.99, 0.97, Lines::Urdu},
                                         FontCase{"Lateef", 16, 0.96, 0.95, Lines::Urdu},
                                         FontCase{"Lateef", 24, 0.99, 0.97, Lines::Urdu},
                                         FontCase{"Homa", 16, 0.99, 0.93, Lines::Persian, "DejaVu Sans"},
                                         FontCase{"Homa", 24, 0.99, 0.93, Lines::Persian, "DejaVu Sans"}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Fonts, EngineBoxes,
                         testing::Values(FontCase{"Nazli", 16, 0.99}, FontCase{"Nazli", 24, 0.99},
                                         FontCase{"DejaVu Sans", 16, 0.99},
                                         FontCase{"DejaVu Sans", 24, 0.99}),
                         CaseName);

} // namespace
} // namespace glyfora
