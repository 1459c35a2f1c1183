// The chart commands as the user runs them: through the real main window,
// offscreen, with its progress bar, status text and event processing.

#include "app/Platform.h"
#include "chart/ChartDocument.h"
#include "chart/ChartFile.h"
#include "chart/StepCodes.h"
#include "ui/frmCopyBars.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Voske;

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
};

class QuietBeeper final : public Beeper
{
public:
    void beep() override {}
};

Chart fullChart(int bars)
{
    static const char *codes[] = {"1248124812481248", "8421842184218421"};
    Chart chart;
    chart.header.StepPlayer = 1;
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
        window = std::make_unique<frmMain>(services);
        window->start(QString());
        chart = fullChart(bars);
        reload();
        window->fileSave();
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
    std::unique_ptr<frmMain> window;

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
            if (auto *copy = qobject_cast<frmCopyBars *>(modal)) {
                copy->txtSourceStart->setText("1");
                copy->txtSourceEnd->setText("50");
                copy->txtTarget->setText("100");
            }
            if (auto *b = modal->findChild<QPushButton *>(QLatin1String(button)))
                b->click();
            else
                modal->close();
        }
    });
}

template<typename Run>
void timeCommand(benchmark::State &state, Run run)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.reload();
        state.ResumeTiming();
        run(f);
    }
    state.counters["lines"] = double(f.chart.lines.size());
}

void BM_WindowOpen(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.window->fileOpen(); });
}

void BM_WindowSave(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        f.window->document().undoStack()->resetClean(); // unsaved changes
        f.window->fileSave();
    });
}

void BM_WindowSlide(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.named("mnuStepSlide")->trigger(); });
}

void BM_WindowCopy(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        closeModalWith("cmdStart");
        f.named("mnuStepBarCopy")->trigger();
    });
}

void BM_WindowCompress(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) { f.named("mnuStepCompress")->trigger(); });
}

void BM_WindowConvert(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        f.window->setItemEnabled(frmMain::Item::StepConvertToCouple, true);
        f.named("mnuStepConvertToCouple")->trigger();
    });
}

void BM_WindowStatistics(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        closeModalWith("cmdClose");
        f.named("mnuStepAbout")->trigger();
    });
}

void BM_WindowPreview(benchmark::State &state)
{
    timeCommand(state, [](Fixture &f) {
        f.named<QLineEdit>("txtBar")->setText("500");
        closeModalWith("cmdClose");
        f.named("mnuStepBarPreview")->trigger();
    });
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
