/*
 * Reads declaration lines back: their row values and the name of their array. readRowValues folds
 * the line to one ASCII character for each UTF-16 unit, finds the stretch that holds the values,
 * and cuts it into words that readValue turns into a number or a kind of error. Because folding
 * keeps positions, an index into the folded text also serves to quote the original line in a
 * LineError. declaredName and writtenArrayName work on the original line instead, and isIdentifier
 * and isReservedName judge a name on its own. No state is kept between calls.
 */
#include "line_reading.h"

#include <algorithm>
#include <cctype>

namespace pixlet {
namespace {

// Stands for any character the reading has no use for: not a digit, a letter, a blank or a mark.
constexpr char Other = '\x7f';

// The line with every character as one ASCII character (Persian digits as digits, and so on). Each
// UTF-16 unit of the line gives one, so that an error can quote the value as the user wrote it.
char foldCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return static_cast<char>(u);
    }
    if (u >= u'\u0660' && u <= u'\u0669') { // Arabic-Indic digits
        return static_cast<char>('0' + (u - u'\u0660'));
    }
    if (u >= u'\u06F0' && u <= u'\u06F9') { // Persian digits
        return static_cast<char>('0' + (u - u'\u06F0'));
    }
    if (u == u'\u060C') { // Arabic comma
        return ',';
    }
    const bool invisible = u == u'\u00A0' || u == u'\u061C' || (u >= u'\u200B' && u <= u'\u200F') ||
                           (u >= u'\u202A' && u <= u'\u202E') || (u >= u'\u2066' && u <= u'\u2069') ||
                           u == u'\uFEFF';
    // Letters of other scripts and each half of a surrogate pair become Other, which digitValue
    // never accepts, so a value containing one is reported as not a number.
    return invisible ? ' ' : Other;
}

