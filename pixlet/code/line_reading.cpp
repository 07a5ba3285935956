#include "line_reading.h"

#include <cctype>
#include <optional>
#include <vector>

namespace pixlet {
namespace {

// Stands for any character the reading has no use for: not a digit, a letter, a blank or a mark.
constexpr char Other = '\x7f';

// The line with every character as one ASCII character (Persian digits as digits, and so on), and
// where in the line each came from, so that an error can quote the value as the user wrote it.
struct FoldedLine {
    std::string chars;
    std::vector<std::size_t> origin; // origin[i] is the first byte of chars[i]; one more for the end

    std::string_view written(std::string_view line, std::size_t begin, std::size_t end) const {
        return line.substr(origin[begin], origin[end] - origin[begin]);
    }
};

char foldCodePoint(char32_t c) {
    if (c >= U'\u0660' && c <= U'\u0669') { // Arabic-Indic digits
        return static_cast<char>('0' + (c - U'\u0660'));
    }
    if (c >= U'\u06F0' && c <= U'\u06F9') { // Persian digits
        return static_cast<char>('0' + (c - U'\u06F0'));
    }
    if (c == U'\u060C') { // Arabic comma
        return ',';
    }
    const bool invisible = c == U'\u00A0' || c == U'\u061C' || (c >= U'\u200B' && c <= U'\u200F') ||
                           (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069') ||
                           c == U'\uFEFF';
    return invisible ? ' ' : Other;
}

FoldedLine fold(std::string_view line) {
    FoldedLine folded;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<unsigned char>(line[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < line.size() ? static_cast<unsigned char>(line[i + k]) : 0;
            if ((next & 0xC0) != 0x80) { // a broken sequence: its first byte stands alone
                length = 1;
                code = Other;
                break;
            }
            code = code << 6 | (next & 0x3F);
        }
        folded.chars += lead < 0x80 ? static_cast<char>(lead) : length == 1 ? Other : foldCodePoint(code);
        folded.origin.push_back(i);
        i += length;
    }
    folded.origin.push_back(line.size());
    return folded;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::optional<int> digitValue(char c, int base) {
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
    int number = 0;
    std::optional<LineError::Kind> error;
};

Value readValue(std::string_view text) {
    using Kind = LineError::Kind;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }

    int base = 10;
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
        text.remove_prefix(2);
    } else if (starts("b")) {
        base = 2;
        text.remove_prefix(1);
    }

    if (text.empty()) {
        return {0, Kind::NotANumber};
    }
    int number = 0;
    bool aboveLimit = false;
    for (const char c : text) {
        const std::optional<int> digit = digitValue(c, base);
        if (!digit) {
            return {0, Kind::NotANumber};
        }
        number = number * base + *digit;
        if (number > 31) { // stop before the number can grow past what an int holds
            aboveLimit = true;
            number = 31;
        }
    }
    if (negative) {
        return {0, Kind::Negative};
    }
    // Below 8 a leading zero means the same in C's octal and in decimal.
    if (base == 10 && text.size() > 1 && text.front() == '0' && (aboveLimit || number >= 8)) {
        return {0, Kind::LeadingZero};
    }
    if (aboveLimit) {
        return {0, Kind::AboveLimit};
    }
    return {number, std::nullopt};
}

} // namespace

LineReading readRowValues(std::string_view line) {
    using Kind = LineError::Kind;
    const FoldedLine folded = fold(line);
    const std::string& chars = folded.chars;

    // Where the values stand: inside the braces, after the "=", or the whole line.
    std::size_t begin = 0;
    std::size_t end = chars.size();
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
        if (end - word >= 4 && lower(chars[word]) == 'd' && lower(chars[word + 1]) == 'a' &&
            lower(chars[word + 2]) == 't' && lower(chars[word + 3]) == 'a' &&
            (word + 4 == end || isBlank(chars[word + 4]))) {
            begin = word + 4;
        }
    }

    RowValues rows{};
    int count = 0;
    bool valueSinceComma = false;
    std::size_t i = begin;
    while (i < end) {
        const char c = chars[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == ',') {
            if (!valueSinceComma) {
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
                return LineError{*value.error, count, std::string(folded.written(line, i, valueEnd)), 0};
            }
            if (count <= RowCount) {
                rows[static_cast<std::size_t>(count - 1)] = value.number;
            }
            valueSinceComma = true;
            i = valueEnd;
        }
    }
    if (count < RowCount) {
        return LineError{Kind::TooFewValues, 0, "", count};
    }
    if (count > RowCount) {
        return LineError{Kind::TooManyValues, 0, "", count};
    }
    return rows;
}

} // namespace pixlet
