/*
 * Turns export options into a firmware font that can be tried on the desktop, and compares it with
 * what Qt draws for the same text. MakeFirmwareFontPreview reads the inputs, builds the glyph
 * model and the header text, then makes tables from the model and loads them into a
 * RuntimeFirmwareFont, which calls the firmware's C routines. DrawOnDisplay and EngineOnDisplay
 * draw one text into pictures of the same size, which InkIoU can score. The routines share one
 * mutex, since they keep the font of the call in a variable. The last part converts between window
 * settings and command line arguments, using the command line's own parser in both directions.
 */
#include "firmware_preview.h"

#include "argument_text.h"
#include "export_command.h"
#include "firmware_font.h"

#include "extract/engine_glyphs.h"
#include "firmware/runtime_font.h"
#include "text/character_name.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace glyfora {
namespace {

// A struct around the vector, so that the constructor's fill can find the element type from values
// alone.
template <class T> struct Column { std::vector<T> values; };

} // namespace

// Owns the arrays that font points into. A member-wise copy would still point into the columns of
// the original, so the whole struct is held by shared pointer and stays where it was made.
struct RuntimeFirmwareFont::Data {
    glyfora_runtime_font font{};
    // The element type of each column has to be the one its pointer in glyfora_runtime_font
    // expects, because fill stores the column's data pointer there directly.
    Column<unsigned long> codes, bitmapAt;
    Column<unsigned short> first, oddChar, ligAlef, ligGlyph, mirrorOf, mirrorTo, kernFirst, kernSecond,
        kernAdjust, markBase, markMark, markDx, chars1256, breaks, stringFirst, stringWidth, stringGlyph,
        stringRight;
    Column<unsigned char> classes, oddForms, mirrorKind, markDy, codes1256, records, reach, bitmaps, stringDy;
};

// Copies the tables into columns of the C types and then the numbers that describe them. Nothing
// keeps a reference to t, so the caller may drop the tables afterwards. The packing is not passed
// on: the tables have to be in the dense one.
RuntimeFirmwareFont::RuntimeFirmwareFont(const FirmwareTables& t) {
    auto data = std::make_shared<Data>();
    // Copies one table, narrowing each long to the column's type, and points the font's field at
    // the result.
    auto fill = [](auto& column, const FirmwareTable& table, auto& pointer) {
        using T = typename std::decay_t<decltype(column.values)>::value_type;
        // The conversion to an unsigned type wraps: with 16-bit shorts, a value of -3 would be
        // stored as 65533.
        for (long v : table.values)
            column.values.push_back(T(v));
        // An empty table gets one zero element, so its pointer still leads to an array, much as
        // the header counts one element for it. The counts below are taken from t and stay 0.
        if (column.values.empty())
            column.values.push_back(0);
        // Taken after the last push_back, because a vector that grows may move its elements and
        // leave an earlier pointer dangling.
        pointer = column.values.data();
    };
    glyfora_runtime_font& f = data->font;
    fill(data->codes, t.codes, f.codes);
    fill(data->classes, t.classes, f.classes);
    fill(data->first, t.first, f.first);
    fill(data->oddChar, t.oddChar, f.odd_char);
    fill(data->oddForms, t.oddForms, f.odd_forms);
    fill(data->ligAlef, t.ligAlef, f.lig_alef);
    fill(data->ligGlyph, t.ligGlyph, f.lig_glyph);
    fill(data->mirrorOf, t.mirrorOf, f.mirror_of);
    fill(data->mirrorTo, t.mirrorTo, f.mirror_to);
    fill(data->mirrorKind, t.mirrorKind, f.mirror_kind);
    fill(data->kernFirst, t.kernFirst, f.kern_first);
    fill(data->kernSecond, t.kernSecond, f.kern_second);
    fill(data->kernAdjust, t.kernAdjust, f.kern_adjust);
    fill(data->markBase, t.markBase, f.mark_base);
    fill(data->markMark, t.markMark, f.mark_mark);
    fill(data->markDx, t.markDx, f.mark_dx);
    fill(data->markDy, t.markDy, f.mark_dy);
    fill(data->codes1256, t.codes1256, f.codes1256);
    fill(data->chars1256, t.chars1256, f.chars1256);
    fill(data->records, t.records, f.records);
    fill(data->reach, t.reach, f.reach);
    fill(data->breaks, t.breaks, f.breaks);
    fill(data->bitmapAt, t.bitmapAt, f.bitmap_at);
    fill(data->bitmaps, t.bitmaps, f.bitmaps);
    fill(data->stringFirst, t.stringFirst, f.string_first);
    fill(data->stringWidth, t.stringWidth, f.string_width);
    fill(data->stringGlyph, t.stringGlyph, f.string_glyph);
    fill(data->stringRight, t.stringRight, f.string_right);
    fill(data->stringDy, t.stringDy, f.string_dy);
    f.ascent = t.ascent;
    f.descent = t.descent;
    // The counts come from the tables and not from the columns, where an empty table would count
    // as 1.
    f.chars = int(t.codes.values.size());
    f.odd_chars = int(t.oddChar.values.size());
    f.record_bits = t.recordBits();
    f.advance_bits = t.advanceBits;
    f.width_bits = t.widthBits;
    f.height_bits = t.heightBits;
    f.left_bits = t.leftBits;
    f.top_bits = t.topBits;
    f.reach_bits = t.reachBits;
    // In 1/64 pixel: the default of 0xFFFF is 65535 / 64, just under 1024 pixels.
    f.reach_max = unsigned(t.reachMax64);
    f.left_min = t.leftMin;
    f.top_min = t.topMin;
    f.glyphs = int(t.glyphs);
    f.ligatures = int(t.ligAlef.values.size());
    f.breaks_count = int(t.breaks.values.size());
    f.breaks_open = int(t.breaksOpen);
    f.breaks_close = int(t.breaksClose);
    f.breaks_hyphen = int(t.breaksHyphen);
    f.mirrors = int(t.mirrorOf.values.size());
    f.kerns = int(t.kernFirst.values.size());
    f.marks = int(t.markBase.values.size());
    f.codes1256_count = int(t.codes1256.values.size());
    f.box_glyph = int(t.boxGlyph);
    f.strings = int(t.stringWidth.values.size());
    f.string_bias = t.stringBias;
    f.string_dy_min = t.stringDyMin;
    f.no_char = static_cast<unsigned short>(t.noChar);
    f.lam = static_cast<unsigned short>(t.lam);
    f.yeh = static_cast<unsigned long>(t.yeh);
    // Moves the shared pointer and not the Data, so the pointers inside font stay valid.
    data_ = std::move(data);
}

