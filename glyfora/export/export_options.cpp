/*
 * Turns the command line into ExportOptions or a single UsageError, and prints the help from the
 * same table. ParseExportArguments registers the rows of OptionTable with Qt's parser, tests the
 * line as a whole, then lets a command end the parse or runs the rows' checks, refusals before
 * settings. A check gets its option's value or absence, the CommandLine for questions about other
 * options, and the ExportOptions that earlier checks have filled. The order of the table is
 * therefore part of the logic: a check that reads pixelSize, forms, format, bpp or outputPath has
 * to stand below the row that sets it.
 */
#include "export_options.h"

#include "arduino_library.h"

#include "argument_text.h"

#include "text/character_name.h"
#include "text/persian_letters.h"
#include "text/windows1256.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QImageWriter>

#include <algorithm>
#include <numeric>
#include <vector>

#ifndef GLYFORA_VERSION
// Used when the build defines no version. The macro has to be a string literal, because
// ExportVersionText joins it to the literals beside it.
#define GLYFORA_VERSION "unknown"
#endif

namespace glyfora {
namespace {

// The message in CheckSize and the help line of --size write this limit out as 48, so a change
// here has to be made there too.
constexpr int kMaxPointSize = 48; // the largest size the window's font dialog offers
constexpr int kDefaultPointSize = 16;
// CheckPixelSize builds its message from these two limits, but the help line of --px spells them
// out as 6 to 64. The lower limit also keeps an accepted size above 0, the value the other checks
// take to mean that no firmware font is wanted.
constexpr int kMinPixelSize = 6; // below this no Persian letter keeps its dots apart
constexpr int kMaxPixelSize = 64;

QString Quoted(const QString& text) {
    return QChar('"') + text + QChar('"');
}

// How a message names one character: the character itself where it can be shown on a line.
QString CharacterName(char32_t codePoint) {
    const QString name = QString::fromStdString(CodePointName(codePoint));
    if (IsControlCharacter(codePoint))
        return name;
    return Quoted(QString::fromUcs4(&codePoint, 1)) + " (" + name + ")";
}

// A field's text as Windows-1256 bytes, or the message naming the first character that has no
// byte or that is a control character, which would break the lines of the output.
std::variant<std::string, UsageError> ToWindows1256(const QString& option, const QString& text) {
    const Windows1256Result result = QStringToWindows1256(text);
    if (!result.ok())
        return UsageError{option + ": " + CharacterName(result.failure->codePoint) +
                          " has no Windows-1256 byte"};
    // The cast matters where char is signed: byte 0xED would be negative there, would compare
    // below 0x20 and would be refused as a control character.
    for (char byte : result.bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x20 || b == 0x7F)
            return UsageError{option + ": " + CharacterName(b) + " is a control character, not a letter"};
    }
    // The code page's best fit writes some characters as others (Persian digits as ASCII ones);
    // the output would hold another letter than the one asked for. Persian yeh alone is taken
    // as 0xED, the yeh of the code page.
    const std::u32string asked = text.toStdU32String();
    // The bytes are decoded again and compared with the request character by character. Both sides
    // are UTF-32, so one index stands for one character even outside the basic plane. A Persian
    // digit one that was written as an ASCII 1 differs here and is refused, with both characters
    // named in the message.
    const std::u32string held = Windows1256ToQString(result.bytes).toStdU32String();
    for (std::size_t i = 0; i < asked.size() && i < held.size(); ++i)
        if (asked[i] != held[i] && asked[i] != 0x06CC)
            return UsageError{option + ": " + CharacterName(asked[i]) +
                              " has no Windows-1256 byte (the code page would write " +
                              CharacterName(held[i]) +
                              " in its place); a firmware font (--px) holds any character"};
    return result.bytes;
}

// An error naming the first byte of an option's text that is not part of valid UTF-8 (which
// ArgumentText keeps as a lone surrogate), by its offset in the argument's bytes, from 0: it
// would otherwise become U+FFFD, a character nobody asked for.
std::optional<UsageError> InvalidUtf8(const QString& option, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0xDC80 || c > 0xDCFF)
            continue;
        // Subtracting 0xDC00 gives the byte back, so 0xDCE9 is reported as 0xE9. The text before
        // it is turned into bytes again because the offset counts bytes and i counts UTF-16 units:
        // after two Persian letters i is 2, but the offset is 4.
        return UsageError{QString("%1: the byte 0x%2 at byte offset %3 is not valid UTF-8; the command line "
                                  "is read as UTF-8")
                              .arg(option)
                              .arg(QString::number(unsigned(c - 0xDC00), 16).toUpper())
                              .arg(ArgumentBytes(text.left(i)).size())};
    }
    return std::nullopt;
}

