// The chart commands as the user runs them: through the real main window,
// offscreen, with its progress bar, status text and event processing. Each
// also times the same work done by the core alone and reports the window's
// time as a multiple of it (x_core), and the time the window adds (extra_ms).

#include "WindowBench.h"
#include "base/Platform.h"
#include "chart/model/ChartDocument.h"
#include "formats/juv/ChartFile.h"
#include "chart/view/BarPreview.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepStatistics.h"
#include "session/ChartFiles.h"
#include "settings/ArtistTempoMemory.h"
#include "ui/dialogs/CopyBarsDialog.h"
#include "ui/mainwindow/MainWindow.h"

#include "support/EditorParts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Voske;
using namespace Voske::Bench;
using Voske::Testing::EditorParts;

namespace {

// Answers every question the way the benchmark needs.
class BenchPrompt final : public Prompt
{
public:
    QString chartPath;
    Answer message(const MessageRequest &) override { return Answer::No; }
    QString inputBox(const QString &, const QString &, const QString &) override { return "0"; }
    std::optional<QString> openFile(const FileDialogRequest &) override { return chartPath; }
    std::optional<QString> saveFile(const FileDialogRequest &) override { return chartPath; }
    std::optional<RgbColor> chooseColor(const RgbColor &) override { return {}; }
    std::optional<QString> chooseFolder(const FileDialogRequest &) override { return {}; }
};

Chart fullChart(int bars)
{
    static const char *codes[] = {"1248124812481248", "8421842184218421"};
    Chart chart;
    chart.header.playerKind = PlayerCouple;
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= bars; ++bar)
            chart.lines << MakeBarLineHeader(qint16(bar), side, false)
                               + QLatin1String(codes[(bar + side) % 2]);
    return chart;
}

// One main window with a chart of `bars` bars per side, saved to a file.
struct Fixture
{
    explicit Fixture(int bars)
    {
        prompt.chartPath = dir.filePath("bench.JUV");
        Services services{&prompt, &beeper, nullptr, &clock, dir.path()};
        editor = std::make_unique<EditorParts>(services);
        window = editor->window.get();
        window->start(QString());
        chart = fullChart(bars);
        reload();
        named("mnuFileSave")->trigger();
    }
    void reload()
    {
        window->document().setChart(chart);
        window->document().markSaved();
    }

    QTemporaryDir dir;
    BenchPrompt prompt;
    QuietBeeper beeper;
    SystemClock clock;
    Chart chart;
    std::unique_ptr<EditorParts> editor;
    MainWindow *window = nullptr;

    // A control or menu item of the window, by its object name.
    template<typename T = QAction>
    T *named(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
};

// Closes the modal window a command opens, pressing its button. The command
// lets events run before the window shows, so this waits for it.
void closeModalWith(const char *button)
{
    QTimer::singleShot(0, [button] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            closeModalWith(button);
            return;
        }
        {
            if (auto *copy = qobject_cast<CopyBarsDialog *>(modal)) {
                copy->findChild<QLineEdit *>(QStringLiteral("txtSourceStart"))->setText("1");
                copy->findChild<QLineEdit *>(QStringLiteral("txtSourceEnd"))->setText("50");
                copy->findChild<QLineEdit *>(QStringLiteral("txtTarget"))->setText("100");
            }
            if (auto *b = modal->findChild<QPushButton *>(QLatin1String(button)))
                b->click();
            else
                modal->close();
        }
    });
}

// Milliseconds per run of `work`, over enough runs to take 50 ms.
template<typename Work>
double millisecondsPerRun(Work work)
{
    QElapsedTimer clock;
    clock.start();
    int runs = 0;
    do {
        work();
        ++runs;
    } while (clock.elapsed() < 50);
    return double(clock.nsecsElapsed()) / 1e6 / runs;
}

// Times `run` through the window, and `core` (the same work in the core
// library, on the same chart) for the ratio.
template<typename Run, typename Core>
void timeCommand(benchmark::State &state, Run run, Core core)
{
    Fixture f(int(state.range(0)));
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.reload();
        state.ResumeTiming();
        clock.start();
        run(f);
        nanoseconds += clock.nsecsElapsed();
    }
    const double windowMs = double(nanoseconds) / 1e6 / double(state.iterations());
    const double coreMs = millisecondsPerRun([&] { core(f); });
    state.counters["lines"] = double(f.chart.lines.size());
    state.counters["core_ms"] = coreMs;
    state.counters["x_core"] = windowMs / coreMs;
    state.counters["extra_ms"] = windowMs - coreMs;
}

