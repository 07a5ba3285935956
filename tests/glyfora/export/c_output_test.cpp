// The C output compiled by the system's C compiler: a small program includes it and prints the
// bytes of every form in the index, which must be those of the BASIC data lines.

#include "c_program.h"

#include "export/basic_output.h"
#include "export/c_output.h"
#include "export/letter_export.h"

#include "extract/glyph_data_text.h"
#include "raster/qt_text_drawer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace glyfora {
namespace {

constexpr char kHamza = '\xC1';

// Hamza with one form of each kind the C output must handle: empty, negative, too wide for its
// width byte, and a small drawn one.
ExportedLetter HandMadeHamza() {
    Raster image(kFormImageSize, kFormImageSize);
    image.setPixel(0, 10, kBlack);
    image.setPixel(4, 11, kBlack);
    image.setPixel(2, 12, kBlack);
    ExportedLetter letter{kHamza, {}};
    for (auto [k, width] : {std::pair{1, 0}, {2, -3}, {3, 5}, {4, 256}}) {
        const std::string text = GlyphDataText(k, "\xC1", width, 10, 12, image);
        letter.forms.push_back({k, text, ReadFormData(text)});
    }
    return letter;
}

// What the printer must print: for every form whose width fits its byte, the label and the data
// line's values, from the BASIC text.
std::vector<std::string> FormsOfBasicText(const std::string& basic) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = basic.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(basic.substr(at, end - at));
    std::vector<std::string> forms;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (!lines[i].starts_with("glyph_"))
            continue;
        std::string values = lines[i + 2].substr(std::string("data ").size());
        std::erase(values, '&');
        const long width = std::stol(values.substr(0, values.find(',')), nullptr, 16);
        if (width >= 1 && width <= 0xFF)
            forms.push_back(lines[i] + values);
    }
    std::sort(forms.begin(), forms.end());
    return forms;
}

TEST(CSource, CompilesAndHoldsTheBytesOfTheBasicText) {
    const QString cc = CCompiler();
    ASSERT_FALSE(cc.isEmpty()) << "no C compiler on the PATH";

    ExportOptions options;
    options.font = FontSpec{"Nazli", 16};
    options.calibration = 1;
    options.letters = "\xE5\xD1\x81"
                      "A";
    QtTextDrawer drawer;
    std::vector<ExportedLetter> letters = ExportLetters(options, drawer);
    letters.push_back(HandMadeHamza());

    const CSource source = CSourceText(letters, options);
    EXPECT_EQ(source.leftOut,
              (std::vector<std::string>{
                  "glyph_C1_1 (initial form of \u0621) is left out of the C output: it is 0 x 3",
                  "glyph_C1_2 (medial form of \u0621) is left out of the C output: it is -3 x 3",
                  "glyph_C1_4 (isolated form of \u0621) is left out of the C output: it is 256 x 3"}));
    EXPECT_NE(source.text.find("/* glyph_C1_3: \u0621 (U+0621), final form, 5 x 3\n"
                               " * #....\n"
                               " * ....#\n"
                               " * ..#..\n"
                               " */\n"
                               "const unsigned char glyph_C1_3[] = { /* rows-lsb */\n"
                               "    0x05, 0x03,\n"
                               "    0x01,\n"
                               "    0x10,\n"
                               "    0x04,\n"
                               "};\n"),
              std::string::npos);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile generated(dir.filePath("glyphs.c"));
    ASSERT_TRUE(generated.open(QIODevice::WriteOnly));
    generated.write(source.text.data(), qint64(source.text.size()));
    generated.close();
    const QString printer = dir.filePath("print_glyph_index");
    RunToEnd(cc, {"-std=c99", "-pedantic-errors", "-Wall", "-Wextra", "-Werror",
                  "-DGLYPH_SOURCE=\"glyphs.c\"", "-I", dir.path(), PRINT_GLYPH_INDEX_SOURCE, "-o", printer});

    QStringList printed = QString::fromUtf8(RunToEnd(printer, {})).split('\n', Qt::SkipEmptyParts);
    printed.sort();
    std::vector<std::string> printedForms;
    for (const QString& line : printed)
        printedForms.push_back(line.toStdString());
    const std::vector<std::string> expected = FormsOfBasicText(BasicText(letters));
    EXPECT_EQ(expected.size(), 4u * 3 + 1 + 1); // heh, reh, peh; form 3 of A; form 3 of hamza
    EXPECT_EQ(printedForms, expected);
}

} // namespace
} // namespace glyfora
