// Drawing one line with the firmware font's routines on this computer: a Persian sentence with
// digits and punctuation into a frame buffer, and measuring it alone (shaping and ordering
// without pixels). The font is the synthetic one of the tests, boxes of 1-7 x 2-10 pixels.

extern "C" {
#include "sample_font.h"
}

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

unsigned char frame[64][128 / 8];

void SetPixel(int x, int y, void*) {
    if (x >= 0 && x < 128 && y >= 0 && y < 64)
        frame[y][x / 8] |= static_cast<unsigned char>(1u << (x % 8));
}

// «ساعت 10:30، لطفاً (۱۲٫۵٪) بیا» : 26 characters
const char kLine[] =
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa 10:30\xd8\x8c \xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b "
    "(\xdb\xb1\xdb\xb2\xd9\xab\xdb\xb5\xd9\xaa) \xd8\xa8\xdb\x8c\xd8\xa7";

void DrawLine(benchmark::State& state) {
    for (auto _ : state) {
        std::memset(frame, 0, sizeof frame);
        benchmark::DoNotOptimize(glyph_draw_utf8(kLine, 127, 0, SetPixel, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 26);
}
BENCHMARK(DrawLine);

void MeasureLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(glyph_text_width(kLine));
    state.SetItemsProcessed(state.iterations() * 26);
}
BENCHMARK(MeasureLine);

} // namespace

BENCHMARK_MAIN();
