// The feet and technique of the largest chart (999 bars on both sides, every
// sixteenth stepped) against listing its lines, run for run: each run starts
// `juvtool lines` and `juvtool tech` on the chart, whose difference is what
// placing the feet and counting the technique adds to reading the chart, and
// places the feet in this process too. Couple (two sides of four panels) and
// Double (one side of eight). Wall and processor times.
//     build/bench/voske_feet_bench

#include "base/Platform.h"
#include "chart/feet/ChartFeet.h"
#include "chart/model/StepCodes.h"
#include "formats/juv/ChartFile.h"
#include "ProcessTime.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Voske;
using namespace Voske::Bench;

namespace {

// Streams, crossovers, footswitches and jacks, brackets and jumps in turn. A
// Double chart's halves take turns, row by row, so that every sixteenth of
// the eight panels is one step: a stream across both pads.
Chart largestChart(qint32 player)
{
    static const char *codes[] = {"1248124812481248", "1282128212821282", "8421842184218421",
                                  "1224122412241224", "1248512A1248512A", "9669966996699669"};
    Chart chart;
    chart.header.songTitle = QStringLiteral("Benchmark");
    chart.header.tempo = QStringLiteral("150");
    chart.header.playerKind = PlayerKind(player);
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= LastBar; ++bar) {
            QString bars = QLatin1String(codes[(bar + side) % 6]);
            if (player == PlayerDouble)
                for (int row = 1 - side; row < RowCount; row += 2)
                    bars[row] = u'0';
            chart.lines << MakeBarLineHeader(qint16(bar), side, false) + bars;
        }
    SortBarLines(chart.lines);
    return chart;
}

Cost runTool(const QStringList &args)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = cpuNanoseconds(RUSAGE_CHILDREN);
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(QStringLiteral(VOSKE_JUVTOOL), args);
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        qFatal("juvtool %s failed", qPrintable(args.join(u' ')));
    return {timer.nsecsElapsed(), cpuNanoseconds(RUSAGE_CHILDREN) - cpu};
}

void BM_FeetAndTech(benchmark::State &state)
{
    const Chart chart = largestChart(qint32(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.JUV"));
    NullProgress progress;
    SystemClock clock;
    if (!WriteChartFile(path, chart, false, clock, progress))
        qFatal("cannot write the chart");
    Cost lines, tech, feet;
    for (auto _ : state) {
        const Cost l = runTool({QStringLiteral("lines"), path});
        const Cost t = runTool({QStringLiteral("tech"), path});
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = cpuNanoseconds(RUSAGE_SELF);
        benchmark::DoNotOptimize(ChartFeet(chart));
        lines.wallNs += l.wallNs;
        lines.cpuNs += l.cpuNs;
        tech.wallNs += t.wallNs;
        tech.cpuNs += t.cpuNs;
        feet.wallNs += timer.nsecsElapsed();
        feet.cpuNs += cpuNanoseconds(RUSAGE_SELF) - cpu;
    }
    const double runs = double(state.iterations());
    state.counters["lines_ms"] = double(lines.wallNs) / 1e6 / runs;
    state.counters["tech_ms"] = double(tech.wallNs) / 1e6 / runs;
    state.counters["feet_ms"] = double(feet.wallNs) / 1e6 / runs;
    state.counters["lines_cpu_ms"] = double(lines.cpuNs) / 1e6 / runs;
    state.counters["tech_cpu_ms"] = double(tech.cpuNs) / 1e6 / runs;
    state.counters["feet_cpu_ms"] = double(feet.cpuNs) / 1e6 / runs;
    state.counters["added_cpu_ms"] = double(tech.cpuNs - lines.cpuNs) / 1e6 / runs;
}
BENCHMARK(BM_FeetAndTech)->Arg(PlayerCouple)->Arg(PlayerDouble)->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();
