// The integer conversion against a second, independent reading of its rule: leading blanks, an
// optional sign, decimal digits or hexadecimal digits after "$", "x", "X" or "0x", nothing after
// the digits, and a value inside the signed 32-bit range.

#include "extract/integer_conversion.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<std::int32_t> Reference(std::string_view s) {
    const std::size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    s.remove_prefix(start);
    int sign = 1;
    if (s.front() == '+' || s.front() == '-') {
        sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "$", "x", "X"}) {
        if (s.starts_with(prefix)) {
            base = 16;
            s.remove_prefix(prefix.size());
            break;
        }
    }
    if (s.empty())
        return std::nullopt;
    const std::string_view digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (s.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;
    // Leading zeros do not count towards the size of the value.
    const std::size_t significant = s.find_first_not_of('0');
    const std::string_view value = significant == std::string_view::npos ? "0" : s.substr(significant);
    if (value.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    const long long magnitude = std::strtoll(std::string(value).c_str(), nullptr, base);
    const long long n = sign * magnitude;
    if (n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto got = glyfora::TryTextToInteger(text);
    if (got != Reference(text))
        std::abort();
    try {
        if (glyfora::TextToInteger(text) != *got)
            std::abort();
    } catch (const glyfora::ConversionError& e) {
        if (got || e.text() != text || e.message() != glyfora::NotAnIntegerMessage(text))
            std::abort();
    }
    return 0;
}
