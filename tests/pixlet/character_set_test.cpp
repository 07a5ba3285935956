/*
 * Checks how a set of characters becomes source text and how that text reads back. The first tests
 * compare single declarations, the names they are written under, the text for the whole set and
 * the include guard with literal strings. The last one builds random sets, writes each as a header
 * and as clipboard text in every format, and expects readCharacterSet to return the same drawings
 * packed into the first slots.
 */
#include "character_set.h"
#include "drawn_grid.h"
#include "set_reading.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using pixlet::CharacterSet;
using pixlet::CodeFormat;
using pixlet::drawn;

const pixlet::CellGrid bell = drawn({"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."});
const pixlet::CellGrid arrow =
    drawn({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#..", "....."});

TEST(CharacterSet, EachFormatDeclaresTheRowsInItsOwnNotation) {
    struct Case {
        CodeFormat format;
        const char* name;
        std::string line;
    };
    // The same eight rows in each notation. The Basic line has no place for the name, so "bell"
    // does not show in it.
    const Case cases[] = {
        {CodeFormat::Line, "bell",
         "flash unsigned char bell[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };"},
        {CodeFormat::Arduino, "bell",
         "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };"},
        {CodeFormat::C, "bell",
         "const uint8_t bell[8] = { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 };"},
        {CodeFormat::Basic, "bell", "data &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(pixlet::declaration(bell, c.name, c.format), c.line);
    }
    // The line of a slot the user has not named keeps char?, in today's form exactly.
    EXPECT_EQ(pixlet::slotLine({bell, ""}, CodeFormat::Line), pixlet::Coder(bell));
    // Only the 16 characters up to the brace are compared; the row values of this format are
    // covered by the cases above.
    EXPECT_EQ(pixlet::slotLine({bell, ""}, CodeFormat::Arduino).substr(0, 16), "byte char?[8] = ");
}

TEST(CharacterSet, WrittenNamesAreIdentifiersAndDiffer) {
    struct Case {
        const char* what;
        std::array<const char*, 3> own; // of slots 0-2; every slot holds a drawing
        std::array<const char*, 3> written;
    };
    // A name that cannot be used gives way to char and the slot's number, while one that is
    // already taken gets _1 added. An unnamed slot 0 takes char0 first, so a slot 1 that the user
    // called char0 becomes char0_1. B101 is refused as it has the form of the binary constants in
    // the Arduino lines; B102 has a digit that is not binary and stays.
    const Case cases[] = {
        {"unnamed by number", {"", "", ""}, {"char0", "char1", "char2"}},
        {"named", {"bell", "", "arrow"}, {"bell", "char1", "arrow"}},
        {"the same name twice", {"bell", "bell", ""}, {"bell", "bell_1", "char2"}},
        {"a name that another slot's number takes", {"", "char0", ""}, {"char0", "char0_1", "char2"}},
        {"keywords of C and C++", {"for", "class", "_Bool"}, {"char0", "char1", "char2"}},
        {"more keywords", {"while", "return", "auto"}, {"char0", "char1", "char2"}},
        {"reserved names", {"__bell", "_Bell", "bell__2"}, {"char0", "char1", "char2"}},
        {"the code's own names", {"B101", "uint8_t", "lcd"}, {"char0", "char1", "char2"}},
        {"near misses are names", {"format", "B102", "lcdBell"}, {"format", "B102", "lcdBell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSet set{};
        for (std::size_t slot = 0; slot < 3; ++slot) {
            set[slot] = {bell, c.own[slot]};
        }
        const auto names = pixlet::writtenNames(set);
        std::vector<pixlet::Renaming> renamed;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(names[slot], c.written[slot]) << "slot " << slot;
            // Only a name that the user gave can count as renamed: an unnamed slot written as
            // char0 must not be reported.
            if (*c.own[slot] != '\0' && names[slot] != c.own[slot]) {
                renamed.push_back({static_cast<int>(slot), c.own[slot], c.written[slot]});
            }
        }
        EXPECT_EQ(pixlet::renamings(set), renamed);
    }
}

TEST(CharacterSet, CopyAllWritesTheDrawnSlotsInOrder) {
    CharacterSet set{};
    set[1] = {bell, "bell"};
    set[4] = {arrow, ""};
    // The numbers passed to createChar and the 4 in char4 are slot numbers, not positions among
    // the drawn slots, so the gap between slots 1 and 4 stays.
    EXPECT_EQ(pixlet::setCode(set, CodeFormat::Arduino),
              "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };\n"
              "byte char4[8] = { B00100, B01110, B10101, B00100, B00100, B00100, B00100, B00000 };\n"
              "\n"
              "// Call from setup() after lcd.begin(): gives each character its code, then puts the\n"
              "// cursor home, as createChar leaves the display writing into the characters' memory.\n"
              "void createCustomCharacters() {\n"
              "    lcd.createChar(1, bell);\n"
              "    lcd.createChar(4, char4);\n"
              "    lcd.setCursor(0, 0);\n"
              "}\n");
    EXPECT_EQ(pixlet::setCode(set, CodeFormat::C),
              "const uint8_t bell[8] = { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 };\n"
              "const uint8_t char4[8] = { 0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04, 0x00 };\n");
    // As the data line carries no name, a label line before it does.
    EXPECT_EQ(pixlet::setCode(set, CodeFormat::Basic),
              "bell:\ndata &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00\n"
              "char4:\ndata &H04, &H0E, &H15, &H04, &H04, &H04, &H04, &H00\n");
    // With nothing drawn the Arduino text is empty altogether, without even the function.
    EXPECT_EQ(pixlet::setCode(CharacterSet{}, CodeFormat::Arduino), "");

    // A slot drawn and cleared again holds nothing; a blank one that the user named does.
    set[4].cells = {};
    set[6] = {{}, "blank"};
    EXPECT_EQ(pixlet::setCode(set, CodeFormat::C),
              "const uint8_t bell[8] = { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 };\n"
              "const uint8_t blank[8] = { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };\n");
}

TEST(CharacterSet, TheIncludeGuardComesFromTheFileName) {
    EXPECT_EQ(pixlet::includeGuard("signs.h"), "PIXLET_SIGNS_H");
    // The space, the hyphen and the dot each become "_". The prefix keeps the guard a valid
    // identifier when the file name starts with a digit.
    EXPECT_EQ(pixlet::includeGuard("2 my-set.hpp"), "PIXLET_2_MY_SET_HPP");
    // Five letters of two bytes each give ten; with the prefix's own "_" and the one for the dot
    // that makes twelve.
    EXPECT_EQ(pixlet::includeGuard("نشانه.h"), "PIXLET____________H"); // each byte of a letter a "_"
}

// What is saved or copied reads back as the same set, in every format, for sets of every shape. A
// set read back has its drawn slots first, in their order.
TEST(CharacterSet, SavedAndCopiedSetsReadBack) {
    // The fixed seed draws the same sets on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        CharacterSet set{};
        for (std::size_t slot = 0; slot < set.size(); ++slot) {
            // One slot in three stays empty on average, which leaves gaps that the packing below
            // has to close.
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                continue;
            }
            for (bool& cell : set[slot].cells) {
                cell = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            }
            // Without a cell that is surely set, a slot could come out blank and unnamed, and
            // would then not count as drawn.
            set[slot].cells[0] = true;
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                set[slot].name = "sign" + std::to_string(slot);
            }
        }
        CharacterSet packed{};
        std::size_t next = 0;
        for (const auto& slot : set) {
            if (slot.holdsDrawing()) {
                packed[next] = slot;
                if (slot.name.empty() && slot.holdsDrawing()) {
                    // Written char<n> by its old number, which names it unless it lands there again.
                    const std::size_t old = static_cast<std::size_t>(&slot - set.data());
                    // For example, an unnamed slot 5 that moves to place 2 reads back as "char5",
                    // whereas an unnamed slot 0 at place 0 reads back without a name.
                    packed[next].name = old == next ? "" : "char" + std::to_string(old);
                }
                ++next;
            }
        }
        if (next == 0) {
            continue;
        }
        for (const CodeFormat format : pixlet::AllCodeFormats) {
            SCOPED_TRACE(static_cast<int>(format));
            for (const std::string& text : {pixlet::setHeader(set, format), pixlet::setCode(set, format)}) {
                const pixlet::SetReading reading = pixlet::readCharacterSet(QString::fromStdString(text));
                // It has to be an ASSERT: std::get on the other alternative would throw in the
                // next line.
                ASSERT_TRUE(std::holds_alternative<CharacterSet>(reading)) << text;
                EXPECT_EQ(std::get<CharacterSet>(reading), packed) << text;
            }
        }
    }
}

} // namespace
