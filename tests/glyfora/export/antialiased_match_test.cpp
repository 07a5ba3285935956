// Lines drawn through an antialiased firmware font's span routine, compiled from the header by
// the system's C compiler, against the engine's own antialiased drawing of the same lines: a
// right-to-left paragraph at the same pixel size, black on white, the line's right edge and its
// baseline each on a whole pixel, as both lay a right-aligned line out.

#include "c_program.h"
#include "engine_line.h"

#include "firmware_options.h"

#include "export/firmware_font.h"
#include "export/firmware_header.h"

#include "extract/engine_glyphs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace glyfora {
namespace {

// Everyday lines of a device's screen: joined and unjoined letters, ZWNJ, lam-alef, the tanwin,
// both kinds of digits, punctuation, guillemets, brackets and a Latin word.
const char* const kLines[] = {
    "سلام دنیا",
    "کتاب‌های فارسی را می‌خوانم.",
    "لطفاً ساعت 10:30 بیایید!",
    "قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟",
    "«لاله» و «بلال» در باغ (۱۴۰۳)",
    "پژوهشگران ایرانی، خوش آمدید",
    "باتری: ۸۵٪",
    "اتصال به شبکه برقرار نشد",
    "آیا مطمئن هستید؟",
    "هشدار: دما بالاست!",
    "به‌روزرسانی نرم‌افزار",
    "USB وصل شد",
};
const char32_t kExtraLetters[] = U"USB";

// A line's coverage, 0-255 a pixel, row by row.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    int at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? alpha[std::size_t(y * width + x)] : 0;
    }
};

// Where the engine's line stands in its picture: its right edge and its baseline on whole pixels.
constexpr int kEngineRight = 1100;
constexpr int kEngineBaseline = 60;

