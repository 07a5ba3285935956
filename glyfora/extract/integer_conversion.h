#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glyfora {

// A text that is not an integer. The message and the text are Windows-1256 bytes.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(std::string_view text);
    const std::string& text() const { return text_; }
    // The whole message; what() stops at the first NUL byte a pasted text may hold.
    const std::string& message() const { return message_; }

  private:
    std::string text_;
    std::string message_;
};

// The message for a text that is not an integer: "'<text>' is not a valid integer value".
std::string NotAnIntegerMessage(std::string_view text);

// Text to integer: leading blanks are skipped, an optional "+" or "-" follows, then decimal
// digits, or hexadecimal digits after a "$", "x", "X" or "0x" prefix. No digits, anything after
// the digits, or a value outside the signed 32-bit range is not an integer.
std::optional<std::int32_t> TryTextToInteger(std::string_view text);
// The same, throwing ConversionError for a text that is not an integer.
std::int32_t TextToInteger(std::string_view text);

} // namespace glyfora