namespace {
// The routines keep the font of the call in a variable of their own build: one call at a time.
std::mutex& RoutinesMutex() {
    // One mutex for every RuntimeFirmwareFont, not one each, because the variable it guards is
    // shared by all of them. As a local static it is made at the first call, even if threads race
    // to it.
    static std::mutex mutex;
    return mutex;
}
} // namespace

// The lock is held while plot runs, so plot must not call draw, box, textWidth or lineHeight of
// any font: the mutex is not recursive. The text goes as a C string and so ends at its first null
// character.
int RuntimeFirmwareFont::draw(const std::string& text, int xRight, int yTop, void (*plot)(int, int, void*),
                              void* ctx) const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_draw_utf8(&data_->font, text.c_str(), xRight, yTop, plot, ctx);
}

std::size_t RuntimeFirmwareFont::box(const std::string& text, int xLeft, int yTop, int width, int height,
                                     void (*plot)(int, int, void*), void* ctx) const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_draw_box(&data_->font, text.c_str(), xLeft, yTop, width, height, 0u, plot, ctx);
}

int RuntimeFirmwareFont::textWidth(const std::string& text) const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_text_width(&data_->font, text.c_str());
}

int RuntimeFirmwareFont::lineHeight() const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_line_height(&data_->font);
}

// Reads a stored number without entering the routines, so it needs no lock and may be called from
// a plot callback.
int RuntimeFirmwareFont::ascent() const {
    return data_->font.ascent;
}

// Makes a one-bit image whose pixel values are indexes into a table of two colours, 0 for white
// and 1 for black.
QImage PictureImage(const DisplayPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // QImage does not clear its pixels when made, and the loop below writes just the inked ones.
    image.fill(0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.ink(x, y))
                image.setPixel(x, y, 1);
    return image;
}

// Scores how well two pictures agree: the pixels inked in both, divided by those inked in at least
// one. With 30 shared pixels out of 40 inked in either, the result is 0.75.
double InkIoU(const DisplayPicture& a, const DisplayPicture& b) {
    long both = 0, either = 0;
    // Covers the larger of each dimension, so ink outside the smaller picture lowers the score.
    // ink is therefore asked about points beyond a picture's own size.
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inA = a.ink(x, y), inB = b.ink(x, y);
            both += inA && inB;
            either += inA || inB;
        }
    // Two blank pictures agree fully, and the case avoids dividing 0 by 0.
    return either == 0 ? 1.0 : double(both) / double(either);
}

