/*
 * Times each chart operation in the core alone, with no window, on synthetic charts of 100 and 999
 * bars per side: sliding, copying, compressing, converting to couple, counting steps, previewing a
 * bar, handing lines to a document, saving and opening. Each benchmark builds its chart once,
 * before its timed loop. Each iteration then runs the operation on the same lines, so every run
 * sees the same input. Results go to DoNotOptimize so that the work is not dropped. Each benchmark
 * reports the chart's line count as the "lines" counter.
 */
#include "base/Platform.h"
#include "chart/view/BarPreview.h"
#include "chart/model/ChartDocument.h"
#include "formats/juv/ChartFile.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepStatistics.h"
#include "settings/ArtistTempoMemory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Voske;

namespace {

// Bars 1 to `bars` on both sides, sixteen codes each, every row stepped.
Chart fullChart(int bars, qint32 player = 1)
{
    // The pattern for a line is picked by (bar + side) % 4, so neighbouring bars and the two sides
    // of one bar get different codes.
    static const char *codes[] = {"1248124812481248", "8421842184218421", "F0F0F0F0F0F0F0F1",
                                  "9669966996699661"};
    Chart chart;
    chart.header.songTitle = QStringLiteral("Benchmark");
    chart.header.playerKind = PlayerKind(player);
    // All of side 0 is appended before side 1, so 100 bars give 200 lines. Every seventh bar
    // passes true as the header's third argument.
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= bars; ++bar)
            chart.lines << MakeBarLineHeader(qint16(bar), side, bar % 7 == 0)
                               + QLatin1String(codes[(bar + side) % 4]);
    // The lines are built side by side, so they are sorted before any operation sees them.
    SortBarLines(chart.lines);
    return chart;
}

// A sink that takes every step, as the window's does, without drawing.
class CountingProgress final : public ProgressSink
{
public:
    // DoNotOptimize keeps these calls from being optimised away, so the cost of reporting every
    // step stays in the timing.
    void begin(const QString &, int maximum) override { benchmark::DoNotOptimize(maximum); }
    void setValue(int value) override { benchmark::DoNotOptimize(value); }
    void setStatus(const QString &) override {}
    void end() override {}
};

// Called after the timed loop, so recording the counter adds nothing to the measured time.
void setCounters(benchmark::State &state, qsizetype lines)
{
    state.counters["lines"] = double(lines);
}

void BM_Slide(benchmark::State &state)
{
    const Chart chart = fullChart(int(state.range(0)));
    CountingProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(SlideBars(chart.lines, 1, progress));
    setCounters(state, chart.lines.size());
}

void BM_CopyBars(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const Chart chart = fullChart(bars);
    // The first half of the chart over its second half, both sides.
    const CopyBarsFields fields{1, bars / 2, bars / 2 + 1, true, true};
    CountingProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyBars(chart.lines, fields, progress));
    setCounters(state, chart.lines.size());
}

void BM_Compress(benchmark::State &state)
{
    Chart chart = fullChart(int(state.range(0)));
    // Every third line (indices 0, 3, 6 and so on, 67 of 200) keeps its first five characters
    // followed by "0000". This gives compression something to change.
    for (int i = 0; i < chart.lines.size(); i += 3)
        chart.lines[i] = chart.lines[i].text().left(5) + QStringLiteral("0000");
    CountingProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressBars(chart.lines, progress));
    setCounters(state, chart.lines.size());
}

void BM_ConvertToCouple(benchmark::State &state)
{
    // A chart that already has its 2P side: every 2P line is replaced.
    const Chart chart = fullChart(int(state.range(0)));
    CountingProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertSingleToCouple(chart.lines, progress));
    setCounters(state, chart.lines.size());
}

void BM_StatisticsCouple(benchmark::State &state)
{
    const Chart chart = fullChart(int(state.range(0)), 1);
    CountingProgress progress;
    // The same chart is built with player kind 1 here and 2 in the next benchmark, so the counting
    // is timed for both kinds.
    for (auto _ : state)
        benchmark::DoNotOptimize(CountSteps(chart.lines, chart.header.playerKind, progress));
    setCounters(state, chart.lines.size());
}

