// Any pasted text: reading it gives eight values of 0-31, whose code line reads back to the same
// values, or an error that quotes the text as it stands in the input.

#include "line_reading.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pixlet::LineReading reading = pixlet::readRowValues(input);

    if (const auto* error = std::get_if<pixlet::LineError>(&reading)) {
        if (!input.contains(error->text) || error->position < 0 || error->count < 0)
            std::abort();
        return 0;
    }
    const pixlet::RowValues& rows = std::get<pixlet::RowValues>(reading);
    for (const int value : rows)
        if (value < 0 || value > 31)
            std::abort();
    const pixlet::LineReading again =
        pixlet::readRowValues(QString::fromStdString(pixlet::Coder(pixlet::gridFromRowValues(rows))));
    if (!std::holds_alternative<pixlet::RowValues>(again) || std::get<pixlet::RowValues>(again) != rows)
        std::abort();
    return 0;
}
