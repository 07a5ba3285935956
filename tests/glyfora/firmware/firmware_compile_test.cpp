// The header compiles as a firmware build compiles it: C99 pedantic, C++11, avr-gcc and avr-g++,
// from two translation units, and three fonts with three prefixes in one program, one of them
// antialiased; on the host a fourth, of letters only, whose box routines have no signs to know
// by name (the four do not fit an ATmega328P together).

#include "synthetic_font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "firmware_compile_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder: " + pattern + ": " + std::strerror(errno));
        dir = pattern;
    }
    ~Scratch() { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

int Shell(const std::string& command) {
    const int status = std::system((command + " 2>&1").c_str());
    return status;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Two files that use the font, one of them holding it; and a second font with another prefix.
void WriteProgram(const Scratch& s) {
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph"), 0);
    ASSERT_EQ(
        Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "second.h") + " second pages-msb"), 0);
    ASSERT_EQ(
        Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "smooth.h") + " smooth bpp2-phases1"),
        0);
    ASSERT_EQ(
        Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "plain.h") + " plain bits letters"), 0);
    s.write("use.h", "#ifdef __cplusplus\nextern \"C\"\n#endif\nlong use(void);\n");
    s.write(
        "use.c",
        "#include \"use.h\"\n#include \"font.h\"\n#include \"second.h\"\n#include \"smooth.h\"\n"
        "#ifdef WITH_PLAIN\n#include \"plain.h\"\n#endif\n"
        "static void plot(int x, int y, void *ctx) { (void)x; (void)y; ++*(long *)ctx; }\n"
        "static void span(int x, int y, int count, unsigned alpha, void *ctx) {\n"
        "    (void)x; (void)y; *(long *)ctx += count * (long)alpha;\n}\n"
        "long use(void) {\n    long n = 0;\n"
        "    glyph_draw_utf8(\"\\xd8\\xb3\\xd9\\x84\\xd8\\xa7\\xd9\\x85 Qt 6\", 127, 0, plot, &n);\n"
        "    second_draw_1256(\"\\xD3\\xE1\\xC7\\xE3\", 127, 20, plot, &n);\n"
        "    smooth_draw_utf8_spans(\"\\xd8\\xb3\\xd9\\x84\\xd8\\xa7\\xd9\\x85 Qt 6\", 127, 40, span, &n);\n"
        "#ifdef WITH_PLAIN\n"
        "    n += (long)plain_draw_box(\"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 "
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\", 0, 60,\n"
        "                              40, 40, PLAIN_ALIGN_LEFT, plot, &n);\n"
        "#endif\n"
        "    return n + glyph_text_width(\"x\") + second_line_height();\n}\n");
    s.write("main.c", "#define GLYPH_IMPLEMENTATION\n#include \"font.h\"\n#include \"font.h\"\n"
                      "#define SECOND_IMPLEMENTATION\n#include \"second.h\"\n"
                      "#define SMOOTH_IMPLEMENTATION\n#include \"smooth.h\"\n"
                      "#ifdef WITH_PLAIN\n#define PLAIN_IMPLEMENTATION\n#include \"plain.h\"\n#endif\n"
                      "#include \"use.h\"\nint main(void) { return use() > 0 ? 0 : 1; }\n");
}

TEST(FirmwareCompile, HostC99AndCxx11) {
    Scratch s;
    WriteProgram(s);
    const std::string files = "-DWITH_PLAIN " + Quoted(s.dir / "main.c") + " " + Quoted(s.dir / "use.c");
    EXPECT_EQ(Shell(std::string(HOST_GCC) + " -std=c99 -Wall -Wextra -Werror -pedantic " + files + " -o " +
                    Quoted(s.dir / "c99") + " && " + Quoted(s.dir / "c99")),
              0);
    EXPECT_EQ(Shell(std::string(HOST_GXX) + " -x c++ -std=c++11 -Wall -Wextra -Werror -pedantic " + files +
                    " -o " + Quoted(s.dir / "cxx11") + " && " + Quoted(s.dir / "cxx11")),
              0);
    // C and C++ files in one program: the routines keep C linkage.
    EXPECT_EQ(Shell(std::string(HOST_GCC) + " -std=c99 -Wall -Werror -c " + Quoted(s.dir / "main.c") +
                    " -o " + Quoted(s.dir / "main.o") + " && " + HOST_GXX +
                    " -x c++ -std=c++11 -Wall -Werror " + Quoted(s.dir / "use.c") + " -x none " +
                    Quoted(s.dir / "main.o") + " -o " + Quoted(s.dir / "mixed") + " && " +
                    Quoted(s.dir / "mixed")),
              0);
}

