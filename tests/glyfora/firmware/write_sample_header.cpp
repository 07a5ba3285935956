// Writes the firmware header of the synthetic font, for the tests that compile it:
//     write_sample_header OUTPUT [PREFIX [PACKING [large|letters]]]
// PACKING is bits (the default), rows-lsb, rows-msb, pages-lsb or pages-msb, or bppB-phasesP for
// an antialiased font of the synthetic coverage (B 2, 4 or 8; P 1, 2 or 4); "large" writes the
// font of more than 254 characters, some beyond the basic plane, "letters" one of its letters and
// the space only (no sign that line breaking knows by name).
#include "export/firmware_header.h"
#include "synthetic_font.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    using namespace glyfora;
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_sample_header OUTPUT [PREFIX [PACKING]]\n");
        return 2;
    }
    FirmwareHeaderOptions options;
    int phases = 0;
    if (argc > 3)
        std::sscanf(argv[3], "bpp%d-phases%d", &options.bpp, &phases);
    if (argc > 2)
        options.prefix = argv[2];
    if (argc > 3) {
        const char* const names[] = {"rows-lsb", "rows-msb", "pages-lsb", "pages-msb"};
        const Packing packings[] = {Packing::RowsLsb, Packing::RowsMsb, Packing::PagesLsb, Packing::PagesMsb};
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(argv[3], names[i]) == 0)
                options.packing = packings[i];
    }
    GlyphModel model = SyntheticModel(argc > 4 && std::strcmp(argv[4], "large") == 0);
    if (argc > 4 && std::strcmp(argv[4], "letters") == 0) {
        std::erase_if(model.glyphs,
                      [](const Glyph& g) { return g.text != U" " && !u_isalpha(UChar32(g.text[0])); });
        model.kerning.clear();
    }
    if (phases > 0)
        AddSyntheticCoverage(model, phases);
    std::ofstream out(argv[1], std::ios::binary);
    out << FirmwareHeaderText(model, options);
    return out ? 0 : 1;
}
