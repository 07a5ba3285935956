// One whole extraction run with its four data texts, beside the six text drawings of a run
// alone: the drawings are Qt's part, the rest is the tool's own pixel work.

#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "raster/ink_scans.h"
#include "raster/qt_text_drawer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace glyfora;

// Sets only the font, leaving the rest of the state at its defaults. Because CurrentFont is filled
// here, SixDrawings can dereference it.
ExtractionState StateFor(int points) {
    ExtractionState state;
    state.CurrentFont = FontSpec{"Nazli", points};
    return state;
}

// The state, rasters and drawer are made once outside the loop, so their construction is not
// timed, and each pass works on what the previous one left in them.
void WholeRun(benchmark::State& bench) {
    ExtractionState state = StateFor(int(bench.range(0)));
    GlyphRasters rasters;
    QtTextDrawer drawer;
    const RunInputs in;
    for (auto _ : bench) {
        RunExtraction(state, rasters, drawer, in);
        auto texts = ExportGlyphData(state, rasters, std::string(1, in.letter));
        benchmark::DoNotOptimize(texts);
    }
}

void SixDrawings(benchmark::State& bench) {
    const ExtractionState state = StateFor(int(bench.range(0)));
    GlyphRasters rasters;
    QtTextDrawer drawer;
    rasters.scratch.setDrawingFont(*state.CurrentFont);
    const RunInputs in;
    const std::string c(1, in.letter), R(1, JoiningLetter);
    // Joined before the loop, so that the string concatenation stays out of the drawing time.
    const std::string strings[] = {in.top + in.bottom, R, c + R, c + c + R, c + c + c, R + c};
    for (auto _ : bench) {
        for (const std::string& s : strings)
            drawer.DrawString(rasters.scratch, s);
        benchmark::ClobberMemory();
    }
}

// The pieces of the tool's own pixel work, to see where a run's time goes.
void ClearAndScan(benchmark::State& bench) {
    Raster scratch(kScratchWidth, kScratchHeight);
    for (auto _ : bench) {
        ClearScratch(scratch);
        // Gives the four scans one ink pixel to find, since the clear just before wiped the last
        // pass's pixel.
        scratch.setPixel(50, 50, kBlack);
        benchmark::DoNotOptimize(RightmostInkColumn(scratch) + LeftmostInkColumn(scratch) +
                                 TopInkRow(scratch) + BottomInkRow(scratch));
    }
}

void DataTexts(benchmark::State& bench) {
    ExtractionState state = StateFor(24);
    GlyphRasters rasters;
    QtTextDrawer drawer;
    // One untimed run fills the state and rasters that the export reads, so the loop measures the
    // export alone, at WholeRun's middle size of 24.
    RunExtraction(state, rasters, drawer, RunInputs{});
    for (auto _ : bench) {
        auto texts = ExportGlyphData(state, rasters, "\xE5");
        benchmark::DoNotOptimize(texts);
    }
}

void ClearOnly(benchmark::State& bench) {
    Raster scratch(kScratchWidth, kScratchHeight);
    for (auto _ : bench) {
        ClearScratch(scratch);
        // Makes the compiler treat the pixel writes as observed, as nothing here reads them back.
        benchmark::ClobberMemory();
    }
}
void ScansOnly(benchmark::State& bench) {
    Raster scratch(kScratchWidth, kScratchHeight);
    scratch.setPixel(50, 50, kBlack);
    for (auto _ : bench)
        benchmark::DoNotOptimize(RightmostInkColumn(scratch) + LeftmostInkColumn(scratch) +
                                 TopInkRow(scratch) + BottomInkRow(scratch));
}
BENCHMARK(ClearOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScansOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearAndScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataTexts)->Unit(benchmark::kMicrosecond);
// The same three sizes as SixDrawings, so at 24, say, the two times can be subtracted to leave the
// share that is not text drawing.
BENCHMARK(WholeRun)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixDrawings)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin while being
    // constructed; this replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