TEST(FirmwareCompile, AvrGccAndAvrGxx) {
    if (std::string(AVR_GCC).find("NOTFOUND") != std::string::npos ||
        std::string(AVR_GXX).find("NOTFOUND") != std::string::npos)
        GTEST_SKIP()
            << "avr-gcc or avr-g++ is not installed (scripts/setup.sh installs gcc-avr and avr-libc)";
    Scratch s;
    WriteProgram(s);
    // the synthetic font's tables and every routine do not fit a 32 KB chip together: the
    // routines the program does not call are left out, as Arduino's builds leave them
    const std::string files = Quoted(s.dir / "main.c") + " " + Quoted(s.dir / "use.c") +
                              " -ffunction-sections -fdata-sections -Wl,--gc-sections";
    EXPECT_EQ(Shell(std::string(AVR_GCC) + " -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic " +
                    files + " -o " + Quoted(s.dir / "c.elf")),
              0);
    EXPECT_EQ(Shell(std::string(AVR_GXX) + " -mmcu=atmega328p -Os -x c++ -std=c++11 -Wall -Werror " + files +
                    " -o " + Quoted(s.dir / "cxx.elf")),
              0);
}

// With Arduino's type names declared first, the header shadows none of them (-Wshadow), in C
// and C++, on the host and for AVR; and the _P routines take F("...") in C++, PSTR("...") in C on
// AVR, and measure and draw as the RAM routines do (tests/glyfora/firmware/flash_text.c).
void WriteFlashProgram(const Scratch& s) {
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph"), 0);
    fs::copy_file(FLASH_TEXT_SOURCE, s.dir / "flash.c");
}

TEST(FirmwareCompile, FlashTextAndNoShadowOnTheHost) {
    Scratch s;
    WriteFlashProgram(s);
    const std::string flags = " -Wall -Wextra -Wshadow -Werror -pedantic " + Quoted(s.dir / "flash.c");
    EXPECT_EQ(Shell(std::string(HOST_GCC) + " -std=c99" + flags + " -o " + Quoted(s.dir / "c99") + " && " +
                    Quoted(s.dir / "c99")),
              0);
    EXPECT_EQ(Shell(std::string(HOST_GXX) + " -x c++ -std=c++11" + flags + " -o " + Quoted(s.dir / "cxx11") +
                    " && " + Quoted(s.dir / "cxx11")),
              0);
}

TEST(FirmwareCompile, FlashTextAndNoShadowOnAvr) {
    if (std::string(AVR_GCC).find("NOTFOUND") != std::string::npos ||
        std::string(AVR_GXX).find("NOTFOUND") != std::string::npos)
        GTEST_SKIP()
            << "avr-gcc or avr-g++ is not installed (scripts/setup.sh installs gcc-avr and avr-libc)";
    Scratch s;
    WriteFlashProgram(s);
    const std::string flags =
        " -mmcu=atmega328p -Os -Wall -Wextra -Wshadow -Werror " + Quoted(s.dir / "flash.c");
    EXPECT_EQ(Shell(std::string(AVR_GCC) + " -std=c99 -pedantic" + flags + " -o " + Quoted(s.dir / "c.elf")),
              0);
    EXPECT_EQ(Shell(std::string(AVR_GXX) + " -x c++ -std=c++11" + flags + " -o " + Quoted(s.dir / "cxx.elf")),
              0);
    // On the chip the two kinds of text are read differently: run both programs.
    if (std::string(SIMAVR).find("NOTFOUND") != std::string::npos)
        GTEST_SKIP() << "simavr is not installed (scripts/setup.sh installs it)";
    for (const char* elf : {"c.elf", "cxx.elf"})
        EXPECT_EQ(Shell("timeout 120 " + std::string(SIMAVR) + " -m atmega328p -f 16000000 " +
                        Quoted(s.dir / elf) + " 2>&1 | grep -q '^.*same'"),
                  0)
            << elf;
}