std::string fold(QStringView line) {
    std::string folded(static_cast<std::size_t>(line.size()), Other);
    for (qsizetype i = 0; i < line.size(); ++i) {
        folded[static_cast<std::size_t>(i)] = foldCharacter(line[i]);
    }
    return folded;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char lower(char c) {
    // tolower is defined only for values an unsigned char can hold and EOF, so a negative char has
    // to be cast first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::optional<int> digitValue(char c, int base) {
    // Starting at `base` means "no digit" until a case below finds one. The comparison at the end
    // then also turns away digits too large for the base, such as 2 in binary or a in decimal.
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (lower(c) >= 'a' && lower(c) <= 'f') {
        value = lower(c) - 'a' + 10;
    }
    return value < base ? std::optional<int>(value) : std::nullopt;
}

// One value: its number, or the kind of error it makes.
struct Value {
    // Stays 0 when `error` is set.
    int number = 0;
    std::optional<LineError::Kind> error;
};

Value readValue(std::string_view text) {
    using Kind = LineError::Kind;
    bool negative = false;
    // The sign is only noted here, so that the rest is still checked: -4x is not a number, while
    // -4 and even -0 are negative.
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }

    int base = 10;
    // Only the text is lowered, so the prefix must be given in lower case.
    const auto starts = [&](std::string_view prefix) {
        if (text.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (lower(text[i]) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (starts("0x") || starts("&h")) {
        base = 16;
        text.remove_prefix(2);
    } else if (starts("0b") || starts("&b")) {
        base = 2;
        // A bare b means binary, so a hexadecimal value needs its 0x or &h: b1 reads as 1, and bf
        // is not a number.
        text.remove_prefix(2);
    } else if (starts("b")) {
        base = 2;
        text.remove_prefix(1);
    }

    // A lone minus sign, or a prefix with no digits after it, ends up here.
    if (text.empty()) {
        return {0, Kind::NotANumber};
    }
    int number = 0;
    bool aboveLimit = false;
    for (const char c : text) {
        // A wrong character counts before a value that is too large, so the loop runs on to the
        // end of the text: 99z is not a number, 99 is above the limit.
        const std::optional<int> digit = digitValue(c, base);
        if (!digit) {
            return {0, Kind::NotANumber};
        }
        number = number * base + *digit;
        if (number > 31) { // stop before the number can grow past what an int holds
            aboveLimit = true;
            // Holding the number at 31 keeps the next step at 31 * 16 + 15 = 511 at most, however
            // many digits follow.
            number = 31;
        }
    }
    if (negative) {
        return {0, Kind::Negative};
    }
    // Below 8 a leading zero means the same in C's octal and in decimal.
    if (base == 10 && text.size() > 1 && text.front() == '0' && (aboveLimit || number >= 8)) {
        // Tested before the limit, so 040 is reported for its zero and not for its size. 010 and
        // 08 also end here, while 007 passes as 7.
        return {0, Kind::LeadingZero};
    }
    if (aboveLimit) {
        return {0, Kind::AboveLimit};
    }
    return {number, std::nullopt};
}

} // namespace

LineReading readRowValues(QStringView line) {
    using Kind = LineError::Kind;
    const std::string chars = fold(line);
    // Takes positions in `chars` and cuts the same stretch from `line`, so a message shows the
    // user's own digits and letters.
    const auto written = [&line](std::size_t begin, std::size_t end) {
        return line.mid(static_cast<qsizetype>(begin), static_cast<qsizetype>(end - begin)).toString();
    };

    // Where the values stand: inside the braces, after the "=", or the whole line.
    std::size_t begin = 0;
    std::size_t end = chars.size();
    // Braces go before the "=", so the name, the array size and whatever else stands in front of
    // the "{" are not read as values.
    if (const std::size_t open = chars.find('{'); open != std::string::npos) {
        const std::size_t close = chars.find('}', open + 1);
        if (close == std::string::npos) {
            return LineError{Kind::UnclosedBrace, 0, "{", 0};
        }
        if (chars.find('{', close + 1) != std::string::npos) {
            return LineError{Kind::SecondBraces, 0, "{", 0};
        }
        begin = open + 1;
        end = close;
    } else {
        if (const std::size_t equals = chars.find('='); equals != std::string::npos) {
            begin = equals + 1;
        }
        // Blanks are dropped first so that a ";" with spaces after it is still found. Only one ";"
        // is dropped; a second one would be read as part of a value.
        while (end > begin && isBlank(chars[end - 1])) {
            --end;
        }
        if (end > begin && chars[end - 1] == ';') {
            --end;
        }
        std::size_t word = begin;
        while (word < end && isBlank(chars[word])) {
            ++word;
        }
        // The word has to end at a blank or at the end of the text, so data1 is not skipped but
        // read as a value and reported.
        if (end - word >= 4 && lower(chars[word]) == 'd' && lower(chars[word + 1]) == 'a' &&
            lower(chars[word + 2]) == 't' && lower(chars[word + 3]) == 'a' &&
            (word + 4 == end || isBlank(chars[word + 4]))) {
            begin = word + 4;
        }
    }

    RowValues rows{};
    int count = 0;
    // Blanks leave this flag alone, so "1 , 2" reads as two values with one comma between them.
    // Since it starts out false, a comma in front of the first value is an error at position 1.
    bool valueSinceComma = false;
    std::size_t i = begin;
    while (i < end) {
        const char c = chars[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == ',') {
            if (!valueSinceComma) {
                // The missing value is the one after those counted so far: "1,,2" reports position
                // 2.
                return LineError{Kind::MissingValue, count + 1, "", 0};
            }
            valueSinceComma = false;
            ++i;
        } else {
            std::size_t valueEnd = i;
            while (valueEnd < end && !isBlank(chars[valueEnd]) && chars[valueEnd] != ',') {
                ++valueEnd;
            }
            const Value value = readValue(std::string_view(chars).substr(i, valueEnd - i));
            ++count;
            if (value.error) {
                // The first bad value ends the reading, even one that stands after the eighth, so
                // it is reported ahead of a wrong count.
                return LineError{*value.error, count, written(i, valueEnd), 0};
            }
            // Values past the last row are counted but not stored, so that TooManyValues can give
            // the full number.
            if (count <= RowCount) {
                rows[static_cast<std::size_t>(count - 1)] = value.number;
            }
            valueSinceComma = true;
            i = valueEnd;
        }
    }
    // A comma after the last value needs no test, as it has only cleared the flag.
    if (count < RowCount) {
        return LineError{Kind::TooFewValues, 0, "", count};
    }
    if (count > RowCount) {
        return LineError{Kind::TooManyValues, 0, "", count};
    }
    return rows;
}

bool isIdentifier(std::string_view name) {
    // Explicit ASCII ranges leave out accented and other letters, whatever the locale.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

bool isReservedName(std::string_view name) {
    static constexpr std::string_view words[] = {
        // C, up to C23
        "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
        "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return",
        "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void",
        "volatile", "while", "alignas", "alignof", "bool", "constexpr", "false", "nullptr", "static_assert",
        "thread_local", "true", "typeof", "typeof_unqual",
        // C++, up to C++20, with the alternative tokens
        "and", "and_eq", "asm", "bitand", "bitor", "catch", "char8_t", "char16_t", "char32_t", "class",
        "compl", "concept", "consteval", "constinit", "const_cast", "co_await", "co_return", "co_yield",
        "decltype", "delete", "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "operator", "or", "or_eq", "private", "protected", "public",
        "reinterpret_cast", "requires", "static_cast", "template", "this", "throw", "try", "typeid",
        "typename", "using", "virtual", "wchar_t", "xor", "xor_eq",
        // the types of the headers a saved set includes, and the names of its own code
        "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int64_t", "uint64_t", "byte",
        "boolean", "word", "flash", "lcd", "createCustomCharacters", "NULL"};
    // This also catches keywords such as _Bool, so the list needs none that begin with an
    // underscore.
    if (name.starts_with('_') || name.find("__") != std::string_view::npos) {
        return true;
    }
    // Arduino's binary constants B0 ... B11111111 are macros.
    if (name.size() >= 2 && name.size() <= 9 && name.front() == 'B' &&
        name.find_first_not_of("01", 1) == std::string_view::npos) {
        // One to eight binary digits after the B: B101 is reserved, while B2 and a lone B are not.
        return true;
    }
    // Case counts, so byte is reserved and Byte is not.
    return std::find(std::begin(words), std::end(words), name) != std::end(words);
}

QString writtenArrayName(QStringView line) {
    const qsizetype bracket = line.indexOf(u'[');
    if (bracket < 0) {
        return {};
    }
    qsizetype end = bracket;
    // Blanks between the name and the bracket are skipped, so "byte bell [8]" still gives bell.
    // When nothing stands before the bracket, `begin` and `end` are both 0 and the result is
    // empty.
    while (end > 0 && line[end - 1].isSpace()) {
        --end;
    }
    qsizetype begin = end;
    while (begin > 0 && !line[begin - 1].isSpace()) {
        --begin;
    }
    return line.mid(begin, end - begin).toString();
}

std::optional<std::string> declaredName(QStringView line) {
    const qsizetype bracket = line.indexOf(u'[');
    if (bracket < 0) {
        return std::nullopt;
    }
    qsizetype end = bracket;
    while (end > 0 && line[end - 1].isSpace()) {
        --end;
    }
    // Tested before the scan for an identifier, which would stop at once at the "?" of the
    // placeholder.
    if (line.first(end).endsWith(QString::fromLatin1(UnnamedArray.data(), UnnamedArray.size()))) {
        const qsizetype before = end - static_cast<qsizetype>(UnnamedArray.size());
        // The placeholder must be a word of its own; in "mychar?[8]" it is not, and the line names
        // no array.
        if (before == 0 || line[before - 1].isSpace()) {
            return std::string();
        }
        return std::nullopt;
    }
    qsizetype begin = end;
    // isLetterOrNumber accepts letters of every script, so the 0x80 test holds the scan to ASCII.
    while (begin > 0 && line[begin - 1].unicode() < 0x80 &&
           (line[begin - 1].isLetterOrNumber() || line[begin - 1] == u'_')) {
        --begin;
    }
    // The words of the type before the name are no names.
    static constexpr std::string_view typeWords[] = {"char",   "int",      "unsigned", "signed", "const",
                                                     "static", "short",    "long",     "byte",   "uint8_t",
                                                     "flash",  "volatile", "data",     "PROGMEM"};
    std::string name = line.mid(begin, end - begin).toString().toStdString();
    // What stands before the name decides too: in "my-bell[8]" the scan stops at the "-", and bell
    // would be only part of what was written, so the line names nothing. A type word right before
    // the bracket, as in "byte [8]", means that the name was left out.
    if (!isIdentifier(name) || (begin > 0 && !line[begin - 1].isSpace()) ||
        std::find(std::begin(typeWords), std::end(typeWords), name) != std::end(typeWords)) {
        return std::nullopt;
    }
    return name;
}

} // namespace pixlet