namespace {

// Reads the inputs of the options, the face files among them. A face file is given to the font
// database once: the window makes its font again at every change of a setting. The file is read
// again when it changed. The options keep the names of the files given.
std::optional<QString> ReadFacesAndInputs(ExportOptions& options, const ExportOptions& given) {
    // A face already loaded, recognised by path, size and modification time together. A changed
    // file matches no entry and is loaded again under a new one.
    struct LoadedFace {
        QString path;
        qint64 size;
        QDateTime modified;
        std::string family;
    };
    static std::mutex facesMutex;
    static std::vector<LoadedFace> faces;
    // The faces still to be loaded, as pointers into options: the path, and the family name that
    // goes with it. They are used again after ReadInputs, so options has to stay in place until
    // then.
    std::vector<std::pair<QString*, std::string*>> loading;
    {
        const std::lock_guard<std::mutex> lock(facesMutex);
        for (const auto& input : {std::pair{&options.fontFile, &options.font.family},
                                  std::pair{&options.latinFontFile, &options.latinFamily}}) {
            QString* const path = input.first;
            std::string* const family = input.second;
            if (path->isEmpty())
                continue;
            const QFileInfo file(QFile::decodeName(ArgumentBytes(*path)));
            const auto known = std::find_if(faces.begin(), faces.end(), [&](const LoadedFace& face) {
                return face.path == *path && face.size == file.size() && face.modified == file.lastModified();
            });
            // A known face gets its remembered family, and its path is emptied so that ReadInputs
            // finds no file to load.
            if (known != faces.end()) {
                *family = known->family;
                path->clear(); // read already
            } else {
                loading.emplace_back(path, family);
            }
        }
    }
    // Copies of the paths as they were asked for, so the entries made below do not depend on what
    // ReadInputs leaves in the options.
    std::vector<QString> loadedPaths;
    for (const auto& [path, family] : loading)
        loadedPaths.push_back(*path);
    // Runs without the lock. On an error nothing is remembered, so the next attempt loads the file
    // anew.
    if (std::optional<QString> error = ReadInputs(options))
        return error;
    {
        const std::lock_guard<std::mutex> lock(facesMutex);
        for (std::size_t i = 0; i < loading.size(); ++i) {
            const QFileInfo file(QFile::decodeName(ArgumentBytes(loadedPaths[i])));
            faces.push_back({loadedPaths[i], file.size(), file.lastModified(), *loading[i].second});
        }
    }
    // Puts back the paths emptied above, so later steps see the names the caller gave.
    options.fontFile = given.fontFile;
    options.latinFontFile = given.latinFontFile;
    return std::nullopt;
}

// The header's own count of the bytes of its tables where it tells one (it is made with every
// option of the command line, such as the bits a pixel, that the tables may not know of).
std::size_t HeaderTableBytes(const std::string& header, std::size_t countedByTables) {
    // Looks at the first line alone, for digits directly before " bytes of tables". From "font,
    // 5120 bytes of tables" start walks left to the 5 and 5120 is returned. Without the phrase, or
    // without a digit before it, the caller's count is used.
    const std::string firstLine = header.substr(0, header.find('\n'));
    const std::size_t counted = firstLine.rfind(" bytes of tables");
    if (counted != std::string::npos) {
        std::size_t start = counted;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(firstLine[start - 1])))
            --start;
        if (start < counted)
            return std::stoul(firstLine.substr(start, counted - start));
    }
    return countedByTables;
}

} // namespace

