// The chart view on the largest chart (999 bars on both sides, sixteen codes
// each): one frame painted while scrolling from top to bottom and while
// zooming in and out, and the rebuild after a toggled step. Offscreen; a
// frame is one paint of what a scroll repaints: the viewport and the density
// strip beside it.
//
// Scrolling is paired with its floor: a plain widget, as large as the
// viewport, that draws the same arrows (the skin's, tinted by the beat) at
// the same places for the same rows over a plain background, and nothing
// else. Both are painted in turn, frame by frame, so a busy machine slows
// both alike; the ratio of the two is the view's own cost.

#include "chart/model/ChartDocument.h"
#include "chart/model/ChartSteps.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepToggle.h"
#include "ui/chartview/ChartArrows.h"
#include "ui/chartview/ChartView.h"
#include "ui/widgets/SkinPainter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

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
    chart.header.playerKind = PlayerCouple;
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= LastBar; ++bar)
            chart.lines << MakeBarLineHeader(qint16(bar), side, bar % 7 == 0)
                               + QLatin1String(codes[(bar + side) % 3]);
    return chart;
}

// Painting time summed over frames: on a busy machine the processor time
// (of the whole process, Qt's helper threads included) tells more than the
// time on the clock.
struct FrameClock
{
    template<typename Paint>
    void time(Paint paint)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        paint();
        cpuMilliseconds += 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        milliseconds += std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    double frameMs() const { return milliseconds / frames; }
    double frameCpuMs() const { return cpuMilliseconds / frames; }

    double milliseconds = 0.0;
    double cpuMilliseconds = 0.0;
    int frames = 0;
};

struct Fixture
{
    Fixture()
    {
        document.setChart(fullChart());
        view = std::make_unique<ChartView>(document);
        view->setQuantColors(true);
        view->resize(480, 900);
        view->show();
        QCoreApplication::processEvents();
        frame = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        stripFrame = QImage(view->densityStrip()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint()
    {
        clock.time([this] {
            view->viewport()->render(&frame);
            view->densityStrip()->render(&stripFrame);
        });
    }
    void report(benchmark::State &state) const
    {
        state.counters["frames"] = double(clock.frames);
        state.counters["frame_ms"] = clock.frameMs();
        state.counters["frame_cpu_ms"] = clock.frameCpuMs();
    }
    ChartDocument document;
    std::unique_ptr<ChartView> view;
    QImage frame;
    QImage stripFrame;
    FrameClock clock;
};

// The floor of a frame: the background and the arrows of the visible rows,
// placed by the view's layout, drawn with the same pixmaps.
class ArrowFloor final : public QWidget
{
public:
    ArrowFloor(const ChartSteps &steps, const ChartLayout &layout)
        : m_steps(steps)
        , m_layout(layout)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        const PreviewSkin skin = LoadPreviewSkin(QString(), QString());
        std::array<QPixmap, PanelCount> arrows;
        for (int panel = 0; panel < PanelCount; ++panel)
            arrows[panel] = skin.arrows[panel].isNull() ? BuiltInArrow(AllArrowPanels[panel])
                                                        : skin.arrows[panel];
        m_arrows.setArrows(arrows);
        m_arrows.setSize(layout.arrowSize());
        resize(layout.viewport());
    }
    void setScroll(int scroll) { m_scroll = scroll; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        const ChartLayout::RowRange rows = m_layout.visibleRows(m_scroll);
        for (int row = rows.first; row <= rows.last; ++row) {
            for (int side = 0; side < m_layout.sideCount(); ++side) {
                const int code = m_steps.code(ChartLayout::barOfRow(row), side,
                                              ChartLayout::rowInBar(row));
                for (int panel = 0; panel < PanelCount; ++panel) {
                    if (!((code >> panel) & 1))
                        continue;
                    const QRect cell = m_layout.cellRect(row, side, panel).translated(0, -m_scroll);
                    const QPixmap &arrow = m_arrows.coloured(row, panel);
                    painter.drawPixmap(cell.left() + (cell.width() - arrow.width()) / 2,
                                       cell.top() + (cell.height() - arrow.height()) / 2, arrow);
                }
            }
        }
    }

private:
    const ChartSteps &m_steps;
    ChartLayout m_layout;
    ChartArrows m_arrows;
    int m_scroll = 0;
};

// Every frame of a scroll from the first bar to the last, a third of a
// viewport at a time, at the given row height, with colours by beat; each
// frame of the view is followed by the same frame of the floor.
void BM_ScrollTopToBottom(benchmark::State &state)
{
    Fixture f;
    f.view->setRowHeight(int(state.range(0)));
    ArrowFloor floor(f.view->steps(), f.view->layout());
    floor.show();
    QCoreApplication::processEvents();
    QImage floorFrame(floor.size(), QImage::Format_ARGB32_Premultiplied);
    FrameClock floorClock;
    QScrollBar *bar = f.view->verticalScrollBar();
    const int step = qMax(1, bar->pageStep() / 3);
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += step) {
            bar->setValue(y);
            f.paint();
            floor.setScroll(f.view->scrollPosition());
            floorClock.time([&] { floor.render(&floorFrame); });
        }
    }
    f.report(state);
    state.counters["floor_frame_ms"] = floorClock.frameMs();
    state.counters["floor_frame_cpu_ms"] = floorClock.frameCpuMs();
    state.counters["ratio"] = f.clock.frameMs() / floorClock.frameMs();
    state.counters["ratio_cpu"] = f.clock.frameCpuMs() / floorClock.frameCpuMs();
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
