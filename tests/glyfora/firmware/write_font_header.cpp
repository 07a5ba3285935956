// Writes the firmware header of an installed face, measured by the shaping engine, and says
// how many bytes its tables take:
//     write_font_header FAMILY PX OUTPUT [PREFIX [BPP [PHASES]]]
// BPP 2, 4 or 8 writes an antialiased font, of PHASES phases (1 unless given).
#include "export/firmware_header.h"
#include "extract/engine_glyphs.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    using namespace glyfora;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: write_font_header FAMILY PX OUTPUT [PREFIX [BPP [PHASES]]]\n");
        return 2;
    }
    EngineGlyphRequest request;
    request.family = argv[1];
    request.pixelSize = std::atoi(argv[2]);
    request.characters = DefaultFirmwareCharacters();
    const int bpp = argc > 5 ? std::atoi(argv[5]) : 1;
    request.coveragePhases = bpp > 1 ? (argc > 6 ? std::atoi(argv[6]) : 1) : 0;
    const EngineGlyphs glyphs = MeasureEngineGlyphs(request);
    if (!glyphs.missing.empty())
        std::fprintf(stderr, "write_font_header: %zu characters are missing from %s\n", glyphs.missing.size(),
                     argv[1]);
    FirmwareHeaderOptions options;
    if (argc > 4)
        options.prefix = argv[4];
    options.bpp = bpp;
    std::ofstream out(argv[3], std::ios::binary);
    out << FirmwareHeaderText(glyphs.model, options);
    std::printf("%s %s px: %zu glyphs, %zu kerning pairs, %zu bytes of tables\n", argv[1], argv[2],
                glyphs.model.glyphs.size(), glyphs.model.kerning.size(),
                FirmwareDataBytes(glyphs.model, options));
    return out ? 0 : 1;
}
