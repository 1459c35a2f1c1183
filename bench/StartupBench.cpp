// Opening the largest chart named on the command line until the window is
// painted with it, against a bare Qt window that shows the same controls
// (stock Qt classes, same places, texts and menus) and reads the same file into
// its list, both sides. The ratio (x_bare) is what re-opening costs inside a
// warm process, whose fonts, style and glyphs are loaded already; a user's
// start is a new process: bench/startup-vs-bare.sh times that.

#include "WindowBench.h"
#include "base/Platform.h"
#include "chart/model/StepCodes.h"
#include "ui/mainwindow/MainWindow.h"

#include "support/EditorParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

using namespace Voske;
using namespace Voske::Bench;
using Voske::Testing::EditorParts;

namespace {

// Writes the largest chart: 999 bars on both sides, a step on every row.
QString writeLargestChart(const QString &directory)
{
    QString text = QStringLiteral("#Title:bench\r\n#StepPlayer:1\r\n");
    for (int side = 0; side < 2; ++side)
        for (int bar = 1; bar <= 999; ++bar)
            text += MakeBarLineHeader(qint16(bar), side, false)
                    + QStringLiteral("1248124812481248\r\n");
    const QString path = directory + QStringLiteral("/largest.JUV");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toLatin1());
    return path;
}

// Sets `painted` at the first paint of any widget once armed and, when
// given, once `ready` holds.
class PaintWatch final : public QObject
{
public:
    bool armed = false;
    bool painted = false;
    std::function<bool()> ready;
    void reset()
    {
        armed = painted = false;
        ready = nullptr;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (armed && event->type() == QEvent::Paint && (!ready || ready()))
            painted = true;
        return false;
    }
};

// Lets events run until a paint has happened and the pass that painted it has
// finished, so every widget of the window has been drawn.
void waitForPaint(PaintWatch &watch)
{
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The same widget as `original`, made of the nearest stock class.
QWidget *stockCopy(const QWidget *original, QWidget *parent, const QStringList &lines)
{
    QWidget *copy = nullptr;
    if (auto *button = qobject_cast<const QAbstractButton *>(original)) {
        auto *b = new QPushButton(button->text(), parent);
        b->setCheckable(button->isCheckable());
        b->setChecked(button->isChecked());
        copy = b;
    } else if (auto *label = qobject_cast<const QLabel *>(original)) {
        copy = new QLabel(label->text(), parent);
    } else if (auto *edit = qobject_cast<const QLineEdit *>(original)) {
        copy = new QLineEdit(edit->text(), parent);
    } else if (auto *combo = qobject_cast<const QComboBox *>(original)) {
        auto *c = new QComboBox(parent);
        for (int i = 0; i < combo->count(); ++i)
            c->addItem(combo->itemText(i));
        copy = c;
    } else if (qobject_cast<const QListWidget *>(original)) {
        copy = new QListWidget(parent);
    } else if (qobject_cast<const QAbstractItemView *>(original)) {
        auto *list = new QListWidget(parent); // the chart's lines
        list->addItems(lines);
        copy = list;
    } else if (qobject_cast<const QProgressBar *>(original)) {
        copy = new QProgressBar(parent);
    } else if (qobject_cast<const QStatusBar *>(original)) {
        copy = new QStatusBar(parent);
    } else if (!qobject_cast<const QMenuBar *>(original)) {
        copy = new QWidget(parent);
        copy->setAutoFillBackground(original->autoFillBackground());
        for (QObject *child : original->children())
            if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
                stockCopy(w, copy, lines);
    }
    if (copy) {
        copy->setGeometry(original->geometry());
        if (!original->isVisibleTo(original->window()))
            copy->hide();
    }
    return copy;
}

// A main window with the editor's menus and controls, and nothing behind them.
std::unique_ptr<QMainWindow> bareWindow(const QMainWindow &editor, const QString &chartPath)
{
    QStringList lines;
    QFile file(chartPath);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if ((line.startsWith('#') || line.startsWith('$')) && line.size() > 4
                && (line.at(4) == ':' || line.at(4) == '/'))
                lines << QString::fromLatin1(line.trimmed());

    auto window = std::make_unique<QMainWindow>();
    for (const QAction *menuAction : editor.menuBar()->actions()) {
        QMenu *menu = window->menuBar()->addMenu(menuAction->text());
        if (const QMenu *original = menuAction->menu())
            for (const QAction *item : original->actions())
                menu->addAction(item->text())->setShortcut(item->shortcut());
    }
    window->setCentralWidget(stockCopy(editor.centralWidget(), nullptr, lines));
    window->resize(editor.size());
    window->setWindowTitle(editor.windowTitle());
    return window;
}

struct Startup
{
    Startup()
    {
        chartPath = writeLargestChart(dir.path());
        services.beeper = &beeper;
        services.clock = &clock;
        services.programDirectory = dir.path();
        services.recoveryDirectory = dir.filePath(QStringLiteral("recovery"));
        qApp->installEventFilter(&watch);
    }
    ~Startup() { qApp->removeEventFilter(&watch); }

    // The editor as `voske CHART` starts it, shown and painted with the chart.
    std::unique_ptr<EditorParts> editor()
    {
        auto parts = std::make_unique<EditorParts>(services);
        MainWindow *window = parts->window.get();
        // The paint that shows the chart, not an empty frame before it.
        watch.ready = [window] { return window->document().lineCount() > 0; };
        watch.armed = true;
        window->start(chartPath);
        waitForPaint(watch);
        watch.reset();
        return parts;
    }

    QTemporaryDir dir;
    QString chartPath;
    QuietBeeper beeper;
    SystemClock clock;
    Services services;
    PaintWatch watch;
};

// This thread's processor time, which other programs on the machine do not
// inflate as they do the wall time.
qint64 cpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void BM_OpenToPaintedWindow(benchmark::State &state)
{
    Startup startup;
    std::unique_ptr<EditorParts> patternEditor = startup.editor();
    MainWindow *pattern = patternEditor->window.get();
    pattern->close();

    QElapsedTimer clock;
    qint64 editorNs = 0, editorCpuNs = 0;
    qint64 bareNs = 0, bareCpuNs = 0;
    for (auto _ : state) {
        startup.watch.reset();
        clock.start();
        qint64 cpuStart = cpuNanoseconds();
        {
            std::unique_ptr<EditorParts> editor = startup.editor();
            editorNs += clock.nsecsElapsed();
            editorCpuNs += cpuNanoseconds() - cpuStart;
            editor->window->close();
        }
        startup.watch.reset();
        clock.start();
        cpuStart = cpuNanoseconds();
        {
            std::unique_ptr<QMainWindow> bare = bareWindow(*pattern, startup.chartPath);
            startup.watch.armed = true;
            bare->show();
            waitForPaint(startup.watch);
            bareNs += clock.nsecsElapsed();
            bareCpuNs += cpuNanoseconds() - cpuStart;
        }
    }
    const double runs = double(state.iterations());
    state.counters["editor_ms"] = double(editorNs) / 1e6 / runs;
    state.counters["bare_ms"] = double(bareNs) / 1e6 / runs;
    state.counters["x_bare"] = double(editorNs) / double(bareNs);
    state.counters["editor_cpu_ms"] = double(editorCpuNs) / 1e6 / runs;
    state.counters["bare_cpu_ms"] = double(bareCpuNs) / 1e6 / runs;
    state.counters["x_bare_cpu"] = double(editorCpuNs) / double(bareCpuNs);
}

BENCHMARK(BM_OpenToPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
