// What a firmware program gets beside the forms: the joining types, the form-selection routine
// and the packings, each compiled by the system's C compiler and run.

#include "c_program.h"

#include "export/basic_output.h"
#include "export/c_output.h"
#include "export/letter_export.h"

#include "extract/exact_forms.h"
#include "extract/glyph_data_text.h"
#include "raster/qt_text_drawer.h"
#include "text/joining_type.h"
#include "text/windows1256.h"

#include <QFile>
#include <QGlyphRun>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

namespace glyfora {
namespace {

void WriteFile(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.data(), qint64(text.size()));
}

// Compiles a test program against a generated C file and gives the program's path.
QString CompileAgainst(const QTemporaryDir& dir, const std::string& generated, const char* programSource,
                       const QStringList& definitions = {}) {
    const QString cc = CCompiler();
    if (cc.isEmpty()) {
        ADD_FAILURE() << "no C compiler on the PATH";
        return {};
    }
    WriteFile(dir.filePath("glyphs.h"), generated);
    const QString program = dir.filePath(QFileInfo(programSource).baseName());
    RunToEnd(cc, QStringList{"-std=c99", "-pedantic-errors", "-Wall", "-Wextra", "-Werror",
                             "-DGLYPH_SOURCE=\"glyphs.h\"", "-I", dir.path()} +
                     definitions + QStringList{programSource, "-o", program});
    return program;
}

TEST(JoiningTypes, ComeFromTheUnicodeCharacterData) {
    const std::pair<char, JoiningType> cases[] = {
        {'\xC7', JoiningType::RightJoining}, // alef
        {'\xD1', JoiningType::RightJoining}, // reh
        {'\xE6', JoiningType::RightJoining}, // waw
        {'\xC8', JoiningType::DualJoining},  // beh
        {'\xED', JoiningType::DualJoining},  // yeh, which Persian yeh is taken as
        {'\x98', JoiningType::DualJoining},  // keheh
        {'\xC1', JoiningType::NonJoining},   // hamza
        {'\x9D', JoiningType::NonJoining},   // zero-width non-joiner
        {' ', JoiningType::NonJoining},      {'5', JoiningType::NonJoining},
        {'A', JoiningType::NonJoining},      {'\xDC', JoiningType::JoinCausing}, // tatweel
        {'\x9E', JoiningType::JoinCausing},                                      // zero-width joiner
        {'\xF3', JoiningType::Transparent},                                      // fatha
    };
    for (auto [code, type] : cases)
        EXPECT_EQ(JoiningTypeOf(code), type) << Windows1256ToUtf8(std::string_view(&code, 1));

    // The BASIC output's data lines hold the same 256 types.
    const std::string basic = BasicText({});
    std::size_t at = basic.find("joining_types:\r\n");
    ASSERT_NE(at, std::string::npos);
    std::vector<int> listed;
    while ((at = basic.find("\r\ndata ", at)) != std::string::npos) {
        at += 7;
        for (; at < basic.size() && basic[at] != '\r'; ++at)
            if (basic[at] != ',')
                listed.push_back(basic[at] - '0');
    }
    std::vector<int> types;
    for (JoiningType t : Windows1256JoiningTypes())
        types.push_back(static_cast<int>(t));
    EXPECT_EQ(listed, types);
}

// The glyph the shaping engine gives the character at `index` when it shapes the whole text as
// one right-to-left paragraph.
std::vector<quint32> ShapedGlyphs(const QString& text, int index, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1000);
    layout.endLayout();
    std::vector<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns(index, 1))
        for (quint32 g : run.glyphIndexes())
            glyphs.push_back(g);
    return glyphs;
}

// The forms among 1-4 whose joiner context gives the character the glyph it has in the word.
std::set<int> EngineForms(const QString& word, int index, const QFont& font) {
    const QString c = word.mid(index, 1);
    const QString zwj(QChar(0x200D));
    const std::vector<quint32> inWord = ShapedGlyphs(word, index, font);
    std::set<int> forms;
    const std::pair<QString, int> contexts[] = {{c + zwj, 0}, {zwj + c + zwj, 1}, {zwj + c, 1}, {c, 0}};
    for (int k = 1; k <= 4; ++k)
        if (ShapedGlyphs(contexts[k - 1].first, contexts[k - 1].second, font) == inWord)
            forms.insert(k);
    return forms;
}