void BM_StatisticsDouble(benchmark::State &state)
{
    const Chart chart = fullChart(int(state.range(0)), 2);
    CountingProgress progress;
    for (auto _ : state) {
        const StepCounts counts = CountSteps(chart.lines, chart.header.playerKind, progress);
        // The texts are built inside the loop, so this benchmark also times formatting the counts.
        benchmark::DoNotOptimize(MakeStatisticsTexts(chart.header, counts));
    }
    setCounters(state, chart.lines.size());
}

void BM_BarPreview(benchmark::State &state)
{
    // The bar in the middle: both neighbours are looked up in the list.
    const int bars = int(state.range(0));
    const Chart chart = fullChart(bars);
    const GridState grid;
    // The middle bar as text: "50" for 100 bars, "499" for 999.
    const QString bar = QString::number(bars / 2);
    for (auto _ : state) {
        const BarPreviewCodes codes = MakeBarPreviewCodes(grid, chart.lines, bar);
        benchmark::DoNotOptimize(PreviewArrows(codes, 32));
    }
    setCounters(state, chart.lines.size());
}

void BM_ApplyToDocument(benchmark::State &state)
{
    // What the window does with a result: the document takes the new lines.
    const Chart chart = fullChart(int(state.range(0)));
    ChartDocument document;
    for (auto _ : state)
        document.setLines(chart.lines);
    setCounters(state, chart.lines.size());
}

void BM_Save(benchmark::State &state)
{
    const Chart chart = fullChart(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.juv"));
    SystemClock clock;
    NullProgress progress;
    for (auto _ : state) {
        // Each run overwrites the same file in the temporary directory.
        if (!WriteChartFile(path, chart, false, clock, progress))
            state.SkipWithError("the chart could not be written");
    }
    setCounters(state, chart.lines.size());
}

void BM_Open(benchmark::State &state)
{
    const Chart chart = fullChart(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.juv"));
    const QString settings = dir.filePath(QStringLiteral("VOSKE.INI"));
    {
        SystemClock clock;
        NullProgress progress;
        if (const Result<void> written = WriteChartFile(path, chart, false, clock, progress);
            !written) {
            state.SkipWithError(written.reason().toStdString().c_str());
            return;
        }
    }
    NullProgress progress;
    for (auto _ : state) {
        Result<Chart> read = ReadChartFile(path, ChartHeader{}, progress);
        // A read that fails or returns a different line count ends the loop, so later timings are
        // never taken from a broken file.
        if (!read || read->lines.size() != chart.lines.size()) {
            state.SkipWithError("the chart did not read back");
            break;
        }
        // The settings path sits in the temporary directory, next to the chart.
        FillInArtistTempo(read->header, settings);
        benchmark::DoNotOptimize(read);
    }
    setCounters(state, chart.lines.size());
}

} // namespace

// 100 bars (200 lines) and 999 bars (1998 lines).
#define CHART_SIZES ->Arg(100)->Arg(999)->Unit(benchmark::kMicrosecond)
// Each line registers one operation at both chart sizes.
BENCHMARK(BM_Slide) CHART_SIZES;
BENCHMARK(BM_CopyBars) CHART_SIZES;
BENCHMARK(BM_Compress) CHART_SIZES;
BENCHMARK(BM_ConvertToCouple) CHART_SIZES;
BENCHMARK(BM_StatisticsCouple) CHART_SIZES;
BENCHMARK(BM_StatisticsDouble) CHART_SIZES;
BENCHMARK(BM_BarPreview) CHART_SIZES;
BENCHMARK(BM_ApplyToDocument) CHART_SIZES;
BENCHMARK(BM_Save) CHART_SIZES;
BENCHMARK(BM_Open) CHART_SIZES;

BENCHMARK_MAIN();