// Each step needs the one before it, and the first that fails returns its message in place of a
// preview.
std::variant<FirmwareFontPreview, QString> MakeFirmwareFontPreview(const ExportOptions& given) {
    FirmwareFontPreview preview;
    preview.options = given;
    // A reference into the preview, so the family found by reading a face file is kept there,
    // where EngineOnDisplay looks for it.
    ExportOptions& options = preview.options;
    if (options.pixelSize <= 0)
        return QStringLiteral("a firmware font needs its pixel size (--px)");
    if (const std::optional<QString> error = ReadFacesAndInputs(options, given))
        return *error;
    // Checked after the faces are read, since a face file decides the family. Going on would show
    // glyphs of another font under the requested name.
    if (const std::optional<QString> drawn = FontReplacement(options.font))
        return "the font family \"" + QString::fromStdString(options.font.family) +
               "\" cannot be loaded: the engine would draw " + *drawn + " in its place";
    // Yields either the model or a list of messages, which are returned one to a line.
    auto glyphs = FirmwareGlyphs(options, &preview.warnings);
    if (const auto* missing = std::get_if<QStringList>(&glyphs))
        return missing->join('\n');
    preview.model = std::move(std::get<GlyphModel>(glyphs));
    auto header = FirmwareFontText(preview.model, options);
    if (const auto* error = std::get_if<QString>(&header))
        return *error;
    preview.header = std::move(std::get<std::string>(header));

    // The tables as the header holds them, for the figures; in the dense packing for the routines.
    FirmwareHeaderOptions tableOptions;
    tableOptions.prefix = options.prefix;
    // The same choice is kept in preview.yeh, so MissingCharacters accepts U+064A when the font
    // holds the character drawn for it.
    tableOptions.yehFor0xED = preview.yeh = options.arabicYeh ? char32_t(0x064A) : char32_t(0x06CC);
    if (options.packingChosen)
        tableOptions.packing = options.packing;
    // Two sets from one model: tables follows the chosen packing and gives the sizes, dense is
    // what the runtime routines can read. When no packing was chosen both are dense.
    FirmwareTables tables, dense;
    try {
        tables = MakeFirmwareTables(preview.model, tableOptions);
        tableOptions.packing.reset();
        dense = MakeFirmwareTables(preview.model, tableOptions);
    } catch (const FirmwareHeaderError& error) {
        return QString::fromUtf8(error.what());
    }
    preview.font.emplace(dense);
    FirmwareFigures& f = preview.figures;
    f.characters = int(tables.codes.values.size());
    f.glyphs = int(tables.glyphs);
    f.tableBytes = HeaderTableBytes(preview.header, tables.bytes());
    f.boxTableBytes = tables.boxBytes();
    // Leaves out the tables that only the box routines read. With 9000 bytes of tables, 400 of
    // them for boxes, it is 8600 plus the constant.
    f.avrProgram = f.tableBytes - f.boxTableBytes + kAvrProgramBesideTables;
    f.lineHeight = preview.font->lineHeight();
    // The comparison is strict, so among equally wide glyphs the first one is named.
    for (const Glyph& g : preview.model.glyphs)
        if (g.bitmap.width > f.widestGlyph) {
            f.widestGlyph = g.bitmap.width;
            f.widestText = g.text;
        }
    for (long code : tables.codes.values)
        preview.held += char32_t(code);
    return preview;
}

// Gives a blank picture when the preview has no font. The text is handed over as UTF-8.
DisplayPicture DrawOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height) {
    DisplayPicture picture(width, height);
    if (font.font)
        font.font->drawBox(text.toStdString(), 0, 0, width, height,
                           [&picture](int x, int y) { picture.set(x, y); });
    return picture;
}

// Lays the text out with Qt but places the rows by the firmware font's line height and ascent, so
// the result can be compared pixel by pixel with that of DrawOnDisplay.
DisplayPicture EngineOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height) {
    DisplayPicture picture(width, height);
    if (!font.font || width <= 0 || height <= 0)
        return picture;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QFont engineFont =
        EngineFont(font.options.font.family, font.options.pixelSize, font.options.font.bold);
    const int lineHeight = font.font->lineHeight();
    QString plain = text;
    // The pair has to go first: replacing a lone "\r" before it would turn "\r\n" into two line
    // ends and add an empty row.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // Drops just one: "a\n\n" becomes "a\n", which still splits into "a" and an empty row.
    if (plain.endsWith('\n'))
        plain.chop(1); // a line end at the end opens no empty line
    int row = 0;
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        for (const QString& paragraph : plain.split(QChar('\n'))) {
            QTextLayout layout(paragraph, engineFont);
            // Without AlignAbsolute, Qt swaps left and right in right-to-left text, and the lines
            // would stand at the left edge.
            QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            std::vector<QTextLine> lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width decides how much text the line takes, so it is set before the next
                // line is created.
                line.setLineWidth(width);
                lines.push_back(line);
            }
            layout.endLayout();
            // A paragraph that gave no line still takes a row: the invalid line stands in for it,
            // is not drawn, but is counted.
            if (lines.empty())
                lines.push_back(QTextLine());
            for (const QTextLine& line : lines) {
                // Draws whole rows only. With a height of 50 and lines of 20, rows 0 and 1 fit,
                // and row 2 would need 60. As row then stops growing, the paragraphs that follow
                // stop here too.
                if ((row + 1) * lineHeight > height)
                    break;
                if (line.isValid()) {
                    // Each line on its own baseline, one line height below the last.
                    const double baseline = double(row * lineHeight + font.font->ascent());
                    // Qt adds the line's own position and ascent to the point given, so both are
                    // taken off. For row 1 with line height 20, font ascent 15, line ascent 14 and
                    // y 0, the baseline is 35 and the point is at 21.
                    line.draw(&painter, QPointF(0, baseline - line.ascent() - line.y()));
                }
                ++row;
            }
        }
    }
    // Any pixel that is not pure white counts as ink, the grey edges of antialiased text included.
    // The mask drops the alpha byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                picture.set(x, y);
    return picture;
}

