// A paste into one of the window's memos, shown and laid out in the memo's narrow, wrapping
// column: a data text of a 100 × 100 form, the memo's limit, and 1 MiB, which the memo cuts to
// its limit.

#include "ui/main_window.h"
#include "ui/memo_box.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

void PasteIntoMemo(benchmark::State& bench) {
    glyfora::TForm1 window;
    window.show();
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QApplication::clipboard()->setText(QString(qsizetype(bench.range(0)), QChar('x')));
    for (auto _ : bench) {
        memo->clear();
        memo->paste();
        memo->repaint(); // the layout the memo needs to show itself
    }
    bench.counters["kept"] = double(memo->toPlainText().size());
}
BENCHMARK(PasteIntoMemo)
    ->Arg(5300)
    ->Arg(glyfora::MemoBox::kMemoCharacterLimit)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
