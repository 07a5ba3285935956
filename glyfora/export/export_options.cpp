#include "export_options.h"

#include "raster/persian_letters.h"
#include "raster/windows1256.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <numeric>
#include <vector>

#ifndef GLYFORA_VERSION
#define GLYFORA_VERSION "unknown"
#endif

namespace glyfora {
namespace {

constexpr int kMaxPointSize = 48; // the largest size the window's font dialog offers
constexpr int kDefaultPointSize = 16;

// The options, in the order --help lists them.
struct Options {
    QCommandLineOption font{"font", "", "FAMILY"};
    QCommandLineOption size{"size", "", "POINTS"};
    QCommandLineOption bold{"bold"};
    QCommandLineOption italic{"italic"};
    QCommandLineOption underline{"underline"};
    QCommandLineOption strikeOut{"strikeout"};
    QCommandLineOption forms{"forms", "", "METHOD"};
    QCommandLineOption calibration{"cal", "", "N"};
    QCommandLineOption top{"top", "", "TEXT"};
    QCommandLineOption bottom{"bottom", "", "TEXT"};
    QCommandLineOption letters{"letters", "", "TEXT"};
    QCommandLineOption format{"format", "", "FORMAT"};
    QCommandLineOption encoding{"encoding", "", "ENCODING"};
    QCommandLineOption pack{"pack", "", "PACKING"};
    QCommandLineOption output{"o", "", "FILE"};
    QCommandLineOption sheet{"sheet", "", "FILE"};
    QCommandLineOption listFonts{"list-fonts"};
    QCommandLineOption help{QStringList{"h", "help"}};
    QCommandLineOption version{"version"};

    QList<QCommandLineOption> all() const {
        return {font,        size,  bold,      italic,  underline, strikeOut, forms,
                calibration, top,   bottom,    letters, format,    encoding,  pack,
                output,      sheet, listFonts, help,    version};
    }
};

QString Quoted(const QString& text) {
    return QChar('"') + text + QChar('"');
}

// How a message names one character: the character itself where it can be shown on a line.
QString CharacterName(char32_t codePoint) {
    const QString name = QString::fromStdString(CodePointName(codePoint));
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
        return name;
    return Quoted(QString::fromUcs4(&codePoint, 1)) + " (" + name + ")";
}

// A field's text as Windows-1256 bytes, or the message naming the first character that has no
// byte or that is a control character, which would break the lines of the output.
std::variant<std::string, UsageError> ToWindows1256(const QString& option, const QString& text) {
    const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                    std::size_t(text.size()));
    const Windows1256Result result = Utf16ToWindows1256(utf16);
    if (!result.ok())
        return UsageError{option + ": " + CharacterName(result.failure->codePoint) +
                          " has no Windows-1256 byte"};
    for (char byte : result.bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x20 || b == 0x7F)
            return UsageError{option + ": " + CharacterName(b) + " is a control character, not a letter"};
    }
    return result.bytes;
}

// A plain decimal number: digits only, no sign, blanks or prefix.
std::optional<int> DecimalNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

int EditDistance(const QString& a, const QString& b) {
    std::vector<int> row(std::size_t(b.size()) + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[std::size_t(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<QString> InstalledFamily(const QString& name, const QStringList& families) {
    if (families.contains(name))
        return name;
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return std::nullopt;
}

UsageError UnknownFamily(const QString& name, const QStringList& families) {
    const QStringList closest = ClosestFamilies(name, families, 3);
    QString message = "unknown font family " + Quoted(name);
    if (closest.isEmpty())
        return UsageError{message + "; no font families are installed"};
    return UsageError{message + "; the closest installed: " + closest.join(", ")};
}

std::variant<std::string, UsageError> CheckedLetters(const QCommandLineParser& parser, const Options& o) {
    if (!parser.isSet(o.letters))
        return std::string(PersianLetters);
    auto converted = ToWindows1256("--letters", parser.value(o.letters));
    if (auto* error = std::get_if<UsageError>(&converted))
        return *error;
    std::string letters;
    for (char c : std::get<std::string>(converted))
        if (letters.find(c) == std::string::npos)
            letters.push_back(c);
    if (letters.empty())
        return UsageError{"--letters is empty; leave it out for the 34 Persian letters"};
    return letters;
}

} // namespace

QStringList ClosestFamilies(const QString& name, const QStringList& families, int count) {
    const QString wanted = name.toCaseFolded();
    struct Candidate {
        bool overlaps;
        int distance;
        qsizetype index;
    };
    std::vector<Candidate> candidates;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString family = families[i].toCaseFolded();
        const bool overlaps = !wanted.isEmpty() && (family.contains(wanted) || wanted.contains(family));
        candidates.push_back({overlaps, EditDistance(wanted, family), i});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.overlaps != b.overlaps)
            return a.overlaps;
        return a.distance < b.distance;
    });
    QStringList result;
    for (const Candidate& c : candidates) {
        if (result.size() == count)
            break;
        result << families[c.index];
    }
    return result;
}

