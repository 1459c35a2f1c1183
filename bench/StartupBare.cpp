// A bare Qt Widgets program for bench/startup-vs-bare.sh: a main window with
// a list of every bar line of the chart named on the command line (both
// sides), in Qt's default font and style. The process ends at once when the
// window has been painted with the lines.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_ending) {
            m_ending = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_ending = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: voske_startup_bare CHART\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    auto *list = new QListWidget(&window);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith('#') || line.startsWith('$'))
            if (line.size() > 5 && (line.at(4) == ':' || line.at(4) == '/'))
                list->addItem(QString::fromLatin1(line.trimmed()));
    window.setCentralWidget(list);
    window.resize(800, 600);
    FirstPaint watch;
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