Coverage EngineCoverage(const QString& text, const QFont& font) {
    QImage image(1200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    const EngineLayout line = LayOutEngineLine(text, font);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        line.layout->draw(&painter, QPointF(kEngineRight - line.width, kEngineBaseline - line.ascent));
    }
    Coverage c{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            c.alpha.push_back(std::uint8_t(255 - qGray(image.pixel(x, y))));
    return c;
}

// The lines the drawing program printed (draw_coverage.c).
std::vector<Coverage> ReadCoverage(const QByteArray& text) {
    std::vector<Coverage> lines;
    const QList<QByteArray> rows = text.split('\n');
    for (qsizetype i = 0; i < rows.size();) {
        const QList<QByteArray> size = rows[i++].split(' ');
        if (size.size() != 2)
            break;
        Coverage c{size[0].toInt(), size[1].toInt(), {}};
        for (int y = 0; y < c.height && i < rows.size(); ++y, ++i)
            for (int x = 0; x < c.width; ++x)
                c.alpha.push_back(std::uint8_t(rows[i].mid(2 * x, 2).toInt(nullptr, 16)));
        lines.push_back(std::move(c));
    }
    return lines;
}

constexpr int kMargin = 24; // MARGIN in draw_coverage.c

struct Fidelity {
    double error = 0; // sum |font - engine| / sum engine, coverage 0-1
    double iou = 0;   // of the two pictures thresholded at half coverage
};

// The font's line (its right edge kMargin columns left of its picture's, its baseline at
// `baseline`) on the engine's, edge on edge and baseline on baseline.
Fidelity Compare(const Coverage& engine, const Coverage& font, int baseline) {
    const int dx = font.width - kMargin - kEngineRight, dy = baseline - kEngineBaseline;
    double difference = 0, total = 0;
    long both = 0, either = 0;
    for (int y = 0; y < engine.height; ++y)
        for (int x = 0; x < engine.width; ++x) {
            const int e = engine.at(x, y), f = font.at(x + dx, y + dy);
            difference += std::abs(f - e);
            total += e;
            both += e >= 128 && f >= 128;
            either += e >= 128 || f >= 128;
        }
    // the font's ink that falls outside the engine's picture counts too
    for (int y = 0; y < font.height; ++y)
        for (int x = 0; x < font.width; ++x)
            if (x - dx < 0 || y - dy < 0 || x - dx >= engine.width || y - dy >= engine.height) {
                difference += font.at(x, y);
                either += font.at(x, y) >= 128;
            }
    return {total > 0 ? difference / total : 0, either ? double(both) / double(either) : 1};
}

struct FontCase {
    const char* family;
    int pixelSize;
    int phases;
    double errorAtMost; // the mean over the lines
    double iouAtLeast;
    bool reportOnly = false; // measured for the README's table with FIDELITY_ALL_FACES=1
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.family << " " << c.pixelSize << " px, " << c.phases << " phases";
}

class AntialiasedMatch : public testing::TestWithParam<FontCase> {};

TEST_P(AntialiasedMatch, LinesThroughSpansMatchTheEnginesAntialiasedLines) {
    const FontCase& c = GetParam();
    if (c.reportOnly && !qEnvironmentVariableIsSet("FIDELITY_ALL_FACES"))
        GTEST_SKIP() << "measured for the README's table only: set FIDELITY_ALL_FACES=1";
    ExportOptions options = FirmwareFontOptions(c.family, c.pixelSize);
    // a face without Latin letters (Homa, Noto Sans Arabic) leaves out the line with them
    const bool latin = QRawFont::fromFont(EngineFont(c.family, c.pixelSize, false)).supportsCharacter(U'U');
    const std::vector<const char*> lines(std::begin(kLines), std::end(kLines) - (latin ? 0 : 1));
    if (latin)
        options.extraCharacters = kExtraLetters;
    options.bpp = 4;
    options.phases = c.phases;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cc = CCompiler();
    ASSERT_FALSE(cc.isEmpty()) << "no C compiler on the PATH";
    auto glyphs = FirmwareGlyphs(options);
    ASSERT_TRUE(std::holds_alternative<GlyphModel>(glyphs))
        << std::get<QStringList>(glyphs).join('\n').toStdString();
    const GlyphModel& model = std::get<GlyphModel>(glyphs);
    auto header = FirmwareFontText(model, options);
    ASSERT_TRUE(std::holds_alternative<std::string>(header)) << std::get<QString>(header).toStdString();
    QFile file(dir.filePath("font.h"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(std::get<std::string>(header)));
    file.close();
    const QString program = dir.filePath("draw_coverage");
    RunToEnd(cc,
             {"-std=c99", "-O1", "-Wall", "-Werror", "-I", dir.path(), DRAW_COVERAGE_SOURCE, "-o", program});

    QByteArray input;
    for (const char* line : lines)
        input += QByteArray(line) + '\n';
    const std::vector<Coverage> drawn = ReadCoverage(RunToEnd(program, {}, input));
    ASSERT_EQ(drawn.size(), lines.size());

    const QFont font = EngineAntialiasedFont(c.family, c.pixelSize, false);
    const int baseline = std::max(model.ascent, std::max(3, c.pixelSize / 2)); // as the header's line box
    double error = 0, iou = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Fidelity f = Compare(EngineCoverage(QString::fromUtf8(lines[i]), font), drawn[i], baseline);
        SCOPED_TRACE(lines[i]);
        std::printf("%s %d px, %d phases: error %.3f, IoU %.3f  %s\n", c.family, c.pixelSize, c.phases,
                    f.error, f.iou, lines[i]);
        error += f.error;
        iou += f.iou;
    }
    error /= double(drawn.size());
    iou /= double(drawn.size());
    std::printf("%s %d px, 4 bpp, %d phases: mean error %.3f, mean IoU %.3f\n", c.family, c.pixelSize,
                c.phases, error, iou);
    RecordProperty("mean_error", std::to_string(error));
    RecordProperty("mean_iou", std::to_string(iou));
    EXPECT_LE(error, c.errorAtMost);
    EXPECT_GE(iou, c.iouAtLeast);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, AntialiasedMatch,
    testing::Values(FontCase{"Nazli", 16, 4, 0.08, 0.95}, FontCase{"Nazli", 24, 4, 0.08, 0.95},
                    FontCase{"DejaVu Sans", 16, 4, 0.08, 0.95}, FontCase{"DejaVu Sans", 24, 4, 0.08, 0.95},
                    FontCase{"Nazli", 16, 2, 0.25, 0.78}, FontCase{"Nazli", 16, 1, 0.35, 0.65},
                    FontCase{"DejaVu Sans", 16, 2, 0.16, 0.85}, FontCase{"DejaVu Sans", 16, 1, 0.3, 0.72},
                    FontCase{"Nazli", 24, 1, 1, 0, true}, FontCase{"DejaVu Sans", 24, 1, 1, 0, true},
                    FontCase{"Lateef", 16, 4, 1, 0, true}, FontCase{"Lateef", 16, 1, 1, 0, true},
                    FontCase{"Lateef", 24, 4, 1, 0, true}, FontCase{"Lateef", 24, 1, 1, 0, true},
                    FontCase{"Homa", 16, 4, 1, 0, true}, FontCase{"Homa", 16, 1, 1, 0, true},
                    FontCase{"Homa", 24, 4, 1, 0, true}, FontCase{"Homa", 24, 1, 1, 0, true},
                    FontCase{"Noto Sans Arabic", 16, 4, 1, 0, true},
                    FontCase{"Noto Sans Arabic", 16, 1, 1, 0, true},
                    FontCase{"Noto Sans Arabic", 24, 4, 1, 0, true},
                    FontCase{"Noto Sans Arabic", 24, 1, 1, 0, true}),
    [](const testing::TestParamInfo<FontCase>& info) {
        std::string name = std::string(info.param.family) + std::to_string(info.param.pixelSize) + "Phases" +
                           std::to_string(info.param.phases);
        std::erase(name, ' ');
        return name;
    });

// The default set's tables at 2, 4 and 8 bits a pixel, for Nazli and DejaVu Sans at 16 px: at most
// what the widely used converter of colour UIs stores for the same set, compressed.
TEST(AntialiasedFont, TablesTakeAtMostThePeersBytes) {
    const struct {
        const char* family;
        int bpp;
        std::size_t peerBytes;
    } cases[] = {{"Nazli", 2, 3768},       {"Nazli", 4, 6120},       {"Nazli", 8, 11088},
                 {"DejaVu Sans", 2, 5008}, {"DejaVu Sans", 4, 8192}, {"DejaVu Sans", 8, 14944}};
    for (const auto& c : cases) {
        ExportOptions options = FirmwareFontOptions(c.family, 16);
        options.bpp = c.bpp;
        auto glyphs = FirmwareGlyphs(options);
        ASSERT_TRUE(std::holds_alternative<GlyphModel>(glyphs));
        FirmwareHeaderOptions header;
        header.bpp = c.bpp;
        const std::size_t bytes = FirmwareDataBytes(std::get<GlyphModel>(glyphs), header);
        std::printf("%s 16 px, %d bits a pixel: %zu bytes of tables (the converter's %zu)\n", c.family, c.bpp,
                    bytes, c.peerBytes);
        EXPECT_LE(bytes, c.peerBytes) << c.family << " at " << c.bpp << " bits";
    }
}

} // namespace
} // namespace glyfora