// A plain decimal number: digits only, no sign, blanks or prefix.
std::optional<int> DecimalNumber(const QString& text) {
    // Six digits at most keep n at 999999 or less, so the sum below cannot overflow an int.
    // Leading zeros are accepted, so "016" is 16. The range an option allows is left to its own
    // check.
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

// The Levenshtein distance: the fewest single characters to insert, delete or replace to turn a
// into b, so "nazly" and "nazli" are 1 apart. One row of the usual table is enough. After round i,
// row[j] is the distance between the first i characters of a and the first j of b, and the last
// cell is the answer. Case counts as a difference here, so ClosestFamilies folds both names first.
int EditDistance(const QString& a, const QString& b) {
    std::vector<int> row(std::size_t(b.size()) + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // The cell up and to the left is needed after row[0] has been overwritten, so it is saved
        // first.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Before it is written, row[j] still holds the value of the round before. It is kept
            // because it is the cell above for this j and the diagonal for the next one.
            const int above = row[std::size_t(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<QString> InstalledFamily(const QString& name, const QStringList& families) {
    // An exact match is looked for first, so that where two families differ only in case, the one
    // typed is taken. Otherwise the first that matches without regard to case is returned in its
    // installed spelling, not in the typed one.
    if (families.contains(name))
        return name;
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return std::nullopt;
}

UsageError UnknownFamily(const QString& name, const QStringList& families) {
    // ClosestFamilies ranks the whole list without dropping the poor matches, so an empty answer
    // here means that the list of families was empty.
    const QStringList closest = ClosestFamilies(name, families, 3);
    QString message = "unknown font family " + Quoted(name);
    if (closest.isEmpty())
        return UsageError{message + "; no font families are installed"};
    return UsageError{message + "; the closest installed: " + closest.join(", ")};
}

// One option as the command line gave it.
struct Given {
    // Tells an option given with an empty value from one left out: --bottom "" asks for no letters
    // at all, while leaving --bottom out keeps the default.
    bool set = false;
    QString value;
};

// The whole command line, for the checks that depend on another option.
class CommandLine {
  public:
    CommandLine(const QCommandLineParser& parser, const QStringList& families)
        : parser_(parser), families_(families) {}
    // Answers from the command line and not from ExportOptions, so a check may ask about an option
    // whose own check has not run yet. CheckSize asks about px and CheckForms about sheet, and
    // both of those rows stand further down. The name is given without dashes.
    bool isSet(const QString& name) const { return parser_.isSet(name); }
    const QStringList& families() const { return families_; }

  private:
    // Both members are references, so the parser and the list of families must outlive this
    // object. ParseExportArguments makes it after the parse and uses it only within that call.
    const QCommandLineParser& parser_;
    const QStringList& families_;
};

// Checks one option's value, or its absence, and sets what it stands for; an error for a value
// that cannot be run.
using Check = std::optional<UsageError> (*)(const Given& given, const CommandLine& line,
                                            ExportOptions& options);

// When a row is read: the commands first (the first given in the table's order wins), then the refused
// options, then the settings in the table's order, each of which may read the settings above it.
enum class Kind { Command, Refusal, Setting };

// The rows of one section must stand together in the table: ExportHelpText prints a title each
// time the section changes, so a stray row would make a title appear twice.
enum class Section { Font, Cutting, Output, Firmware, Other };

// One option of the command line: its names without dashes (the first is the one messages use),
// the name of its value (empty for a switch), the lines --help shows for it, and its check.
struct OptionRow {
    Section section;
    Kind kind;
    QStringList names;
    // Also decides how Qt parses the option: with a name here the option takes a value, and with
    // an empty one it is a switch.
    QString valueName;
    // UTF-8, already broken into lines with \n. ExportHelpText puts the indent before the second
    // and later lines, so the text holds none of its own.
    const char* help;
    // Called without a test for null, so a setting or a refusal must name a check. A command may
    // leave it null, because the loop over the checks passes commands by.
    Check check = nullptr;                         // settings and refusals
    ExportCommand command = ExportCommand::Export; // commands
};

// The value a word names, in any case, among the words each value is spelt with; the message
// names the first spelling of each value.
template <class T> struct Spelling {
    // Must be in lower case, because OneOf lowers the given text before it compares.
    const char* word;
    T value;
};

// The words to accept and the words to show are separate lists, so that another spelling can be
// accepted without appearing in the message: --encoding takes "utf8" but names only "utf-8". The
// result holds either the value or the error, so a caller tests for UsageError before it takes the
// value. The list to show must not be empty, since its first entry is read without a test.
template <class T>
std::variant<T, UsageError> OneOf(const QString& option, const QString& text,
                                  std::initializer_list<Spelling<T>> spellings, const QStringList& shown) {
    const QString word = text.toLower();
    for (const Spelling<T>& s : spellings)
        if (word == QLatin1String(s.word))
            return s.value;
    // Joins the words as a sentence does: persian, arabic and urdu become "persian, arabic or
    // urdu".
    QString alternatives = shown.first();
    for (qsizetype i = 1; i < shown.size(); ++i)
        alternatives += (i + 1 == shown.size() ? " or " : ", ") + shown[i];
    return UsageError{option + " must be " + alternatives + ", not " + Quoted(text)};
}

// An option that changes nothing in a firmware font is refused with --px, as --cal is.
std::optional<UsageError> NothingWithPixelSize(const QString& option, const Given& given,
                                               const ExportOptions& options, const char* why) {
    // A pixelSize of 0 means that --px was not given. CheckPixelSize has to have run by now, so an
    // option that uses this must have its row below px.
    if (!given.set || options.pixelSize == 0)
        return std::nullopt;
    return UsageError{option + " has no meaning with --px: " + why};
}

std::optional<UsageError> CheckFont(const Given& given, const CommandLine& line, ExportOptions& options) {
    // With --font-file alone the family stays unset here; ReadInputs fills it in later with the
    // first family the file holds. When both options are given, this check goes on with --font,
    // and CheckFontFile refuses the pair.
    if (!given.set && line.isSet("font-file"))
        return std::nullopt;
    if (!given.set)
        return UsageError{
            "--font FAMILY is required, or --font-file PATH; --list-fonts shows the families that "
            "can write Persian"};
    const std::optional<QString> family = InstalledFamily(given.value, line.families());
    if (!family)
        return UnknownFamily(given.value, line.families());
    // The installed spelling is kept, not the typed one, so the later steps see the name the font
    // database uses.
    options.font.family = family->toStdString();
    options.font.colour = kBlack;
    return std::nullopt;
}

std::optional<UsageError> CheckSize(const Given& given, const CommandLine& line, ExportOptions& options) {
    // Set before the test for absence, because CheckCalibration works from the size whether or not
    // --size was given.
    options.font.pointSize = kDefaultPointSize;
    if (!given.set)
        return std::nullopt;
    // Asked of the command line, because the row of px stands below this one and pixelSize has not
    // been set yet.
    if (line.isSet("px"))
        return UsageError{
            "--size and --px both set the size: --px N gives the firmware font's size in pixels, "
            "--size the window's in points"};
    const std::optional<int> size = DecimalNumber(given.value);
    if (!size || *size < 1 || *size > kMaxPointSize)
        return UsageError{"--size must be a whole number of points from 1 to 48, not " + Quoted(given.value)};
    options.font.pointSize = *size;
    return std::nullopt;
}

// From here on a pixelSize above 0 marks the run as a firmware font: the checks below use it to
// refuse options that have no meaning for one, and NeedsFirmwareFont to refuse those that need
// one.
std::optional<UsageError> CheckPixelSize(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    const std::optional<int> px = DecimalNumber(given.value);
    if (!px || *px < kMinPixelSize || *px > kMaxPixelSize)
        return UsageError{QString("--px must be a whole number of pixels from %1 to %2, not %3")
                              .arg(kMinPixelSize)
                              .arg(kMaxPixelSize)
                              .arg(Quoted(given.value))};
    options.pixelSize = *px;
    // Set here so that, with no --forms on the line, CheckForms leaves the method as exact and
    // CheckCalibration refuses --cal.
    options.forms = FormMethod::Exact;
    return std::nullopt;
}

std::optional<UsageError> CheckForms(const Given& given, const CommandLine& line, ExportOptions& options) {
    // With --px, only "exact", in any case, gets past this test, so the method that CheckPixelSize
    // chose cannot be replaced by another.
    if (given.set && options.pixelSize > 0 && given.value.toLower() != "exact")
        return UsageError{
            "--px makes a firmware font, whose glyphs are each drawn alone as the engine shapes "
            "them: --forms " +
            given.value + " cannot go with it"};
    if (given.set) {
        auto forms = OneOf<FormMethod>(
            "--forms", given.value,
            {{"cut", FormMethod::Cut}, {"exact", FormMethod::Exact}, {"both", FormMethod::Both}},
            {"cut", "exact", "both"});
        if (auto* error = std::get_if<UsageError>(&forms))
            return *error;
        options.forms = std::get<FormMethod>(forms);
    }
    // Tested outside the block above, on the method finally chosen. The command line is asked
    // because sheetPath is filled only by CheckSheet, further down the table.
    if (options.forms == FormMethod::Both && !line.isSet("sheet"))
        return UsageError{"--forms both needs --sheet FILE, which shows the two methods side by side; the "
                          "output holds the cut forms"};
    return std::nullopt;
}

// The window sets the calibration to size div 16 and holds it to one digit of at most size div
// 8: beyond that the joining letter's width swallows the forms.
std::optional<UsageError> CheckCalibration(const Given& given, const CommandLine&, ExportOptions& options) {
    // Reads the final method, so it has to come after CheckForms. It also catches --cal with --px,
    // which has set the method to exact.
    if (given.set && options.forms == FormMethod::Exact)
        return UsageError{"--cal has no meaning with --forms exact: each form is cut at its own ink, and no "
                          "joining letter is measured"};
    const int points = options.font.pointSize;
    // Whole-number division: 16 points give a default of 1 and a limit of 2, 48 points give 3 and
    // 6, and 7 points give 0 and 0. The default is stored before the test for absence, so it holds
    // when --cal is left out.
    options.calibration = points / 16;
    if (!given.set)
        return std::nullopt;
    // The length is tested before the number, so "02" is refused although its value might be
    // allowed. No limit is lost by that, since the largest size, 48, allows 6 at most.
    const std::optional<int> n = given.value.size() == 1 ? DecimalNumber(given.value) : std::nullopt;
    if (!n || *n > points / 8)
        return UsageError{QString("--cal must be one digit from 0 to %1 at %2 points (at most the size div "
                                  "8), not %3; larger calibrations give meaningless widths")
                              .arg(points / 8)
                              .arg(points)
                              .arg(Quoted(given.value))};
    options.calibration = *n;
    return std::nullopt;
}

// A reference text of the band, as Windows-1256 bytes into the field, when its length is one the
// rule allows; the message is the option, the rule, and the text as given.
std::optional<UsageError> CheckReferenceText(const QString& option, const Given& given,
                                             const ExportOptions& options, std::string& field,
                                             bool (*allowed)(std::size_t length), const char* rule) {
    // An option left out keeps the text that ExportOptions starts with. An empty text is a
    // different case and goes on to the length rule.
    if (!given.set)
        return std::nullopt;
    if (auto refused = NothingWithPixelSize(option, given, options,
                                            "a firmware font keeps each glyph whole, on the face's own line "
                                            "box; the band of --top and --bottom is for the cut forms"))
        return refused;
    // Comes before the conversion, so that a broken byte is reported by its value and offset and
    // not as a character without a Windows-1256 byte.
    if (auto invalid = InvalidUtf8(option, given.value))
        return invalid;
    auto bytes = ToWindows1256(option, given.value);
    if (auto* error = std::get_if<UsageError>(&bytes))
        return *error;
    // The field is written before its length is known to be allowed. That does no harm: on an
    // error ParseExportArguments returns the error alone, and the options filled so far are
    // dropped.
    field = std::get<std::string>(bytes);
    // Windows-1256 has one byte for each character, so the length in bytes is the number of
    // characters the rule speaks of.
    if (!allowed(field.size()))
        return UsageError{option + " " + rule + Quoted(given.value)};
    return std::nullopt;
}

std::optional<UsageError> CheckTop(const Given& given, const CommandLine&, ExportOptions& options) {
    // The rule can be passed as a plain function pointer because the lambda captures nothing. A
    // length of exactly 1 refuses the empty text as well.
    return CheckReferenceText(
        "--top", given, options, options.top, [](std::size_t length) { return length == 1; },
        "must be exactly one character, the letter that reaches highest, not ");
}

std::optional<UsageError> CheckBottom(const Given& given, const CommandLine&, ExportOptions& options) {
    // An empty text passes this rule, unlike that of --top, so --bottom "" is a way to ask for no
    // low letters.
    return CheckReferenceText(
        "--bottom", given, options, options.bottom, [](std::size_t length) { return length <= 3; },
        "takes at most 3 characters, the letters that reach lowest, not ");
}

// The characters --letters adds to a firmware font: any the face has, each once.
std::optional<UsageError> CheckFirmwareLetters(const Given& given, ExportOptions& options) {
    // Goes by UTF-32 code points, so a character outside the basic plane counts as one and not as
    // two halves. No Windows-1256 byte is asked for here, unlike in the other branch of --letters.
    for (char32_t c : given.value.toStdU32String()) {
        // Refuses the controls below 0x20, and 0x7F to 0x9F, which are DEL and the second control
        // block. The no-break space, 0xA0, is the first character accepted above them.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return UsageError{"--letters: " + CharacterName(c) + " is a control character, not a letter"};
        // Keeps the first of each character, in the order given, so "abca" adds a, b and c.
        if (options.extraCharacters.find(c) == std::u32string::npos)
            options.extraCharacters += c;
    }
    if (options.extraCharacters.empty())
        return UsageError{"--letters is empty; leave it out for the default characters"};
    return std::nullopt;
}

std::optional<UsageError> CheckLetters(const Given& given, const CommandLine&, ExportOptions& options) {
    // Tested before the ways part, so that both the firmware font and the letter forms name a
    // broken byte in the same manner.
    if (given.set)
        if (auto invalid = InvalidUtf8("--letters", given.value))
            return invalid;
    // The firmware font takes its characters as code points in extraCharacters, and letters stays
    // as it was. Without --px the text becomes Windows-1256 bytes in letters.
    if (given.set && options.pixelSize > 0)
        return CheckFirmwareLetters(given, options);
    if (!given.set) {
        options.letters = PersianLetters;
        return std::nullopt;
    }
    auto converted = ToWindows1256("--letters", given.value);
    if (auto* error = std::get_if<UsageError>(&converted))
        return *error;
    // The set given replaces the default instead of adding to it. Repeats are found by byte, after
    // the conversion, so U+06CC and U+064A, which both become 0xED, count as one letter.
    options.letters.clear();
    for (char c : std::get<std::string>(converted))
        if (options.letters.find(c) == std::string::npos)
            options.letters.push_back(c);
    if (options.letters.empty())
        return UsageError{"--letters is empty; leave it out for the 34 Persian letters"};
    return std::nullopt;
}

std::optional<UsageError> CheckFormat(const Given& given, const CommandLine&, ExportOptions& options) {
    // Set before the test for absence, because CheckEncoding and CheckPacking below read the
    // format: with --px alone they already find C.
    if (options.pixelSize > 0)
        options.format = ExportFormat::C;
    if (!given.set)
        return std::nullopt;
    auto format = OneOf<ExportFormat>(
        "--format", given.value, {{"basic", ExportFormat::Basic}, {"c", ExportFormat::C}}, {"basic", "c"});
    if (auto* error = std::get_if<UsageError>(&format))
        return *error;
    // Only an explicit --format basic gets here. It is refused instead of being quietly overruled
    // by --px.
    if (options.pixelSize > 0 && std::get<ExportFormat>(format) != ExportFormat::C)
        return UsageError{"--px makes a firmware font, which is a C header: use --format c"};
    options.format = std::get<ExportFormat>(format);
    return std::nullopt;
}

// An option that only the firmware font (--px) has: the reason it is refused without it.
std::optional<UsageError> NeedsFirmwareFont(const QString& option, const ExportOptions& options) {
    // Looks only at the pixel size, not at whether the option was given, so a caller must first
    // return for an option that is absent; otherwise a plain run without --px would be refused.
    if (options.pixelSize > 0)
        return std::nullopt;
    return UsageError{option + " is for the firmware font: add --px N (its pixel size)"};
}

bool IsCIdentifier(const QString& text) {
    // The empty text is ruled out first, because text[0] is read in the same condition. Forty
    // characters is the longest accepted.
    if (text.isEmpty() || text.size() > 40 || (text[0] >= u'0' && text[0] <= u'9'))
        return false;
    // The ranges are spelt out in ASCII because QChar's own letter and digit tests accept those of
    // other scripts, Persian among them.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

std::optional<UsageError> CheckPrefix(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--prefix", options))
        return refused;
    // C reserves names that start with two underscores or with an underscore and a capital, so
    // "__f" and "_F" are refused while "_f" passes. The size is tested before the second character
    // is read, since "_" alone has none.
    if (!IsCIdentifier(given.value) || given.value.startsWith("__") ||
        (given.value.size() > 1 && given.value[0] == u'_' && given.value[1].isUpper()))
        return UsageError{"--prefix must be a C identifier of at most 40 letters, digits and _, not starting "
                          "with a digit or a reserved _ (as in nazli16), not " +
                          Quoted(given.value)};
    options.prefix = given.value.toStdString();
    return std::nullopt;
}

std::optional<UsageError> CheckArduinoLibrary(const Given& given, const CommandLine& line,
                                              ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--arduino-library", options))
        return refused;
    // This and the next test concern where the font goes. ExportLibrary writes a folder and opens
    // neither the output file nor the sheet, so either option would have no effect if it were let
    // through.
    if (line.isSet("o"))
        return UsageError{"--arduino-library writes the font into the library folder: leave out -o"};
    if (line.isSet("sheet"))
        return UsageError{"--sheet draws the glyphs of a header written with -o, not of a library folder"};
    QByteArray folder = ArgumentBytes(given.value);
    // The name is taken the same way as in ExportLibrary, and the two must stay alike, or the name
    // checked here would not be the name written. "libs/Nazli16/" gives "Nazli16"; a path without
    // a slash is its own name, since lastIndexOf then gives -1 and the part taken starts at 0.
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    const QByteArray name = folder.mid(folder.lastIndexOf('/') + 1);
    if (!IsLibraryName(name))
        return UsageError{"--arduino-library " + Quoted(ArgumentForMessage(given.value)) +
                          ": the folder's name names the library and its header, so it must be letters and "
                          "digits with _ . - inside, at most 63 (as in Nazli16)"};
    // Kept as typed, with any slashes at its end; ExportLibrary takes them off again when it makes
    // the folder's name.
    options.libraryPath = given.value;
    return std::nullopt;
}

// A small number among a few, for --bpp and --phases.
std::optional<UsageError> CheckOneOfNumbers(const QString& option, const Given& given,
                                            std::initializer_list<int> allowed, int& value) {
    // Expects an option that was given, because an empty text is no number and would be refused.
    // The value is written only on success, so a refused number leaves the default in place.
    const std::optional<int> number = DecimalNumber(given.value);
    if (!number || std::find(allowed.begin(), allowed.end(), *number) == allowed.end()) {
        // Lists the allowed numbers in the order of the call, so {1, 2, 4, 8} reads "1, 2, 4 or
        // 8".
        QString names;
        for (auto a = allowed.begin(); a != allowed.end(); ++a)
            names += (a == allowed.begin()     ? ""
                      : a + 1 == allowed.end() ? " or "
                                               : ", ") +
                     QString::number(*a);
        return UsageError{option + " must be " + names + ", not " + Quoted(given.value)};
    }
    value = *number;
    return std::nullopt;
}

std::optional<UsageError> CheckBpp(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--bpp", options))
        return refused;
    if (auto error = CheckOneOfNumbers("--bpp", given, {1, 2, 4, 8}, options.bpp))
        return error;
    // packingChosen is set by CheckPacking, whose row stands above this one. It records that
    // --pack was given, whatever packing it named, so the default packing does not set off this
    // refusal.
    if (options.bpp > 1 && options.packingChosen)
        return UsageError{"--pack is for one-bit glyphs; an antialiased font (--bpp " +
                          QString::number(options.bpp) + ") keeps its coverage compressed"};
    return std::nullopt;
}

std::optional<UsageError> CheckPhases(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--phases", options))
        return refused;
    if (auto error = CheckOneOfNumbers("--phases", given, {1, 2, 4}, options.phases))
        return error;
    // Reads the depth CheckBpp has stored, so the row of phases must stay below that of bpp.
    // --phases 1 is accepted with one-bit glyphs, since it asks for no more than the single
    // position they have.
    if (options.phases > 1 && options.bpp == 1)
        return UsageError{"--phases is for an antialiased font: add --bpp 2, 4 or 8"};
    return std::nullopt;
}

std::optional<UsageError> CheckYeh(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--yeh", options))
        return refused;
    auto arabic =
        OneOf<bool>("--yeh", given.value, {{"persian", false}, {"arabic", true}}, {"persian", "arabic"});
    if (auto* error = std::get_if<UsageError>(&arabic))
        return *error;
    // Overrides the yeh that CheckScript chose, because the row of yeh stands below that of
    // script: --script arabic --yeh persian ends with false.
    options.arabicYeh = std::get<bool>(arabic);
    return std::nullopt;
}

std::optional<UsageError> CheckNoDefaults(const Given& given, const CommandLine& line,
                                          ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--no-default-letters", options))
        return refused;
    // The pair is refused here, whichever of the two comes first on the command line, so
    // CheckKeepDefaults need not test for it.
    if (line.isSet("keep-default-letters"))
        return UsageError{
            "--no-default-letters and --keep-default-letters say the opposite; give one of them"};
    // Asks the command line, since the two string options stand further down the table. Being
    // given is enough at this point; their own checks deal with an empty or missing file name.
    if (!line.isSet("letters") && !line.isSet("strings") && !line.isSet("shaped-strings"))
        return UsageError{
            "--no-default-letters leaves nothing to draw: name the characters with --letters or "
            "--strings"};
    options.defaultCharacters = false;
    return std::nullopt;
}

std::optional<UsageError> CheckScript(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--script", options))
        return refused;
    auto script =
        OneOf<Script>("--script", given.value,
                      {{"persian", Script::Persian}, {"arabic", Script::Arabic}, {"urdu", Script::Urdu}},
                      {"persian", "arabic", "urdu"});
    if (auto* error = std::get_if<UsageError>(&script))
        return *error;
    options.script = std::get<Script>(script);
    // Arabic text is written with Arabic yeh: byte 0xED is that yeh unless --yeh says otherwise.
    options.arabicYeh = options.script == Script::Arabic;
    return std::nullopt;
}

// A file of strings, one a line: its name, or "-" for standard input, which only one of the two
// string files can be.
std::optional<UsageError> CheckStringsFile(const QString& option, const Given& given,
                                           const ExportOptions& options, QString& path) {
    // Shared by both string options, with path as the field of the one being checked. Only the
    // name is stored; ReadInputs reads the file after the whole command line has been accepted.
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont(option, options))
        return refused;
    if (given.value.isEmpty())
        return UsageError{option +
                          " needs the name of a UTF-8 file of strings, one a line, or - for standard "
                          "input"};
    // Only the second of the two can be stopped here. The row of strings stands above that of
    // shaped-strings, so while --strings is checked its own path has not been stored yet, and when
    // --shaped-strings is checked it has.
    if (given.value == "-" && options.stringsPath == "-")
        return UsageError{"--strings - and --shaped-strings - cannot both read standard input; give one of "
                          "them a file"};
    path = given.value;
    return std::nullopt;
}

std::optional<UsageError> CheckStrings(const Given& given, const CommandLine&, ExportOptions& options) {
    return CheckStringsFile("--strings", given, options, options.stringsPath);
}

std::optional<UsageError> CheckShapedStrings(const Given& given, const CommandLine&, ExportOptions& options) {
    return CheckStringsFile("--shaped-strings", given, options, options.shapedStringsPath);
}

std::optional<UsageError> CheckKeepDefaults(const Given& given, const CommandLine& line,
                                            ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--keep-default-letters", options))
        return refused;
    // Asks whether --strings was given, since that is the option that narrows the font to the
    // characters in use. The opposite option, --no-default-letters, has been dealt with by its own
    // check above.
    if (!line.isSet("strings"))
        return UsageError{
            "--keep-default-letters is for --strings FILE: without it the font holds the default "
            "letters anyway"};
    options.keepDefaultCharacters = true;
    return std::nullopt;
}

std::optional<UsageError> CheckLatinFont(const Given& given, const CommandLine& line,
                                         ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--latin-font", options))
        return refused;
    // Either option ends up as latinFamily: the family here, the file when ReadInputs loads it. If
    // both were let through, the file's family would replace this one.
    if (line.isSet("latin-font-file"))
        return UsageError{"--latin-font and --latin-font-file both name the second face; give one of them"};
    const std::optional<QString> family = InstalledFamily(given.value, line.families());
    if (!family) {
        UsageError error = UnknownFamily(given.value, line.families());
        // The message of UnknownFamily names no option, which would leave a reader unsure whether
        // --font or --latin-font was meant.
        error.message.prepend("--latin-font: ");
        return error;
    }
    options.latinFamily = family->toStdString();
    return std::nullopt;
}

std::optional<UsageError> CheckLatinFontFile(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (auto refused = NeedsFirmwareFont("--latin-font-file", options))
        return refused;
    if (given.value.isEmpty())
        return UsageError{"--latin-font-file needs the name of a TrueType or OpenType file"};
    // latinFamily is not set here. ReadInputs loads the file and stores its first family, and from
    // then on the run goes the same way as with --latin-font.
    options.latinFontFile = given.value;
    return std::nullopt;
}

std::optional<UsageError> CheckEncoding(const Given& given, const CommandLine&, ExportOptions& options) {
    // The default follows the format, so the row of encoding must stay below that of format. With
    // --px the format is already C, which makes the default UTF-8.
    options.encoding = options.format == ExportFormat::C ? TextEncoding::Utf8 : TextEncoding::Windows1256;
    if (!given.set)
        return std::nullopt;
    auto encoding = OneOf<TextEncoding>("--encoding", given.value,
                                        {{"utf-8", TextEncoding::Utf8},
                                         {"utf8", TextEncoding::Utf8},
                                         {"windows-1256", TextEncoding::Windows1256},
                                         {"cp1256", TextEncoding::Windows1256}},
                                        {"windows-1256", "utf-8"});
    if (auto* error = std::get_if<UsageError>(&encoding))
        return *error;
    options.encoding = std::get<TextEncoding>(encoding);
    // Reached only with an --encoding on the line. UTF-8 is accepted with C output although it
    // changes nothing there; only windows-1256 is refused.
    if (options.format == ExportFormat::C && options.encoding != TextEncoding::Utf8)
        return UsageError{"--encoding windows-1256 is for --format basic; C output is UTF-8, the letters "
                          "appear only in its comments"};
    return std::nullopt;
}

std::optional<UsageError> CheckPacking(const Given& given, const CommandLine&, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    // Reads the format after CheckFormat, so --px, which implies C, is enough for --pack to be
    // accepted.
    if (options.format != ExportFormat::C)
        return UsageError{"--pack is for --format c; the BASIC data lines keep the leftmost pixel in bit "
                          "0, as the window writes them"};
    // Matches against the rows of Packings itself, so the names live in one place. They are
    // gathered on the way, and by the time nothing has matched the list is complete for the
    // message.
    QStringList names;
    for (const PackingRow& row : Packings()) {
        names << QString::fromUtf8(row.name.data(), qsizetype(row.name.size()));
        if (given.value.toLower() == names.back()) {
            options.packing = row.packing;
            // Separates a packing that was asked for from the default one, which the value of
            // packing alone would not show. CheckBpp depends on it.
            options.packingChosen = true;
            return std::nullopt;
        }
    }
    // Used for its message alone: with no spellings to match, OneOf can only return an error, so
    // taking UsageError from the result cannot throw. It reads the first of the names, so Packings
    // must hold at least one row.
    return std::get<UsageError>(OneOf<Packing>("--pack", given.value, {}, names));
}

std::optional<UsageError> CheckOutput(const Given& given, const CommandLine&, ExportOptions& options) {
    if (given.set && given.value.isEmpty())
        return UsageError{"-o needs the name of the file to write, or - for standard output"};
    // Standard output is stored as an empty path, whether by "-" or by leaving -o out. CheckSheet
    // tests for it that way, and Export turns it back into "-".
    options.outputPath = given.value == "-" ? QString() : given.value;
    return std::nullopt;
}

std::optional<UsageError> CheckSheet(const Given& given, const CommandLine&, ExportOptions& options) {
    if (given.set && given.value.isEmpty())
        return UsageError{"--sheet needs the name of the picture to draw, or - for standard output"};
    // Unlike outputPath, this keeps "-" as it is: an empty sheetPath means that no sheet is
    // wanted.
    options.sheetPath = given.value;
    if (!given.set)
        return std::nullopt;
    // Settles the format by the name now, before any font is loaded or letter drawn. Export calls
    // SheetFormat again on the same name when it encodes the picture.
    if (SheetFormat(ArgumentBytes(given.value)).isEmpty())
        return UsageError{"--sheet " + Quoted(ArgumentForMessage(given.value)) +
                          ": the name must end in the suffix of an image format this system writes (" +
                          QString::fromLatin1(QImageWriter::supportedImageFormats().join(", ")) + ")"};
    if (given.value == "-" && options.outputPath.isEmpty())
        return UsageError{"--sheet - and the data output cannot both go to standard output; give -o FILE"};
    // Compares the two texts only, which catches the same name typed twice. Export compares the
    // paths once more with SameFile before it opens either of them.
    if (options.sheetPath == options.outputPath)
        return UsageError{"-o and --sheet name the same file " +
                          Quoted(ArgumentForMessage(options.sheetPath))};
    return std::nullopt;
}

std::optional<UsageError> CheckFontFile(const Given& given, const CommandLine& line, ExportOptions& options) {
    if (!given.set)
        return std::nullopt;
    if (line.isSet("font"))
        return UsageError{"--font and --font-file both name the face; give one of them"};
    if (given.value.isEmpty())
        return UsageError{"--font-file needs the name of a TrueType or OpenType file"};
    // Only the name is kept; the family stays unset until ReadInputs has loaded the file. The
    // colour is set here as well because CheckFont returns before setting it when --font-file
    // stands alone.
    options.fontFile = given.value;
    options.font.colour = kBlack;
    return std::nullopt;
}

std::optional<UsageError> CheckStrict(const Given& given, const CommandLine&, ExportOptions& options) {
    options.strict = given.set;
    return std::nullopt;
}

// The member is a template argument and not a parameter, so that each use is a plain function
// which fits the Check pointer in the table.
template <bool FontSpec::*Style>
std::optional<UsageError> CheckStyle(const Given& given, const CommandLine&, ExportOptions& options) {
    options.font.*Style = given.set;
    return std::nullopt;
}

// Underline and strikeout are lines the text drawer adds across a drawn run; a firmware font's
// glyphs are each the face's own, without them.
template <bool FontSpec::*Style>
std::optional<UsageError> CheckLine(const Given& given, const CommandLine&, ExportOptions& options) {
    // The option's name is worked out from the member, and anything other than underline is called
    // --strikeout. A third style would need a name of its own here.
    const QString option = Style == &FontSpec::underline ? "--underline" : "--strikeout";
    if (auto refused = NothingWithPixelSize(option, given, options,
                                            "a firmware font holds the face's glyphs, which the routines "
                                            "draw without a line across them"))
        return refused;
    options.font.*Style = given.set;
    return std::nullopt;
}

// Refusals run before the settings, so --italic is reported even when --font is missing or another
// value is wrong.
std::optional<UsageError> RefuseItalic(const Given& given, const CommandLine&, ExportOptions&) {
    if (!given.set)
        return std::nullopt;
    return UsageError{"--italic is refused: italic letters lean out of the columns the forms are cut from, "
                      "so the window turns italic upright too (Italic Cancel)"};
}

// Every option, in the order --help lists them. A new option is one more row and its check.
const std::vector<OptionRow>& OptionTable() {
    // Built once, at the first call, so the reference returned stays valid for the rest of the
    // program. Some rows depend on those above them: size before cal, px before forms and the
    // firmware options, format before encoding and pack, pack before bpp, bpp before phases,
    // script before yeh, o before sheet, and strings before shaped-strings. A row moved above one
    // it depends on reads a default in place of the user's choice.
    static const std::vector<OptionRow> table{
        {Section::Font,
         Kind::Setting,
         {"font"},
         "FAMILY",
         "an installed font family, in any case (required)",
         CheckFont},
        {Section::Font,
         Kind::Setting,
         {"font-file"},
         "PATH",
         "a TrueType or OpenType file to draw with, in place of --font",
         CheckFontFile},
        {Section::Font, Kind::Setting, {"size"}, "POINTS", "1 to 48 (default 16)", CheckSize},
        {Section::Font,
         Kind::Setting,
         {"px"},
         "PIXELS",
         "6 to 64: make a firmware font of that pixel size, a C header that\n"
         "draws whole lines of text (implies --format c and --forms exact)",
         CheckPixelSize},
        {Section::Font,
         Kind::Setting,
         {"bold"},
         "",
         "bold letters; the ink is black",
         CheckStyle<&FontSpec::bold>},
        {Section::Font,
         Kind::Setting,
         {"underline"},
         "",
         "underlined letters (not with --px)",
         CheckLine<&FontSpec::underline>},
        {Section::Font,
         Kind::Setting,
         {"strikeout"},
         "",
         "struck-out letters (not with --px)",
         CheckLine<&FontSpec::strikeOut>},
        {Section::Font,
         Kind::Refusal,
         {"italic"},
         "",
         "refused: italic letters lean out of the columns the forms are\n"
         "cut from",
         RefuseItalic},

        {Section::Cutting,
         Kind::Setting,
         {"forms"},
         "METHOD",
         "cut (default): as the window does, each form cut out of the letter\n"
         "drawn beside itself and reh, by the width of reh and --cal.\n"
         "exact: each form drawn alone beside zero-width joiners, on the\n"
         "side where it joins, and cut at its own ink; no --cal. A letter\n"
         "that joins only the letter before it (alef, dal, reh, waw ...)\n"
         "has no initial or medial form: its forms 1 and 2 are its forms 4\n"
         "and 3, and the output says so.\n"
         "both: the output holds the cut forms and --sheet, which is then\n"
         "required, shows both methods side by side.",
         CheckForms},
        {Section::Cutting,
         Kind::Setting,
         {"cal"},
         "N",
         "calibration added to the joining letter's width: one digit, at\n"
         "most POINTS div 8 (default POINTS div 16)",
         CheckCalibration},
        {Section::Cutting,
         Kind::Setting,
         {"top"},
         "TEXT",
         "the letter reaching highest, one character (default \u0622; not\n"
         "with --px)",
         CheckTop},
        {Section::Cutting,
         Kind::Setting,
         {"bottom"},
         "TEXT",
         "the letters reaching lowest, 0 to 3 characters (default \u0645;\n"
         "not with --px)",
         CheckBottom},
        {Section::Cutting,
         Kind::Setting,
         {"letters"},
         "TEXT",
         "the letters to export (default the 34 Persian letters); each\n"
         "character needs a Windows-1256 byte (\u06CC is taken as 0xED);\n"
         "repeats are dropped; a character outside the Persian alphabet\n"
         "gets only its form 3. With --px: any character the face has\n"
         "(Latin too), added to the firmware font's characters",
         CheckLetters},

        {Section::Output,
         Kind::Setting,
         {"format"},
         "FORMAT",
         "basic (default): for every form a label line glyph_<code>_<form>:\n"
         "(code in upper-case hex, e.g. glyph_E5_1:) to RESTORE to, a comment\n"
         "'char=<form><letter>, and one data line: &width, &height, then\n"
         "the rows, eight pixels a byte, the leftmost pixel in bit 0.\n"
         "CR LF line ends; a blank line between letters. Last, under\n"
         "joining_types:, the joining type of each code 0-255 in 16 data\n"
         "lines, with comments on how to choose each letter's form.\n"
         "c: C99. For every form\n"
         "  const unsigned char glyph_<code>_<form>[] = {width, height, rows}\n"
         "with the same bytes in the same order as the data line, the form\n"
         "drawn in # and . in a comment above it; then the index\n"
         "  const unsigned char *const glyph_index[256][4]\n"
         "where glyph_index[code][form - 1] is the form's array, or NULL.\n"
         "Forms of zero or negative width are left out and named on\n"
         "standard error. Then the joining type of every code and\n"
         "  glyph_form(prev, cur, next), glyph_shape(text, pairs, n),\n"
         "  glyph_bitmap(code, form), glyph_pixel(glyph, x, y)\n"
         "which choose the form of each letter of a Windows-1256 text\n"
         "and read the pixels of its array.",
         CheckFormat},
        {Section::Output,
         Kind::Setting,
         {"encoding"},
         "ENC",
         "windows-1256 (default for basic: each letter one byte, as the\n"
         "firmware's compiler reads it) or utf-8. C output is always UTF-8,\n"
         "with the letters only in comments.",
         CheckEncoding},
        {Section::Output,
         Kind::Setting,
         {"pack"},
         "PACKING",
         "how the C arrays hold the pixels: rows-lsb (the default of the\n"
         "letters' arrays, the data line's order), rows-msb (a row at a\n"
         "time, the leftmost pixel in bit 7), pages-lsb (eight rows at a\n"
         "time, a byte for each column, the top pixel in bit 0, as\n"
         "page-addressed controllers take them) or pages-msb (the same, the\n"
         "top pixel in bit 7). A firmware font (--px) is by default packed\n"
         "densely, its pixels bit after bit with no padding at the end of a\n"
         "row or a glyph, the smallest; --pack gives it one of these instead",
         CheckPacking},
        {Section::Output,
         Kind::Setting,
         {"o"},
         "FILE",
         "write FILE (- or none: standard output). A file is written whole\n"
         "or not at all; a FIFO, a device or a terminal is written as it is.\n"
         "A file the run reads (a face, the strings), also through a link,\n"
         "is refused",
         CheckOutput},
        {Section::Output,
         Kind::Setting,
         {"sheet"},
         "FILE",
         "also draw every form enlarged into a picture, a letter to a\n"
         "row, form 1 at the right, each with its letter and width*height;\n"
         "with --forms both, each form cut and exact side by side. The\n"
         "suffix chooses the format (.png, .bmp, .ppm, .jpg ...); - writes\n"
         "PNG to standard output",
         CheckSheet},
        {Section::Output,
         Kind::Setting,
         {"strict"},
         "",
         "end with status 3 after any warning (a letter the face lacks, a\n"
         "form without ink or width, a band too low for the letters)",
         CheckStrict},

        {Section::Firmware,
         Kind::Setting,
         {"prefix"},
         "NAME",
         "the prefix of every symbol and macro of the header (default glyph):\n"
         "--prefix nazli16 gives nazli16_draw_utf8, NAZLI16_IMPLEMENTATION",
         CheckPrefix},
        {Section::Firmware,
         Kind::Setting,
         {"bpp"},
         "1|2|4|8",
         "bits a pixel: 1 (default) one-bit glyphs; 2, 4 or 8 antialiased,\n"
         "each glyph's coverage as the engine draws it smoothed, in 4, 16 or\n"
         "256 levels, compressed; drawn by glyph_draw_utf8_spans with alpha",
         CheckBpp},
        {Section::Firmware,
         Kind::Setting,
         {"phases"},
         "1|2|4",
         "with --bpp 2, 4 or 8: keep each glyph's coverage at this many\n"
         "positions between two pixels (default 1), each drawn where its pen\n"
         "stands, as the engine places glyphs; each phase takes the\n"
         "coverage's size once more",
         CheckPhases},
        {Section::Firmware,
         Kind::Setting,
         {"script"},
         "persian|arabic|urdu",
         "whose letters the font holds by default: persian (default: the 34\n"
         "letters, ۰-۹ and 0-9, the tanwin ً and Persian punctuation), arabic\n"
         "(its letters with ة ى ء ؤ ئ, ٠-٩ and 0-9, the harakat; byte 0xED\n"
         "is Arabic yeh) or urdu (the Persian letters with ٹ ڈ ڑ ں ھ ہ ے ۓ,\n"
         "۰-۹ and 0-9, the harakat and the full stop ۔)",
         CheckScript},
        {Section::Firmware,
         Kind::Setting,
         {"arduino-library"},
         "DIR",
         "write an Arduino library folder DIR in place of -o, that PlatformIO\n"
         "takes too: library.properties, library.json, src/NAME.h (the font),\n"
         "src/NAME.c (its routines) and an example sketch for each way of\n"
         "drawing; NAME is the folder's name. Zip the folder for the IDE.",
         CheckArduinoLibrary},
        {Section::Firmware,
         Kind::Setting,
         {"yeh"},
         "persian|arabic",
         "how byte 0xED and U+064A are drawn: as Persian yeh (default) or as\n"
         "Arabic yeh with its two dots",
         CheckYeh},
        {Section::Firmware,
         Kind::Setting,
         {"no-default-letters"},
         "",
         "hold only the characters of --letters (and space), not the default\n"
         "Persian letters, lam-alef, digits and punctuation",
         CheckNoDefaults},
        {Section::Firmware,
         Kind::Setting,
         {"strings"},
         "FILE",
         "hold exactly the characters these strings use (with --letters and\n"
         "space): a UTF-8 file, one string a line, a line starting with # a\n"
         "comment; - reads standard input",
         CheckStrings},
        {Section::Firmware,
         Kind::Setting,
         {"keep-default-letters"},
         "",
         "with --strings: hold the default letters as well",
         CheckKeepDefaults},
        {Section::Firmware,
         Kind::Setting,
         {"shaped-strings"},
         "FILE",
         "lay out each string of FILE (as --strings reads it) as the engine\n"
         "does, in any face, and keep its glyphs and their places: drawn by\n"
         "glyph_draw_string(glyph_STRING_<n>, ...) exactly as the engine\n"
         "draws it, n counting the strings from 0 in the file's order",
         CheckShapedStrings},
        {Section::Firmware,
         Kind::Setting,
         {"latin-font"},
         "FAMILY",
         "take the Latin letters, ASCII digits and ASCII punctuation from\n"
         "this installed family, at the same pixel size and on the same\n"
         "baseline, with its own advances and kerning",
         CheckLatinFont},
        {Section::Firmware,
         Kind::Setting,
         {"latin-font-file"},
         "PATH",
         "the same from a TrueType or OpenType file",
         CheckLatinFontFile},

        {Section::Other, Kind::Command, {"h", "help"}, "", "this text", nullptr, ExportCommand::Help},
        {Section::Other,
         Kind::Command,
         {"version"},
         "",
         "the program's version",
         nullptr,
         ExportCommand::Version},
        {Section::Other,
         Kind::Command,
         {"list-fonts"},
         "",
         "the installed families that can write Persian",
         nullptr,
         ExportCommand::ListFonts},
    };
    return table;
}

// "-o" or "--font": a name of an option as the command line spells it.
QString Spelt(const QString& name) {
    // The length alone decides the dashes: "o" becomes "-o" and "px" becomes "--px".
    return (name.size() == 1 ? "-" : "--") + name;
}

const char* SectionTitle(Section section) {
    // There is no default label, so a compiler that checks switches over an enum can point out a
    // new section. Other leaves the switch by break, which gives the function a return on each
    // path.
    switch (section) {
    case Section::Font:
        return "Font:";
    case Section::Cutting:
        return "Cutting:";
    case Section::Output:
        return "Output:";
    case Section::Firmware:
        return "Firmware font (--px):";
    case Section::Other:
        break;
    }
    return "Other:";
}

} // namespace

QByteArray SheetFormat(const QByteArray& path) {
    if (path == "-")
        return "png";
    // Only the part after the last slash is searched, so the dot in "out.d/sheet" is not taken for
    // the start of a suffix.
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    // Covers a name without a dot, where the index is -1, and one whose only dot comes first:
    // ".png" is a hidden file without a suffix. Both give an empty format, which CheckSheet
    // refuses.
    if (dot <= 0)
        return {};
    // Lowered before the comparison, so "forms.PNG" is written as png.
    const QByteArray suffix = name.mid(dot + 1).toLower();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

// Ranks the families by whether one name contains the other, then by edit distance. For "nazli",
// "Nazli Bold" comes before "Nazly": it contains the wanted name, although it is 5 edits away and
// the other only 1. Returns at most count names, and fewer when fewer are installed.
QStringList ClosestFamilies(const QString& name, const QStringList& families, int count) {
    const QString wanted = name.toCaseFolded();
    struct Candidate {
        bool overlaps;
        int distance;
        // The place in the caller's list, so that the result shows the name as installed and not
        // the folded copy used for comparing.
        qsizetype index;
    };
    std::vector<Candidate> candidates;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString family = families[i].toCaseFolded();
        // The empty text is contained in every string, so without the first test an empty name
        // would count as overlapping with each family and the distance alone would decide.
        const bool overlaps = !wanted.isEmpty() && (family.contains(wanted) || wanted.contains(family));
        candidates.push_back({overlaps, EditDistance(wanted, family), i});
    }
    // A stable sort keeps families of equal rank in the order of the caller's list, so the same
    // list gives the same suggestions.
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

QStringList ExportOptionNames() {
    // Holds each name of an option, not only its first, so both -h and --help are listed.
    // ParseExportArguments uses the list to recognise an option that was swallowed as a value.
    QStringList names;
    for (const OptionRow& row : OptionTable())
        for (const QString& name : row.names)
            names << Spelt(name);
    return names;
}

ParseResult ParseExportArguments(const QStringList& arguments, const QStringList& installedFamilies) {
    QCommandLineParser parser;
    // Reads a word after one dash as a long option, so -px 16 means --px 16; by default Qt would
    // take it as the short options p and x.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : OptionTable())
        parser.addOption(QCommandLineOption(row.names, "", row.valueName));
    // Uses parse and not process: process would print its own message and end the program on an
    // error, while here the error goes back to the caller.
    if (!parser.parse(arguments))
        return UsageError{parser.errorText() + " See --help."};
    // An option whose value was left out takes the next option as its value.
    const QStringList names = ExportOptionNames();
    // In "--font --size 12" Qt gives --font the value "--size", which is found here among the
    // option names. An option that was not given has an empty value and passes. The price is that
    // a value spelt just like an option, such as a file named "-o", is refused too.
    for (const OptionRow& row : OptionTable())
        if (!row.valueName.isEmpty() && names.contains(parser.value(row.names.first())))
            return UsageError{Spelt(row.names.first()) + " needs a value (" + row.valueName + ") before " +
                              parser.value(row.names.first())};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{"unexpected argument " + Quoted(parser.positionalArguments().first()) +
                          "; options take their values after a blank, as in --font Nazli"};

    for (const OptionRow& row : OptionTable()) {
        // Qt lists an option here once for each time it was found, under the name used, so
        // counting over the row's names catches "-h --help" as well as "--size 12 --size 14". Qt's
        // value would return only the last one given and drop the rest without a word.
        const QStringList given = parser.optionNames();
        const auto times = std::count_if(given.begin(), given.end(),
                                         [&](const QString& name) { return row.names.contains(name); });
        if (times > 1)
            return UsageError{Spelt(row.names.first()) + " is given " + QString::number(times) +
                              " times; give it once"};
    }

    ParsedArguments parsed;
    // Comes after the tests of the line as a whole but before any check, so --version works
    // without --font, while a misspelt option beside it is still an error. The options of the
    // result are left at their defaults.
    for (const OptionRow& row : OptionTable())
        if (row.kind == Kind::Command && parser.isSet(row.names.first())) {
            parsed.command = row.command;
            return parsed;
        }
    const CommandLine line(parser, installedFamilies);
    // Goes through the table twice, first for the refusals and then for the settings, so a refused
    // option is reported ahead of a wrong or missing value.
    for (Kind kind : {Kind::Refusal, Kind::Setting})
        for (const OptionRow& row : OptionTable()) {
            if (row.kind != kind)
                continue;
            // The check runs for an option that was not given too, because some checks set a
            // default that depends on others, as CheckEncoding does, and CheckFont has to complain
            // of an absence.
            const Given given{parser.isSet(row.names.first()), parser.value(row.names.first())};
            if (std::optional<UsageError> error = row.check(given, line, parsed.options))
                return *error;
        }
    return parsed;
}

// Built from the table, so a new row appears in the help without further work. The exit statuses
// at the end are written out by hand and must agree with the kExit constants.
QString ExportHelpText() {
    constexpr qsizetype kHelpColumn = 20;
    QString help = QStringLiteral(
        "Usage: glyfora-export --font FAMILY [options]\n"
        "\n"
        "Draws letters of a font in their four contextual forms (1 initial, 2 medial, 3 final,\n"
        "4 isolated), cuts each form out of the drawing as the glyfora window does or draws it\n"
        "alone (--forms exact), and writes them as bitmap data for a graphic LCD.\n");
    std::optional<Section> section;
    for (const OptionRow& row : OptionTable()) {
        // The optional starts empty and so differs from any section, which makes the first row
        // print its title too.
        if (row.section != section) {
            section = row.section;
            help += QString("\n") + SectionTitle(row.section) + "\n";
        }
        QStringList names;
        for (const QString& name : row.names)
            names << Spelt(name);
        QString label = "  " + names.join(", ");
        if (!row.valueName.isEmpty())
            label += ' ' + row.valueName;
        // The help texts hold Persian letters, so they are decoded as UTF-8 before anything is
        // measured or joined.
        const QStringList lines = QString::fromUtf8(row.help).split('\n');
        // A label shares the line with its help only if two blanks fit between them: "
        // --font-file PATH" is 18 wide and just fits in 20, while "  --latin-font FAMILY" is 21
        // wide and gets a line to itself, with the help starting on the next one at the same
        // column.
        help += label.size() + 2 <= kHelpColumn ? label.leftJustified(kHelpColumn)
                                                : label + '\n' + QString(kHelpColumn, ' ');
        help += lines.join('\n' + QString(kHelpColumn, ' ')) + '\n';
    }
    help += "\nExit status: 0 done, 1 an output could not be written, 2 bad arguments or a face that\n"
            "cannot be loaded, 3 warnings with --strict.\n";
    return help;
}

QString ExportVersionText() {
    return QStringLiteral("glyfora-export " GLYFORA_VERSION "\n");
}

} // namespace glyfora
