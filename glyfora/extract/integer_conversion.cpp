/*
 * Reads a signed 32-bit integer from text in one pass over blanks, sign, prefix and digits.
 * TryTextToInteger does all the parsing and reports failure as an empty optional, which
 * TextToInteger turns into a ConversionError holding the text.
 */
#include "integer_conversion.h"

namespace glyfora {

std::string NotAnIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(NotAnIntegerMessage(text)), text_(text), message_(NotAnIntegerMessage(text)) {}

std::optional<std::int32_t> TryTextToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign comes before the prefix, so "-$80" gives -128. "0X1F" fails, since only a
    // lower-case x may follow the 0.
    unsigned base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (text.substr(i, 2) == "0x") {
        base = 16;
        i += 2;
    }
    // Catches empty or blank text, a lone sign and a lone prefix.
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^31 for the most negative value.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        unsigned digit;
        if (ch >= '0' && ch <= '9')
            digit = unsigned(ch - '0');
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = unsigned(ch - 'a' + 10);
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = unsigned(ch - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        // Testing after each digit keeps value at 2^31 or less, so the next step cannot overflow
        // 64 bits however long the text is. "$FFFFFFFF" is refused, not wrapped to -1.
        if (value > limit)
            return std::nullopt;
    }
    // Negated in 64 bits because 2147483648 itself does not fit in an int32_t.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                    : static_cast<std::int32_t>(value);
}

std::int32_t TextToInteger(std::string_view text) {
    if (auto value = TryTextToInteger(text))
        return *value;
    throw ConversionError(text);
}

} // namespace glyfora
