#include "firmware_preview.h"

#include "export_command.h"
#include "firmware_font.h"

#include "extract/engine_glyphs.h"
#include "firmware/runtime_font.h"
#include "text/character_name.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace glyfora {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The number a constant's definition stands for: 12, (-3), ((p__char_t)255), 1740u; nothing
// for a macro with parameters or a type.
std::optional<long> DefinedNumber(std::string_view value) {
    std::size_t end = value.size();
    while (end > 0 && (value[end - 1] == ')' || value[end - 1] == ' '))
        --end;
    if (end > 0 && value[end - 1] == 'u')
        --end;
    std::size_t start = end;
    while (start > 0 && value[start - 1] >= '0' && value[start - 1] <= '9')
        --start;
    if (start == end)
        return std::nullopt;
    const bool negative = start > 0 && value[start - 1] == '-';
    // Before the number only opening brackets, a cast and the sign.
    for (std::size_t i = 0; i + (negative ? 1 : 0) < start; ++i)
        if (value[i] != '(' && value[i] != ')' && value[i] != ' ' && !IsIdentifierChar(value[i]))
            return std::nullopt;
    const long n = std::strtol(std::string(value.substr(start, end - start)).c_str(), nullptr, 10);
    return negative ? -n : n;
}

int ElementBytes(std::string_view type) {
    if (type == "unsigned char")
        return 1;
    if (type == "unsigned long")
        return 4;
    return 2; // unsigned short, and an int on an 8-bit chip
}

// The array's values between its braces, comments left out.
std::vector<long> ArrayValues(std::string_view body) {
    std::vector<long> values;
    std::size_t i = 0;
    while (i < body.size()) {
        if (body.compare(i, 2, "/*") == 0) {
            const std::size_t close = body.find("*/", i + 2);
            i = close == std::string_view::npos ? body.size() : close + 2;
        } else if (body[i] == '-' || (body[i] >= '0' && body[i] <= '9')) {
            std::size_t j = i + 1;
            while (j < body.size() && body[j] >= '0' && body[j] <= '9')
                ++j;
            values.push_back(std::strtol(std::string(body.substr(i, j - i)).c_str(), nullptr, 10));
            i = j;
        } else {
            ++i;
        }
    }
    return values;
}

template <class T> struct Column { std::vector<T> values; };

} // namespace

std::optional<FirmwareTables> ReadFirmwareTables(std::string_view header, std::string_view prefix) {
    const std::string upper = Upper(prefix);
    const std::string implemented = "#define " + upper + "__IMPLEMENTED";
    std::size_t at = header.find(implemented);
    if (at == std::string_view::npos)
        return std::nullopt;
    FirmwareTables tables;
    const std::string define = "#define " + upper + "__";
    const std::string table = "static const ";
    const std::string tablePrefix = std::string(prefix) + "__";
    at += implemented.size();
    while (at < header.size()) {
        const std::size_t lineEnd = std::min(header.find('\n', at), header.size());
        const std::string_view line = header.substr(at, lineEnd - at);
        if (line.rfind(define, 0) == 0) {
            const std::string_view rest = line.substr(define.size());
            const std::size_t blank = rest.find(' ');
            const std::string_view name = rest.substr(0, blank);
            if (blank != std::string_view::npos && name.find('(') == std::string_view::npos)
                if (const std::optional<long> n = DefinedNumber(rest.substr(blank + 1)))
                    tables.constants[std::string(name)] = *n;
        } else if (line.rfind(table, 0) == 0) {
            // static const TYPE prefix__NAME[] PREFIX__MEM = { ... };
            const std::size_t nameAt = line.find(tablePrefix, table.size());
            const std::size_t bracket = line.find("[]", table.size());
            const std::size_t open = header.find('{', at);
            const std::size_t close = header.find("};", at);
            if (nameAt == std::string_view::npos || bracket == std::string_view::npos || bracket < nameAt ||
                open == std::string_view::npos || close == std::string_view::npos || close < open)
                break; // the routines' own static tables, if any, come after the font's
            const std::string_view type = line.substr(table.size(), nameAt - table.size() - 1);
            const std::string name(
                line.substr(nameAt + tablePrefix.size(), bracket - nameAt - tablePrefix.size()));
            std::vector<long> values = ArrayValues(header.substr(open + 1, close - open - 1));
            tables.bytes += std::max<std::size_t>(1, values.size()) * std::size_t(ElementBytes(type));
            tables.tables[name] = std::move(values);
            at = std::min(header.find('\n', close), header.size()) + 1; // past a comment after it
            continue;
        } else if (!line.empty() && line[0] != '#' && line.rfind("typedef", 0) != 0 &&
                   line.rfind("/*", 0) != 0) {
            break; // the routines
        }
        at = lineEnd + 1;
    }
    if (tables.tables.empty())
        return std::nullopt;
    return tables;
}