// Lines drawn at INT_MIN, INT_MAX and +-32,767 through every drawing routine, under
// UndefinedBehaviorSanitizer: nothing overflows, and every pixel stands by the line
// (tests/glyfora/firmware/extreme_positions.c; the chip test runs it where int is 16 bits).
TEST(FirmwareCompile, ExtremePositionsUnderUndefinedBehaviorSanitizer) {
    Scratch s;
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph"), 0);
    for (const char* language : {"-x c -std=c99 -pedantic", "-x c++ -std=c++11"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(Shell(std::string(HOST_GCC) + " " + language +
                        " -Wall -Wextra -Werror -fsanitize=undefined -fno-sanitize-recover=undefined -I " +
                        Quoted(s.dir) + " " + EXTREME_POSITIONS_SOURCE + " -o " + Quoted(s.dir / "extreme") +
                        " && " + Quoted(s.dir / "extreme") + " | grep -q '^ok '"),
                  0);
    }
}

// A font of more than 254 characters, some beyond the basic plane, numbers its characters and
// codes in wider tables: each character still measures its own advance, and one it lacks the box.
TEST(FirmwareCompile, LargeFontMeasuresEveryCharacter) {
    Scratch s;
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph bits large"),
              0);
    std::ifstream in(s.dir / "font.h");
    const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(header.find("typedef unsigned short glyph__char_t;"), std::string::npos);
    EXPECT_NE(header.find("typedef unsigned long glyph__code_t;"), std::string::npos);
    // U+0100, U+024F, U+1D400, U+1F600, then U+0250 that the font lacks
    s.write("measure.c",
            "#define GLYPH_IMPLEMENTATION\n#include \"font.h\"\n#include <stdio.h>\n"
            "static const char *const text[] = {\"\\xc4\\x80\", \"\\xc9\\x8f\", "
            "\"\\xf0\\x9d\\x90\\x80\", \"\\xf0\\x9f\\x98\\x80\", \"\\xc9\\x90\"};\n"
            "int main(void) {\n    int i;\n"
            "    for (i = 0; i < 5; ++i)\n        printf(\"%d\\n\", glyph_text_width(text[i]));\n"
            "    return 0;\n}\n");
    const std::string program = Quoted(s.dir / "measure");
    const std::string output = s.dir / "widths.txt";
    ASSERT_EQ(Shell(std::string(HOST_GCC) + " -std=c99 -Wall -Wextra -Werror -pedantic " +
                    Quoted(s.dir / "measure.c") + " -o " + program + " && " + program + " > " +
                    Quoted(output)),
              0);
    std::ifstream widths(output);
    const glyfora::GlyphModel model = glyfora::SyntheticModel(true);
    for (char32_t c : {char32_t(0x0100), char32_t(0x024F), char32_t(0x1D400), char32_t(0x1F600)}) {
        int width = -1;
        widths >> width;
        const auto g = std::find_if(model.glyphs.begin(), model.glyphs.end(),
                                    [&](const glyfora::Glyph& m) { return m.text == std::u32string(1, c); });
        ASSERT_NE(g, model.glyphs.end());
        EXPECT_EQ(width, (g->advance64 + 63) / 64) << std::hex << unsigned(c);
    }
    int box = -1;
    widths >> box;
    EXPECT_EQ(box, 16 / 3 + 2); // the box of a 16-pixel font
}

