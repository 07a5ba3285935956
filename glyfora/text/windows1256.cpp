#include "windows1256.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace glyfora {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's table for the code page, with its fallbacks (best-fit mappings such as U+06CC) in use
// and conversion stopping at, rather than substituting, a character it cannot map.
UConverter* Converter() {
    thread_local ConverterPtr converter = [] {
        UErrorCode error = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-1256", &error));
        if (U_FAILURE(error) || !c)
            throw std::runtime_error("the Windows-1256 converter is not available");
        ucnv_setFallback(c.get(), true);
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        return c;
    }();
    return converter.get();
}

// The Unicode character of each byte, looked up once.
const std::array<char16_t, 256>& ByteTable() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        UConverter* c = Converter();
        for (int b = 0; b < 256; ++b) {
            const char in = static_cast<char>(b);
            UChar out[4];
            UErrorCode error = U_ZERO_ERROR;
            ucnv_reset(c);
            const int32_t n = ucnv_toUChars(c, out, 4, &in, 1, &error);
            if (U_FAILURE(error) || n != 1)
                throw std::runtime_error("the Windows-1256 converter has no character for a byte");
            t[static_cast<std::size_t>(b)] = out[0];
        }
        return t;
    }();
    return table;
}

} // namespace

std::u16string Windows1256ToUtf16(std::string_view bytes) {
    const auto& table = ByteTable();
    std::u16string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.push_back(table[static_cast<unsigned char>(b)]);
    return out;
}

std::u16string Windows1256ToUtf16(char byte) {
    return Windows1256ToUtf16(std::string_view(&byte, 1));
}

std::string Windows1256ToUtf8(std::string_view bytes) {
    const std::u16string wide = Windows1256ToUtf16(bytes);
    // Every character of the code page lies in the BMP and takes at most three bytes.
    std::string out(wide.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
                reinterpret_cast<const UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &error);
    if (U_FAILURE(error))
        throw std::runtime_error("a Windows-1256 text did not convert to UTF-8");
    out.resize(static_cast<std::size_t>(length));
    return out;
}

QString Windows1256ToQString(std::string_view bytes) {
    return QString::fromStdU16String(Windows1256ToUtf16(bytes));
}

Windows1256Result Utf16ToWindows1256(std::u16string_view text) {
    Windows1256Result result;
    result.bytes.reserve(text.size());
    UConverter* c = Converter();
    std::size_t i = 0;
    while (i < text.size()) {
        // One code point at a time, so that a failure names its character exactly.
        const std::size_t start = i;
        char32_t cp = text[i++];
        bool lone_surrogate = false;
        if (U16_IS_LEAD(cp) && i < text.size() && U16_IS_TRAIL(text[i]))
            cp = U16_GET_SUPPLEMENTARY(cp, text[i++]);
        else if (U16_IS_SURROGATE(cp))
            lone_surrogate = true;

        char out[8];
        UErrorCode error = U_ZERO_ERROR;
        int32_t n = 0;
        if (!lone_surrogate) {
            ucnv_reset(c);
            n = ucnv_fromUChars(c, out, sizeof out, reinterpret_cast<const UChar*>(text.data() + start),
                                static_cast<int32_t>(i - start), &error);
        }
        // A substitution character is a failure too, whichever way the table arrived at it.
        const bool substituted = n == 1 && out[0] == '?' && cp != U'?';
        if (lone_surrogate || U_FAILURE(error) || n != 1 || substituted) {
            result.bytes.clear();
            result.failure = UnmappableCharacter{cp, start};
            return result;
        }
        result.bytes.push_back(out[0]);
    }
    return result;
}

Windows1256Result QStringToWindows1256(const QString& text) {
    return Utf16ToWindows1256(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

} // namespace glyfora