struct RuntimeFirmwareFont::Data {
    glyfora_runtime_font font{};
    Column<unsigned long> codes, bitmapAt;
    Column<unsigned short> first, oddChar, ligAlef, ligGlyph, mirrorOf, mirrorTo, kernFirst, kernSecond,
        kernAdjust, chars1256;
    Column<unsigned char> classes, oddForms, mirrorKind, codes1256, records, bitmaps;
};

std::optional<RuntimeFirmwareFont> RuntimeFirmwareFont::FromTables(const FirmwareTables& tables) {
    auto data = std::make_shared<Data>();
    bool complete = true;
    auto fill = [&](auto& column, const char* name, auto& pointer) {
        const auto found = tables.tables.find(name);
        if (found == tables.tables.end()) {
            complete = false;
            return;
        }
        using T = typename std::decay_t<decltype(column.values)>::value_type;
        for (long v : found->second)
            column.values.push_back(T(v));
        if (column.values.empty())
            column.values.push_back(0);
        pointer = column.values.data();
    };
    glyfora_runtime_font& f = data->font;
    fill(data->codes, "codes", f.codes);
    fill(data->classes, "classes", f.classes);
    fill(data->first, "first", f.first);
    fill(data->oddChar, "odd_char", f.odd_char);
    fill(data->oddForms, "odd_forms", f.odd_forms);
    fill(data->ligAlef, "lig_alef", f.lig_alef);
    fill(data->ligGlyph, "lig_glyph", f.lig_glyph);
    fill(data->mirrorOf, "mirror_of", f.mirror_of);
    fill(data->mirrorTo, "mirror_to", f.mirror_to);
    fill(data->mirrorKind, "mirror_kind", f.mirror_kind);
    fill(data->kernFirst, "kern_first", f.kern_first);
    fill(data->kernSecond, "kern_second", f.kern_second);
    fill(data->kernAdjust, "kern_adjust", f.kern_adjust);
    fill(data->codes1256, "codes1256", f.codes1256);
    fill(data->chars1256, "chars1256", f.chars1256);
    fill(data->records, "records", f.records);
    fill(data->bitmapAt, "bitmap_at", f.bitmap_at);
    fill(data->bitmaps, "bitmaps", f.bitmaps);
    auto constant = [&](const char* name) -> long {
        const auto found = tables.constants.find(name);
        if (found == tables.constants.end()) {
            complete = false;
            return 0;
        }
        return found->second;
    };
    f.packing = int(constant("PACKING"));
    f.ascent = int(constant("ASCENT"));
    f.descent = int(constant("DESCENT"));
    f.chars = int(constant("CHARS"));
    f.odd_chars = int(constant("ODD_CHARS"));
    f.record_bits = int(constant("RECORD_BITS"));
    f.advance_bits = int(constant("ADVANCE_BITS"));
    f.width_bits = int(constant("WIDTH_BITS"));
    f.height_bits = int(constant("HEIGHT_BITS"));
    f.left_bits = int(constant("LEFT_BITS"));
    f.top_bits = int(constant("TOP_BITS"));
    f.left_min = int(constant("LEFT_MIN"));
    f.top_min = int(constant("TOP_MIN"));
    f.glyphs = int(constant("GLYPHS"));
    f.ligatures = int(constant("LIGATURES"));
    f.mirrors = int(constant("MIRRORS"));
    f.kerns = int(constant("KERNS"));
    f.codes1256_count = int(constant("CODES1256"));
    f.box_glyph = int(constant("BOX_GLYPH"));
    f.no_char = static_cast<unsigned short>(constant("NO_CHAR"));
    f.lam = static_cast<unsigned short>(constant("LAM"));
    f.yeh = static_cast<unsigned long>(constant("YEH"));
    if (!complete || f.packing < 0 || f.packing > 4)
        return std::nullopt;
    return RuntimeFirmwareFont(std::move(data));
}

namespace {
// The routines keep the font of the call in a variable of their own build: one call at a time.
std::mutex& RoutinesMutex() {
    static std::mutex mutex;
    return mutex;
}
} // namespace

int RuntimeFirmwareFont::draw(const std::string& text, int xRight, int yTop, void (*plot)(int, int, void*),
                              void* ctx) const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_draw_utf8(&data_->font, text.c_str(), xRight, yTop, plot, ctx);
}

int RuntimeFirmwareFont::textWidth(const std::string& text) const {
    const std::lock_guard<std::mutex> lock(RoutinesMutex());
    return glyfora_runtime_text_width(&data_->font, text.c_str());
}

int RuntimeFirmwareFont::lineHeight() const {
    return glyfora_runtime_line_height(&data_->font);
}

int RuntimeFirmwareFont::ascent() const {
    return data_->font.ascent;
}

