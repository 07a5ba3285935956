// What the firmware font window waits for after a change of a setting: the whole font made from
// the command line's options (the engine's glyphs, the header, the tables and the routines on
// them), and the display drawn again by those routines and by the engine after a change of the
// text. Nazli 16 px, the default characters.

#include "export/firmware_preview.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

std::optional<glyfora::ExportOptions> Nazli(int px) {
    const glyfora::ParseResult parsed = glyfora::ParseExportArguments(
        {"glyfora-export", "--font", "Nazli", "--px", QString::number(px)}, QFontDatabase::families());
    if (const auto* options = std::get_if<glyfora::ParsedArguments>(&parsed))
        return options->options;
    return std::nullopt;
}

const QString kText = QStringLiteral("سلام، ساعت ۱۰:۳۰ لطفاً بیایید");

void MakeFont(benchmark::State& state) {
    const auto options = Nazli(int(state.range(0)));
    if (!options) {
        state.SkipWithError("Nazli is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(glyfora::MakeFirmwareFontPreview(*options));
}
BENCHMARK(MakeFont)->Arg(12)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond);

void DrawDisplays(benchmark::State& state) {
    const auto options = Nazli(16);
    if (!options) {
        state.SkipWithError("Nazli is not installed");
        return;
    }
    auto made = glyfora::MakeFirmwareFontPreview(*options);
    const auto* font = std::get_if<glyfora::FirmwareFontPreview>(&made);
    if (!font) {
        state.SkipWithError("the font could not be made");
        return;
    }
    for (auto _ : state) {
        const glyfora::DisplayPicture routines = glyfora::DrawOnDisplay(*font, kText, 128, 64);
        const glyfora::DisplayPicture engine = glyfora::EngineOnDisplay(*font, kText, 128, 64);
        benchmark::DoNotOptimize(glyfora::InkIoU(routines, engine));
    }
}
BENCHMARK(DrawDisplays)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
