// The code line of any 40-cell state: reading its eight values back out gives the grid again.

#include "character_code.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The bits are read back here rather than through the library's own reader, so an error shared by
// writer and reader cannot hide.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixlet::CellGrid cells{};
    // Cell i takes bit i % 8 of byte i / 8, lowest bit first, so five bytes fill the grid; cells
    // beyond a shorter input stay clear.
    for (std::size_t i = 0; i < cells.size() && i / 8 < size; ++i)
        cells[i] = data[i / 8] >> (i % 8) & 1;

    const std::string line = pixlet::Coder(cells);
    const std::string head = "flash unsigned char char?[8] = {";
    const std::string tail = " };";
    // The length test keeps head and tail from sharing characters.
    if (line.compare(0, head.size(), head) != 0 || line.size() < head.size() + tail.size() ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        std::abort();

    std::size_t pos = head.size();
    for (int row = 0; row < pixlet::RowCount; ++row) {
        // The last value follows its comma without a blank, and a blank ends it.
        const std::string lead = row < pixlet::RowCount - 1 ? " 0x" : "0x";
        if (line.compare(pos, lead.size(), lead) != 0)
            std::abort();
        pos += lead.size();
        std::size_t used = 0;
        const unsigned long value = std::stoul(line.substr(pos), &used, 16);
        const std::string digits = line.substr(pos, used);
        // stoul also accepts a sign, blanks, a second 0x and small letters, so the characters it
        // used are checked again.
        if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos ||
            (digits.size() > 1 && digits[0] == '0'))
            std::abort();
        pos += used;
        if (line[pos] != (row < pixlet::RowCount - 1 ? ',' : ' '))
            std::abort();
        ++pos;
        for (int column = 0; column < pixlet::ColumnCount; ++column) {
            // Column 0 is the highest of five bits, 0x10.
            const bool set = value >> (pixlet::ColumnCount - 1 - column) & 1;
            if (set != cells[std::size_t(row * pixlet::ColumnCount + column)])
                std::abort();
        }
        if (value >> pixlet::ColumnCount)
            std::abort();
    }
    if (pos != line.size() - 2)
        std::abort();
    return 0;
}
