// The chart view on the largest chart (999 bars on both sides, sixteen codes
// each): one frame painted while scrolling from top to bottom and while
// zooming in and out, and the rebuild after a toggled step. Offscreen; a
// frame is one paint of the whole viewport.

#include "chart/model/ChartDocument.h"
#include "chart/view/ChartSteps.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepToggle.h"
#include "ui/chartview/ChartView.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

using namespace Voske;

namespace {

Chart fullChart()
{
    static const char *codes[] = {"1248124812481248", "8421842184218421", "9696969696969696"};
    Chart chart;
    chart.header.StepPlayer = PlayerCouple;
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= LastBar; ++bar)
            chart.lines << MakeBarLineHeader(qint16(bar), side, bar % 7 == 0)
                               + QLatin1String(codes[(bar + side) % 3]);
    return chart;
}

struct Fixture
{
    Fixture()
    {
        document.setChart(fullChart());
        view = std::make_unique<ChartView>(document);
        view->resize(480, 900);
        view->show();
        QCoreApplication::processEvents();
        frame = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint()
    {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        view->viewport()->render(&frame);
        cpuMilliseconds += 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        milliseconds += std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    // Painting alone, summed over the frames: on a busy machine the processor
    // time tells more than the time on the clock.
    void report(benchmark::State &state) const
    {
        state.counters["frames"] = double(frames);
        state.counters["frame_ms"] = milliseconds / frames;
        state.counters["frame_cpu_ms"] = cpuMilliseconds / frames;
    }
    double milliseconds = 0.0;
    double cpuMilliseconds = 0.0;
    int frames = 0;
    ChartDocument document;
    std::unique_ptr<ChartView> view;
    QImage frame;
};

// Every frame of a scroll from the first bar to the last, a third of a
// viewport at a time, at the given row height.
void BM_ScrollTopToBottom(benchmark::State &state)
{
    Fixture f;
    f.view->setRowHeight(int(state.range(0)));
    QScrollBar *bar = f.view->verticalScrollBar();
    const int step = qMax(1, bar->pageStep() / 3);
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += step) {
            bar->setValue(y);
            f.paint();
        }
    }
    f.report(state);
}
BENCHMARK(BM_ScrollTopToBottom)->Arg(4)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);

// Every zoom step in, then out again, each painted, in the middle of the chart.
void BM_ZoomInAndOut(benchmark::State &state)
{
    Fixture f;
    f.view->scrollToBar(500);
    for (auto _ : state) {
        f.view->setRowHeight(ChartLayout::MinRowHeight);
        f.paint();
        while (f.view->rowHeight() < ChartLayout::MaxRowHeight) {
            f.view->zoomIn();
            f.paint();
        }
        while (f.view->rowHeight() > ChartLayout::MinRowHeight) {
            f.view->zoomOut();
            f.paint();
        }
    }
    f.report(state);
}
BENCHMARK(BM_ZoomInAndOut)->Unit(benchmark::kMillisecond);

// A toggled step: the change of the chart and the view's rebuild and frame.
void BM_ToggleAndRepaint(benchmark::State &state)
{
    Fixture f;
    f.view->scrollToBar(998);
    for (auto _ : state) {
        ApplyStepToggle(f.document, 998, 1, 5, 2);
        f.paint();
    }
}
BENCHMARK(BM_ToggleAndRepaint)->Unit(benchmark::kMillisecond);

// Reading the steps of the largest chart from its lines.
void BM_ChartSteps(benchmark::State &state)
{
    const BarLines lines = fullChart().lines;
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartSteps(lines));
}
BENCHMARK(BM_ChartSteps)->Unit(benchmark::kMicrosecond);

} // namespace