// Lists each character once, in the order of first appearance. It goes by code point, so a
// surrogate pair counts as one character. Line ends are skipped.
std::u32string MissingCharacters(const FirmwareFontPreview& font, const QString& text) {
    auto holds = [&](char32_t c) { return font.held.find(c) != std::u32string::npos; };
    std::u32string missing;
    for (char32_t c : text.toStdU32String()) {
        if (c == U'\n' || c == U'\r' || holds(c) || missing.find(c) != std::u32string::npos)
            continue;
        // The routines draw Arabic yeh and kaf as the font's yeh and keheh where it lacks them.
        if ((c == 0x064A && holds(font.yeh)) || (c == 0x0643 && holds(0x06A9)))
            continue;
        missing += c;
    }
    return missing;
}

QString MissingCharactersSentence(const std::u32string& missing) {
    if (missing.empty())
        return {};
    QStringList names;
    for (char32_t c : missing) {
        const QString name = QString::fromStdString(CodePointName(c));
        // A control character has nothing to show between quotation marks, so its name stands
        // alone.
        names << (IsControlCharacter(c) ? name
                                        : "\u00AB" + QString::fromUcs4(&c, 1) + "\u00BB (" + name + ")");
    }
    // Joins one name as "A", two as "A and B", three as "A, B and C".
    QString list = names.first();
    for (qsizetype i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return "The font does not hold " + list + (missing.size() == 1 ? ": it is" : ": they are") +
           " drawn as a hollow box.";
}

// Quotes arguments for a POSIX shell. An argument with a character outside the plain ASCII set
// goes in single quotes, and a quote inside it closes, escapes and reopens them: it's becomes
// 'it'\''s'. An empty argument is quoted too, or it would vanish from the line.
QString ShellCommandLine(const QStringList& arguments) {
    QStringList quoted;
    for (const QString& argument : arguments) {
        const bool plain = !argument.isEmpty() && std::all_of(argument.begin(), argument.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                   QStringLiteral("_-./=:,+%@").contains(c);
        });
        quoted << (plain ? argument : "'" + QString(argument).replace("'", "'\\''") + "'");
    }
    return quoted.join(' ');
}

} // namespace glyfora