QImage DisplayPicture::toImage() const {
    QImage image(width, height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y))
                image.setPixel(x, y, 1);
    return image;
}

double InkIoU(const DisplayPicture& a, const DisplayPicture& b) {
    long both = 0, either = 0;
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inA = a.ink(x, y), inB = b.ink(x, y);
            both += inA && inB;
            either += inA || inB;
        }
    return either == 0 ? 1.0 : double(both) / double(either);
}

std::variant<FirmwareFontPreview, QString> MakeFirmwareFontPreview(const ExportOptions& given) {
    FirmwareFontPreview preview;
    preview.options = given;
    ExportOptions& options = preview.options;
    if (options.pixelSize <= 0)
        return QStringLiteral("a firmware font needs its pixel size (--px)");
    if (!options.fontFile.isEmpty())
        if (const std::optional<QString> error = LoadFontFile(options))
            return *error;
    if (const std::optional<QString> drawn = FontReplacement(options.font))
        return "the font family \"" + QString::fromStdString(options.font.family) +
               "\" cannot be loaded: the engine would draw " + *drawn + " in its place";
    auto glyphs = FirmwareGlyphs(options, &preview.warnings);
    if (const auto* missing = std::get_if<QStringList>(&glyphs))
        return missing->join('\n');
    preview.model = std::move(std::get<GlyphModel>(glyphs));
    auto header = FirmwareFontText(preview.model, options);
    if (const auto* error = std::get_if<QString>(&header))
        return *error;
    preview.header = std::move(std::get<std::string>(header));

    const std::optional<FirmwareTables> tables = ReadFirmwareTables(preview.header, options.prefix);
    if (tables)
        preview.font = RuntimeFirmwareFont::FromTables(*tables);
    if (!preview.font)
        return QStringLiteral("the header's tables could not be read back for the preview");
    FirmwareFigures& f = preview.figures;
    f.characters = int(tables->constants.at("CHARS"));
    f.glyphs = int(tables->constants.at("GLYPHS"));
    f.tableBytes = tables->bytes;
    f.avrProgram = tables->bytes + kAvrProgramBesideTables;
    f.lineHeight = preview.font->lineHeight();
    for (const Glyph& g : preview.model.glyphs)
        if (g.bitmap.width > f.widestGlyph) {
            f.widestGlyph = g.bitmap.width;
            f.widestText = g.text;
        }
    for (long code : tables->tables.at("codes"))
        preview.held += char32_t(code);
    return preview;
}

namespace {
QStringList DisplayLines(const QString& text) {
    QString plain = text;
    plain.remove(QChar('\r'));
    return plain.split(QChar('\n'));
}
} // namespace

DisplayPicture DrawOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height) {
    DisplayPicture picture(width, height);
    if (!font.font)
        return picture;
    const int lineHeight = font.font->lineHeight();
    const QStringList lines = DisplayLines(text);
    for (qsizetype k = 0; k < lines.size() && k * lineHeight < height; ++k)
        font.font->drawUtf8(lines[k].toStdString(), width, int(k) * lineHeight,
                            [&picture](int x, int y) { picture.set(x, y); });
    return picture;
}

DisplayPicture EngineOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height) {
    DisplayPicture picture(width, height);
    if (!font.font || width <= 0 || height <= 0)
        return picture;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QFont engineFont =
        EngineFont(font.options.font.family, font.options.pixelSize, font.options.font.bold);
    const int lineHeight = font.font->lineHeight();
    const QStringList lines = DisplayLines(text);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        for (qsizetype k = 0; k < lines.size() && k * lineHeight < height; ++k) {
            QTextLayout layout(lines[k], engineFont);
            QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                layout.endLayout();
                continue;
            }
            line.setLineWidth(width);
            layout.endLayout();
            const double baseline = double(k * lineHeight + font.font->ascent());
            layout.draw(&painter, QPointF(0, baseline - line.ascent()));
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                picture.set(x, y);
    return picture;
}

std::u32string MissingCharacters(const FirmwareFontPreview& font, const QString& text) {
    auto holds = [&](char32_t c) { return font.held.find(c) != std::u32string::npos; };
    std::u32string missing;
    for (char32_t c : text.toStdU32String()) {
        if (c == U'\n' || c == U'\r' || holds(c) || missing.find(c) != std::u32string::npos)
            continue;
        // The routines draw Arabic yeh and kaf as the font's yeh and keheh where it lacks them.
        if ((c == 0x064A && holds(font.model.yehFor0xED)) || (c == 0x0643 && holds(0x06A9)))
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
        names << (IsControlCharacter(c) ? name
                                        : "\u00AB" + QString::fromUcs4(&c, 1) + "\u00BB (" + name + ")");
    }
    QString list = names.first();
    for (qsizetype i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return "The font does not hold " + list + (missing.size() == 1 ? ": it is" : ": they are") +
           " drawn as a hollow box.";
}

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
