// The editor's start as a whole process, for bench/startup-vs-bare.sh: the
// same steps as the editor's main() (application, font and style, name
// tables, the main window opening the chart named on the command line), and
// the process ends at once when the window has been painted with the chart.

#include "base/Platform.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/ApplicationSetup.h"
#include "ui/platform/QtPlatform.h"

#include "support/EditorParts.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process once a paint pass has drawn the window with the chart.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(const Voske::MainWindow *&window) : m_window(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_window && m_window->document().lineCount() > 0
            && !m_ending) {
            m_ending = true;
            // After the rest of this pass has painted.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    const Voske::MainWindow *&m_window;
    bool m_ending = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: voske_startup_editor CHART\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    Voske::SetUpApplication(app);

    const Voske::MainWindow *shown = nullptr;
    FirstPaint watch(shown);
    app.installEventFilter(&watch);

    // Settings and recovery files in a folder of their own, as on a first start.
    QTemporaryDir dir;
    Voske::QtBeeper beeper;
    Voske::QtLauncher launcher;
    Voske::SystemClock clock;
    Voske::Services services;
    services.beeper = &beeper;
    services.launcher = &launcher;
    services.clock = &clock;
    services.programDirectory = dir.path();
    services.recoveryDirectory = QDir(dir.path()).filePath(QStringLiteral("recovery"));
    // Made as the editor's main() makes them.
    Voske::Testing::EditorParts editor(services);
    Voske::MainWindow &window = *editor.window;
    shown = &window;
    window.start(QString::fromLocal8Bit(argv[1]));
    return app.exec();
}