ParseResult ParseExportArguments(const QStringList& arguments, const QStringList& installedFamilies) {
    const Options o;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(o.all());
    if (!parser.parse(arguments))
        return UsageError{parser.errorText() + " See --help."};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{"unexpected argument " + Quoted(parser.positionalArguments().first()) +
                          "; options take their values after a blank, as in --font Nazli"};

    ParsedArguments parsed;
    if (parser.isSet(o.help)) {
        parsed.command = ExportCommand::Help;
        return parsed;
    }
    if (parser.isSet(o.version)) {
        parsed.command = ExportCommand::Version;
        return parsed;
    }
    if (parser.isSet(o.listFonts)) {
        parsed.command = ExportCommand::ListFonts;
        return parsed;
    }

    ExportOptions& options = parsed.options;
    if (parser.isSet(o.italic))
        return UsageError{"--italic is refused: italic letters lean out of the columns the forms are cut "
                          "from, so the window turns italic upright too (Italic Cancel)"};
    if (!parser.isSet(o.font))
        return UsageError{
            "--font FAMILY is required; --list-fonts shows the families that can write Persian"};
    const std::optional<QString> family = InstalledFamily(parser.value(o.font), installedFamilies);
    if (!family)
        return UnknownFamily(parser.value(o.font), installedFamilies);
    options.font.family = family->toStdString();

    options.font.pointSize = kDefaultPointSize;
    if (parser.isSet(o.size)) {
        const std::optional<int> size = DecimalNumber(parser.value(o.size));
        if (!size || *size < 1 || *size > kMaxPointSize)
            return UsageError{"--size must be a whole number of points from 1 to 48, not " +
                              Quoted(parser.value(o.size))};
        options.font.pointSize = *size;
    }
    options.font.bold = parser.isSet(o.bold);
    options.font.underline = parser.isSet(o.underline);
    options.font.strikeOut = parser.isSet(o.strikeOut);
    options.font.colour = kBlack;

    const QString forms = parser.value(o.forms).toLower();
    if (forms == "exact")
        options.forms = FormMethod::Exact;
    else if (forms == "both")
        options.forms = FormMethod::Both;
    else if (parser.isSet(o.forms) && forms != "cut")
        return UsageError{"--forms must be cut, exact or both, not " + Quoted(parser.value(o.forms))};
    if (options.forms == FormMethod::Exact && parser.isSet(o.calibration))
        return UsageError{"--cal has no meaning with --forms exact: each form is cut at its own ink, and no "
                          "joining letter is measured"};
    if (options.forms == FormMethod::Both && !parser.isSet(o.sheet))
        return UsageError{"--forms both needs --sheet FILE, which shows the two methods side by side; the "
                          "output holds the cut forms"};

    // The window sets the calibration to size div 16 and holds it to one digit of at most size
    // div 8: beyond that the joining letter's width swallows the forms.
    const int points = options.font.pointSize;
    options.calibration = points / 16;
    if (parser.isSet(o.calibration)) {
        const QString text = parser.value(o.calibration);
        const std::optional<int> n = text.size() == 1 ? DecimalNumber(text) : std::nullopt;
        if (!n || *n > points / 8)
            return UsageError{
                QString("--cal must be one digit from 0 to %1 at %2 points (at most the size div "
                        "8), not %3; larger calibrations give meaningless widths")
                    .arg(points / 8)
                    .arg(points)
                    .arg(Quoted(text))};
        options.calibration = *n;
    }

    if (parser.isSet(o.top)) {
        auto top = ToWindows1256("--top", parser.value(o.top));
        if (auto* error = std::get_if<UsageError>(&top))
            return *error;
        options.top = std::get<std::string>(top);
        if (options.top.size() != 1)
            return UsageError{"--top must be exactly one character, the letter that reaches highest, not " +
                              Quoted(parser.value(o.top))};
    }
    if (parser.isSet(o.bottom)) {
        auto bottom = ToWindows1256("--bottom", parser.value(o.bottom));
        if (auto* error = std::get_if<UsageError>(&bottom))
            return *error;
        options.bottom = std::get<std::string>(bottom);
        if (options.bottom.size() > 3)
            return UsageError{"--bottom takes at most 3 characters, the letters that reach lowest, not " +
                              Quoted(parser.value(o.bottom))};
    }
    auto letters = CheckedLetters(parser, o);
    if (auto* error = std::get_if<UsageError>(&letters))
        return *error;
    options.letters = std::get<std::string>(letters);

    const QString format = parser.value(o.format).toLower();
    if (format == "c")
        options.format = ExportFormat::C;
    else if (parser.isSet(o.format) && format != "basic")
        return UsageError{"--format must be basic or c, not " + Quoted(parser.value(o.format))};

    options.encoding = options.format == ExportFormat::C ? TextEncoding::Utf8 : TextEncoding::Windows1256;
    if (parser.isSet(o.encoding)) {
        const QString encoding = parser.value(o.encoding).toLower();
        if (encoding == "utf-8" || encoding == "utf8")
            options.encoding = TextEncoding::Utf8;
        else if (encoding == "windows-1256" || encoding == "cp1256")
            options.encoding = TextEncoding::Windows1256;
        else
            return UsageError{"--encoding must be windows-1256 or utf-8, not " +
                              Quoted(parser.value(o.encoding))};
        if (options.format == ExportFormat::C && options.encoding != TextEncoding::Utf8)
            return UsageError{"--encoding windows-1256 is for --format basic; C output is UTF-8, the letters "
                              "appear only in its comments"};
    }

    if (parser.isSet(o.pack)) {
        if (options.format != ExportFormat::C)
            return UsageError{"--pack is for --format c; the BASIC data lines keep the leftmost pixel in bit "
                              "0, as the window writes them"};
        const QString pack = parser.value(o.pack).toLower();
        if (pack == "rows-lsb")
            options.packing = Packing::RowsLsb;
        else if (pack == "rows-msb")
            options.packing = Packing::RowsMsb;
        else if (pack == "pages-lsb")
            options.packing = Packing::PagesLsb;
        else if (pack == "pages-msb")
            options.packing = Packing::PagesMsb;
        else
            return UsageError{"--pack must be rows-lsb, rows-msb, pages-lsb or pages-msb, not " +
                              Quoted(parser.value(o.pack))};
    }

    options.outputPath = parser.value(o.output);
    if (options.outputPath == "-")
        options.outputPath.clear();
    if (parser.isSet(o.sheet) && parser.value(o.sheet).isEmpty())
        return UsageError{"--sheet needs the name of the PNG file to draw"};
    options.sheetPath = parser.value(o.sheet);
    if (!options.sheetPath.isEmpty() && options.sheetPath == options.outputPath)
        return UsageError{"-o and --sheet name the same file " + Quoted(options.sheetPath)};
    return parsed;
}