namespace glyfora {
namespace {

// The options of other helpers' firmware features that the window offers where the command line
// has them, each taking a value.
const QStringList& ChoiceOptions() {
    static const QStringList names{"--bpp", "--latin-font", "--script", "--strings"};
    return names;
}

} // namespace

// Writes the settings as arguments, leaving out those at their default. A face file takes
// precedence over the family. The output file is not among them.
QStringList FirmwareFontArguments(const FirmwareFontSettings& s) {
    QStringList arguments;
    if (!s.fontFile.isEmpty())
        arguments << "--font-file" << s.fontFile;
    else
        arguments << "--font" << s.family;
    arguments << "--px" << QString::number(s.pixelSize);
    if (s.bold)
        arguments << "--bold";
    if (s.prefix != QLatin1String("glyph"))
        arguments << "--prefix" << s.prefix;
    if (!s.letters.isEmpty())
        arguments << "--letters" << s.letters;
    if (s.onlyLetters)
        arguments << "--no-default-letters";
    if (s.arabicYeh)
        arguments << "--yeh"
                  << "arabic";
    if (!s.packing.isEmpty())
        arguments << "--pack" << s.packing;
    // An empty value means the choice was not made, so its option is left out.
    for (const auto& [name, value] : s.choices)
        if (!value.isEmpty())
            arguments << name << value;
    if (s.keepDefaultLetters)
        arguments << "--keep-default-letters";
    return arguments + s.others;
}

// The first element takes the place of the program name, which the parser expects as in a real
// command line.
ParseResult ParseFirmwareFontSettings(const FirmwareFontSettings& settings,
                                      const QStringList& installedFamilies) {
    return ParseExportArguments(QStringList{"glyfora-export"} + FirmwareFontArguments(settings),
                                installedFamilies);
}

// The reverse of FirmwareFontArguments. The parser checks the arguments and supplies the values it
// interprets; a second walk over the raw arguments then picks up the texts as typed and keeps
// whatever the window has no setting for.
std::variant<FirmwareFontSettings, UsageError> FirmwareFontSettingsFrom(const QStringList& given,
                                                                        const QStringList& installedFamilies,
                                                                        const QString& defaultFamily) {
    // An option as "--name value", "--name=value" or with one dash.
    struct Token {
        QString name;
        std::optional<QString> inlineValue;
    };
    auto token = [](const QString& argument) -> std::optional<Token> {
        if (!argument.startsWith('-') || argument == "-" || argument == "--")
            return std::nullopt;
        // Brings the spellings to one form: "-px=16" becomes "--px=16", then the name "--px" with
        // the value "16".
        QString name = argument.startsWith("--") ? argument : "-" + argument;
        std::optional<QString> value;
        const qsizetype equals = name.indexOf('=');
        if (equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        // The short option gained a second dash above; this takes it back.
        if (name == "--o")
            name = "-o";
        return Token{name, value};
    };
    bool hasPixelSize = false, hasFace = false;
    for (const QString& argument : given)
        if (const auto t = token(argument)) {
            hasPixelSize = hasPixelSize || t->name == "--px";
            hasFace = hasFace || t->name == "--font" || t->name == "--font-file";
        }
    // Fills in a face and a size where none was given, before parsing.
    QStringList arguments = given;
    if (!hasFace && !defaultFamily.isEmpty())
        arguments = QStringList{"--font", defaultFamily} + arguments;
    if (!hasPixelSize)
        arguments << "--px"
                  << "16";
    const ParseResult parsed =
        ParseExportArguments(QStringList{"glyfora-export"} + arguments, installedFamilies);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return *error;
    const ExportOptions& options = std::get<ParsedArguments>(parsed).options;

    FirmwareFontSettings s;
    s.family = QString::fromStdString(options.font.family);
    s.pixelSize = options.pixelSize;
    s.bold = options.font.bold;
    s.arabicYeh = options.arabicYeh;
    s.onlyLetters = !options.defaultCharacters;
    s.prefix = QString::fromStdString(options.prefix);
    // The setting holds the packing's name. It stays empty when none was chosen, so that no --pack
    // is written back.
    if (options.packingChosen)
        for (const PackingRow& row : Packings())
            if (row.packing == options.packing)
                s.packing = QString::fromUtf8(row.name.data(), qsizetype(row.name.size()));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const std::optional<Token> t = token(arguments[i]);
        // The value after "=", or else the next argument, which is consumed by moving i onto it.
        // Call it once for an option that takes a value, and only when t is set.
        auto value = [&]() {
            return t->inlineValue ? *t->inlineValue : i + 1 < arguments.size() ? arguments[++i] : QString();
        };
        if (!t) {
            s.others << arguments[i];
        } else if (t->name == "--font-file") {
            s.fontFile = value();
        } else if (t->name == "--letters") {
            s.letters = value();
        } else if (t->name == "-o") {
            s.output = value();
            if (s.output == QLatin1String("-"))
                s.output.clear(); // the window saves to a file it asks for, never to its standard output
        } else if (ChoiceOptions().contains(t->name)) {
            s.choices[t->name] = value();
        } else if (QStringList{"--font", "--px", "--prefix", "--yeh", "--pack"}.contains(t->name)) {
            // The call is still needed to step over the value: without it the 16 of "--px 16"
            // would end up in others.
            value(); // read back from the options above
        } else if (t->name == "--keep-default-letters") {
            s.keepDefaultLetters = true;
        } else if (t->name == "--bold" || t->name == "--no-default-letters") {
        } else {
            // Kept exactly as given. A separate value that follows comes round as an argument
            // without a dash and is added right after it, so "--name value" stays together.
            s.others << arguments[i];
        }
    }
    // The file decides the face, so no family is kept beside it.
    if (!s.fontFile.isEmpty())
        s.family.clear();
    return s;
}

} // namespace glyfora
