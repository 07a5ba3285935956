// Any text opened as a set file: reading it gives a set or says why not; a set read is saved in each
// header format and reads back with the same drawings in the same order.

#include "character_set.h"
#include "set_reading.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <variant>
#include <vector>

namespace {

std::vector<pixlet::CellGrid> drawings(const pixlet::CharacterSet& set) {
    std::vector<pixlet::CellGrid> drawn;
    for (const pixlet::CharacterSlot& slot : set)
        if (slot.holdsDrawing())
            drawn.push_back(slot.cells);
    return drawn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pixlet::SetReading reading = pixlet::readCharacterSet(input);
    if (const auto* error = std::get_if<pixlet::SetError>(&reading)) {
        if (error->kind == pixlet::SetError::Kind::BadDeclaration &&
            (error->declaration < 1 || error->declaration > pixlet::SlotCount || error->line < 1))
            std::abort();
        return 0;
    }
    const pixlet::CharacterSet& set = std::get<pixlet::CharacterSet>(reading);
    for (const pixlet::CodeFormat format : {pixlet::CodeFormat::Arduino, pixlet::CodeFormat::C}) {
        const pixlet::SetReading again =
            pixlet::readCharacterSet(QString::fromStdString(pixlet::setHeader(set, format)));
        if (drawings(set).empty())
            continue; // nothing to save
        if (!std::holds_alternative<pixlet::CharacterSet>(again) ||
            drawings(std::get<pixlet::CharacterSet>(again)) != drawings(set))
            std::abort();
    }
    return 0;
}