// The routines' own files compile as C on their own, with a font's tables before them.
TEST(FirmwareCompile, RoutineFilesAsC) {
    Scratch s;
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph"), 0);
    // The tables of the written header, between its implementation switch and the routines.
    std::ifstream in(s.dir / "font.h");
    std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto from = header.find("#define GLYPH__IMPLEMENTED");
    const auto to = header.find("/* The routines of the firmware font.");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    s.write("tables.h", header.substr(from, to - from));
    s.write("whole.c", std::string("#include \"") + FIRMWARE_SOURCE_DIR +
                           "/font_api.h\"\n#include \"tables.h\"\n"
                           "#include \"" +
                           FIRMWARE_SOURCE_DIR +
                           "/font_impl.c\"\n"
                           "int main(void) { return glyph_text_width(\"ab\") > 0 ? 0 : 1; }\n");
    EXPECT_EQ(Shell(std::string(HOST_GCC) + " -std=c99 -Wall -Wextra -Werror -pedantic " +
                    Quoted(s.dir / "whole.c") + " -o " + Quoted(s.dir / "whole") + " && " +
                    Quoted(s.dir / "whole")),
              0);
}

// A program fits the font to its chip by defining the integration macros first: its own table
// attribute and reads, and every routine static in the one file that includes the header. That
// file draws as the plain build does, reading the tables only through the given reads; the two
// sets of routines in one program prove the static ones are its own.
TEST(FirmwareCompile, OwnIntegrationMacros) {
    Scratch s;
    ASSERT_EQ(Shell(std::string(WRITE_SAMPLE_HEADER) + " " + Quoted(s.dir / "font.h") + " glyph"), 0);
    const std::string line = "\"\\xd8\\xb3\\xd9\\x84\\xd8\\xa7\\xd9\\x85 Qt 6 (12)\"";
    s.write("own.c", "static unsigned long reads;\n"
                     "#define GLYPH_MEM __attribute__((section(\"glyph_tables\")))\n"
                     "#define GLYPH_READ8(p) (++reads, *(p))\n"
                     "#define GLYPH_READ16(p) (++reads, *(p))\n"
                     "#define GLYPH_READ32(p) (++reads, *(p))\n"
                     "#define GLYPH_STATIC\n"
                     "#include \"font.h\"\n"
                     "extern const char __start_glyph_tables[], __stop_glyph_tables[];\n"
                     "static void count(int x, int y, void *ctx) { *(long *)ctx += x * 1000 + y; }\n"
                     "long own_sum(void) { long n = 0; glyph_draw_utf8(" +
                         line +
                         ", 127, 0, count, &n); return n; }\n"
                         "unsigned long own_reads(void) { return reads; }\n"
                         "long own_table_bytes(void) { return (long)(__stop_glyph_tables - "
                         "__start_glyph_tables); }\n");
    s.write("main.c", "#define GLYPH_IMPLEMENTATION\n#include \"font.h\"\n#include <stdio.h>\n"
                      "long own_sum(void);\nunsigned long own_reads(void);\nlong own_table_bytes(void);\n"
                      "static void count(int x, int y, void *ctx) { *(long *)ctx += x * 1000 + y; }\n"
                      "int main(void) {\n    long n = 0;\n    glyph_draw_utf8(" +
                          line +
                          ", 127, 0, count, &n);\n"
                          "    printf(\"%ld \", n);\n    printf(\"%ld \", own_sum());\n"
                          "    printf(\"%lu %ld\\n\", own_reads(), own_table_bytes());\n"
                          "    return 0;\n}\n");
    const std::string program = Quoted(s.dir / "own");
    ASSERT_EQ(Shell(std::string(HOST_GCC) + " -std=c99 -Wall -Wextra -Werror -pedantic " +
                    Quoted(s.dir / "main.c") + " " + Quoted(s.dir / "own.c") + " -o " + program + " && " +
                    program + " > " + Quoted(s.dir / "out.txt")),
              0);
    std::ifstream out(s.dir / "out.txt");
    long plain = -1, own = -2, tableBytes = 0;
    unsigned long reads = 0;
    out >> plain >> own >> reads >> tableBytes;
    EXPECT_GT(plain, 0);
    EXPECT_EQ(own, plain);
    EXPECT_GT(reads, 100u);
    EXPECT_GT(tableBytes, 1000); // every table in the program's own section
}

} // namespace