TEST(FormSelection, ChoosesTheFormsTheShapingEngineChoosesInWholeWords) {
    // No lam before alef: there the engine draws one ligature, which no single form matches.
    const char16_t* const words[] = {u"کتاب",       u"پنجره", u"ایران", u"خورشید", u"مهربان", u"ژاله",
                                     u"عشق",        u"فارسی", u"گچ",    u"بچه ها", u"کیف 25", u"بَد",
                                     u"شب\u200Cها", u"ئ",     u"بـ",    u"ـب",     u"ه\u200D"};
    ExportOptions options;
    options.font = FontSpec{"Nazli", 16};
    options.forms = FormMethod::Exact;
    options.letters = "\xE5";
    QtTextDrawer drawer;
    const std::string header = CSourceText(ExportLetters(options, drawer), options).text;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString printer = CompileAgainst(dir, header, PRINT_FORMS_SOURCE);
    std::string input;
    for (const char16_t* word : words)
        input += Utf16ToWindows1256(word).bytes + "\n";
    const QStringList printed =
        QString::fromLatin1(RunToEnd(printer, {}, QByteArray::fromStdString(input))).split('\n');
    ASSERT_GE(printed.size(), qsizetype(std::size(words)));

    const QFont font = QtTextDrawer::ToQFont(options.font);
    for (std::size_t w = 0; w < std::size(words); ++w) {
        const QString word = QString::fromUtf16(words[w]);
        SCOPED_TRACE(word.toStdString());
        const QStringList pairs = printed[qsizetype(w)].split(' ');
        ASSERT_EQ(pairs.size(), word.size());
        for (int i = 0; i < word.size(); ++i) {
            // Marks, tatweel and the joiner keep their shape; what matters is how the letters
            // around them join.
            const JoiningType type = JoiningTypeOf(char32_t(word[i].unicode()));
            if (type == JoiningType::Transparent || type == JoiningType::JoinCausing)
                continue;
            const int form = pairs[i].section(':', 1).toInt();
            const std::set<int> engine = EngineForms(word, i, font);
            EXPECT_TRUE(engine.contains(form)) << "character " << i << " given form " << form;
        }
    }
}

// An asymmetric 11 x 10 form: two bytes a row, two pages, so that any swapped bit, byte or page
// shows.
ExportedLetter KnownForm() {
    Raster image(kFormImageSize, kFormImageSize);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 11; ++x)
            if ((x * 3 + y * 5) % 7 < 2 || x == 0 || y == 9)
                image.setPixel(x, y, kBlack);
    ExportedLetter letter{'\xC8', {}};
    const std::string text = GlyphDataText(3, "\xC8", 11, 0, 9, image);
    letter.forms.push_back({3, text, ReadFormData(text)});
    return letter;
}

TEST(Packing, EveryProfileUnpacksToTheSamePixels) {
    const ExportedLetter letter = KnownForm();
    const FormData data = ReadFormData(letter.forms.front().dataText);
    std::string picture;
    for (int y = 0; y < data.height; ++y) {
        for (int x = 0; x < data.width; ++x)
            picture += data.ink(x, y) ? '#' : '.';
        picture += '\n';
    }
    const struct {
        Packing packing;
        const char* name;
        bool pages, msb;
    } profiles[] = {{Packing::RowsLsb, "rows-lsb", false, false},
                    {Packing::RowsMsb, "rows-msb", false, true},
                    {Packing::PagesLsb, "pages-lsb", true, false},
                    {Packing::PagesMsb, "pages-msb", true, true}};
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.name);
        ExportOptions options;
        options.packing = p.packing;
        const std::string source = CSourceText({letter}, options).text;
        EXPECT_NE(source.find(std::string("glyph_C8_3[] = { /* ") + p.name + " */"), std::string::npos);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program =
            CompileAgainst(dir, source, UNPACK_GLYPHS_SOURCE,
                           {QString("-DPAGES=%1").arg(p.pages), QString("-DMSB=%1").arg(p.msb)});
        EXPECT_EQ(RunToEnd(program, {}).toStdString(),
                  "glyph_C8_3 unpacked\n" + picture + "glyph_C8_3 glyph_pixel\n" + picture);
    }
}

// The example in the README, end to end: the header the program writes for a page-addressed
// controller, the example program built against it with warnings as errors, and salam drawn
// from the right four forms.
TEST(FormSelection, TextArtExampleDrawsSalamFromItsFourForms) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess exporter;
    exporter.setWorkingDirectory(dir.path());
    exporter.start(GLYFORA_EXPORT_PROGRAM, {"--font", "Nazli", "--size", "16", "--forms", "exact", "--format",
                                            "c", "--pack", "pages-lsb", "-o", "persian.h"});
    ASSERT_TRUE(exporter.waitForFinished(60000));
    ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();

    const QString cc = CCompiler();
    ASSERT_FALSE(cc.isEmpty()) << "no C compiler on the PATH";
    const QString program = dir.filePath("text_art");
    RunToEnd(cc, {"-Wall", "-Werror", "-I", dir.path(), TEXT_ART_SOURCE, "-o", program});
    const QStringList lines = QString::fromLatin1(RunToEnd(program, {})).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "D3:1 E1:2 C7:3 E3:4"); // seen initial, lam medial, alef final, meem isolated

    // The art: the forms side by side, seen at the right.
    ExportOptions options;
    options.font = FontSpec{"Nazli", 16};
    options.forms = FormMethod::Exact;
    options.letters = "\xD3\xE1\xC7\xE3";
    QtTextDrawer drawer;
    const std::vector<ExportedLetter> letters = ExportLetters(options, drawer);
    std::vector<FormData> forms;
    for (int i = 3; i >= 0; --i) {
        const int form = i + 1;
        forms.push_back(ReadFormData(letters[std::size_t(i)].forms[std::size_t(form - 1)].dataText));
    }
    QStringList expected;
    for (int y = 0; y < forms.front().height; ++y) {
        QString line;
        for (const FormData& f : forms)
            for (int x = 0; x < f.width; ++x)
                line += f.ink(x, y) ? '#' : '.';
        expected << line;
    }
    EXPECT_EQ(lines.mid(1), expected);
}

} // namespace
} // namespace glyfora