QString ExportHelpText() {
    return QStringLiteral(
        "Usage: glyfora-export --font FAMILY [options]\n"
        "\n"
        "Draws letters of a font in their four contextual forms (1 initial, 2 medial, 3 final,\n"
        "4 isolated), cuts each form out of the drawing as the glyfora window does or draws it\n"
        "alone (--forms exact), and writes them as bitmap data for a graphic LCD.\n"
        "\n"
        "Font:\n"
        "  --font FAMILY     an installed font family, in any case (required)\n"
        "  --size POINTS     1 to 48 (default 16)\n"
        "  --bold, --underline, --strikeout\n"
        "                    the style; the ink is black. --italic is refused: italic letters\n"
        "                    lean out of the columns the forms are cut from.\n"
        "\n"
        "Cutting:\n"
        "  --forms METHOD    cut (default): as the window does, each form cut out of the letter\n"
        "                    drawn beside itself and reh, by the width of reh and --cal.\n"
        "                    exact: each form drawn alone beside zero-width joiners, on the\n"
        "                    side where it joins, and cut at its own ink; no --cal. A letter\n"
        "                    that joins only the letter before it (alef, dal, reh, waw ...)\n"
        "                    has no initial or medial form: its forms 1 and 2 are its forms 4\n"
        "                    and 3, and the output says so.\n"
        "                    both: the output holds the cut forms and --sheet, which is then\n"
        "                    required, shows both methods side by side.\n"
        "  --cal N           calibration added to the joining letter's width: one digit, at\n"
        "                    most POINTS div 8 (default POINTS div 16)\n"
        "  --top TEXT        the letter reaching highest, one character (default \u0622)\n"
        "  --bottom TEXT     the letters reaching lowest, 0 to 3 characters (default \u0645)\n"
        "  --letters TEXT    the letters to export (default the 34 Persian letters); each\n"
        "                    character needs a Windows-1256 byte (\u06CC is taken as 0xED);\n"
        "                    repeats are dropped; a character outside the Persian alphabet\n"
        "                    gets only its form 3\n"
        "\n"
        "Output:\n"
        "  --format basic    (default) for every form a label line glyph_<code>_<form>:\n"
        "                    (code in upper-case hex, e.g. glyph_E5_1:) to RESTORE to, a comment\n"
        "                    'char=<form><letter>, and one data line: &width, &height, then\n"
        "                    the rows, eight pixels a byte, the leftmost pixel in bit 0.\n"
        "                    CR LF line ends; a blank line between letters. Last, under\n"
        "                    joining_types:, the joining type of each code 0-255 in 16 data\n"
        "                    lines, with comments on how to choose each letter's form.\n"
        "  --format c        C99. For every form\n"
        "                      const unsigned char glyph_<code>_<form>[] = {width, height, rows}\n"
        "                    with the same bytes in the same order as the data line, the form\n"
        "                    drawn in # and . in a comment above it; then the index\n"
        "                      const unsigned char *const glyph_index[256][4]\n"
        "                    where glyph_index[code][form - 1] is the form's array, or NULL.\n"
        "                    Forms of zero or negative width are left out and named on\n"
        "                    standard error. Then the joining type of every code and\n"
        "                      glyph_form(prev, cur, next), glyph_shape(text, pairs, n),\n"
        "                      glyph_bitmap(code, form), glyph_pixel(glyph, x, y)\n"
        "                    which choose the form of each letter of a Windows-1256 text\n"
        "                    and read the pixels of its array.\n"
        "  --encoding ENC    windows-1256 (default for basic: each letter one byte, as the\n"
        "                    firmware's compiler reads it) or utf-8. C output is always UTF-8,\n"
        "                    with the letters only in comments.\n"
        "  --pack PACKING    how the C arrays hold the pixels: rows-lsb (default, the data\n"
        "                    line's order), rows-msb (a row at a time, the leftmost pixel in\n"
        "                    bit 7), pages-lsb (eight rows at a time, a byte for each column,\n"
        "                    the top pixel in bit 0, as page-addressed controllers take them)\n"
        "                    or pages-msb (the same, the top pixel in bit 7)\n"
        "  -o FILE           write FILE, whole or not at all (default standard output)\n"
        "  --sheet FILE      also draw every form enlarged into a PNG picture, a letter to a\n"
        "                    row, form 1 at the right, each with its letter and width*height;\n"
        "                    with --forms both, each form cut and exact side by side\n"
        "\n"
        "Other:\n"
        "  --list-fonts      the installed families that can write Persian\n"
        "  --help            this text\n"
        "  --version         the program's version\n"
        "\n"
        "Exit status: 0 done, 1 an output could not be written, 2 bad arguments.\n");
}

QString ExportVersionText() {
    return QStringLiteral("glyfora-export " GLYFORA_VERSION "\n");
}

} // namespace glyfora