void BM_WindowOpen(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.named("mnuFileOpen")->trigger(); },
                [](Fixture &f) {
                    NullProgress progress;
                    Result<Chart> read = OpenChartFile(f.prompt.chartPath, ChartHeader{},
                                                       f.window->session().settingsFile(), progress);
                    benchmark::DoNotOptimize(read);
                });
}

void BM_WindowSave(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        f.window->document().undoStack()->resetClean(); // unsaved changes
        f.named("mnuFileSave")->trigger();
    }, [](Fixture &f) {
        NullProgress progress;
        benchmark::DoNotOptimize(WriteChartFile(f.prompt.chartPath, f.chart, false, f.clock, progress));
    });
}

void BM_WindowSlide(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.named("mnuStepSlide")->trigger(); },
                [](Fixture &f) {
                    NullProgress progress;
                    benchmark::DoNotOptimize(SlideBars(f.chart.lines, 0, progress));
                });
}

void BM_WindowCopy(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        closeModalWith("cmdStart");
        f.named("mnuStepBarCopy")->trigger();
    }, [](Fixture &f) {
        NullProgress progress;
        const CopyBarsFields fields{1, 50, 100, true, true};
        benchmark::DoNotOptimize(CopyBars(f.chart.lines, fields, progress));
    });
}

void BM_WindowCompress(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.named("mnuStepCompress")->trigger(); },
                [](Fixture &f) {
                    NullProgress progress;
                    benchmark::DoNotOptimize(CompressBars(f.chart.lines, progress));
                });
}

void BM_WindowConvert(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        static_cast<MenuCommandHost &>(*f.window).setItemEnabled(MainWindow::Item::StepConvertToCouple, true);
        f.named("mnuStepConvertToCouple")->trigger();
    }, [](Fixture &f) {
        NullProgress progress;
        benchmark::DoNotOptimize(ConvertSingleToCouple(f.chart.lines, progress));
    });
}

void BM_WindowStatistics(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        closeModalWith("cmdClose");
        f.named("mnuStepAbout")->trigger();
    }, [](Fixture &f) {
        NullProgress progress;
        benchmark::DoNotOptimize(CountSteps(f.chart.lines, f.chart.header.playerKind, progress));
    });
}

void BM_WindowPreview(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        f.named<QLineEdit>("txtBar")->setText("500");
        closeModalWith("cmdClose");
        f.named("mnuStepBarPreview")->trigger();
    }, [](Fixture &f) {
        benchmark::DoNotOptimize(MakeBarPreviewCodes(f.window->gridState(), f.chart.lines, "500"));
    });
}

// 1,000 Inputs on a maximal chart, each changing its bar: the heap the undo
// history holds afterwards (undo_kB, measured as the growth of the heap in
// use), and the time per Input.
void BM_WindowInputHistory(benchmark::State &state)
{
    constexpr int Inputs = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f(999);
        QLineEdit *bar = f.named<QLineEdit>("txtBar");
        QPushButton *input = f.named<QPushButton>("cmdInput");
        QPushButton *box = f.named<QPushButton>("chkLeft_0");
        const size_t heapBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < Inputs; ++i) {
            bar->setText(QString::number(i % 999 + 1));
            box->setChecked(i % 2 == 0);
            input->click();
        }
        state.PauseTiming();
        const size_t heapAfter = mallinfo2().uordblks;
        state.counters["undo_steps"] = double(f.window->document().undoStack()->count());
        state.counters["undo_kB"] = (double(heapAfter) - double(heapBefore)) / 1024.0;
        state.ResumeTiming();
    }
}

#define CHART_SIZES ->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WindowOpen) CHART_SIZES;
BENCHMARK(BM_WindowSave) CHART_SIZES;
BENCHMARK(BM_WindowSlide) CHART_SIZES;
BENCHMARK(BM_WindowCopy) CHART_SIZES;
BENCHMARK(BM_WindowCompress) CHART_SIZES;
BENCHMARK(BM_WindowConvert) CHART_SIZES;
BENCHMARK(BM_WindowStatistics) CHART_SIZES;
BENCHMARK(BM_WindowPreview) CHART_SIZES;
BENCHMARK(BM_WindowInputHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
