#include "ui/EveryWindow.h"
#include "ui/widgets/LineControl.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The window as it shows: the screen's own pixels under an X server,
// otherwise the window drawn as the window system would draw it.
QImage screenshot(QWidget *window)
{
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        return window->screen()->grabWindow(window->winId()).toImage();
    return window->grab().toImage();
}

struct LineCheck
{
    int samples = 0; // places along the line not covered by another control
    int shown = 0;   // of them, places where the line has a pixel of its colour
};

// Looks along the line every few pixels, where no other control covers it,
// for a device pixel of its colour within its extent across (one device pixel
// of slack on either side, for rounding).
LineCheck checkLine(QWidget *window, const QImage &shot, LineControl *line)
{
    const qreal scale = shot.devicePixelRatio();
    const QColor colour = line->palette().color(QPalette::WindowText);
    const QRect r(line->mapTo(window, QPoint(0, 0)), line->size());
    const bool horizontal = r.width() >= r.height();
    const int length = horizontal ? r.width() : r.height();
    LineCheck check;
    for (int along = 1; along < length - 1; along += 3) {
        const QPoint at = horizontal ? QPoint(r.left() + along, r.top())
                                     : QPoint(r.left(), r.top() + along);
        if (window->childAt(at) != line)
            continue;
        ++check.samples;
        const int first = int(std::floor((horizontal ? r.top() : r.left()) * scale)) - 1;
        const int last = int(std::ceil((horizontal ? r.bottom() + 1 : r.right() + 1) * scale));
        const int fixed = int(std::floor(((horizontal ? at.x() : at.y()) + 0.5) * scale));
        for (int across = first; across <= last; ++across) {
            const QPoint device = horizontal ? QPoint(fixed, across) : QPoint(across, fixed);
            if (shot.valid(device) && shot.pixelColor(device).rgb() == colour.rgb()) {
                ++check.shown;
                break;
            }
        }
    }
    return check;
}

} // namespace

// Run at several scale factors (QT_SCALE_FACTOR): every line of every window
// shows wherever no other control lies over it.
TEST(LinePixelsTest, EveryLineShowsAtItsPlaceAtThisScale)
{
    EveryWindow every;
    int lines = 0;
    for (const EveryWindow::Entry &entry : every.entries()) {
        std::unique_ptr<QWidget> window = entry.make();
        const QList<LineControl *> found = window->findChildren<LineControl *>();
        if (found.isEmpty())
            continue;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << entry.name.toStdString();
        // Painted and handed to the window system now, not at some later pass.
        window->repaint();
        const QImage shot = screenshot(window.get());
        ASSERT_FALSE(shot.isNull());
        for (LineControl *line : found) {
            const QRect place(line->mapTo(window.get(), QPoint(0, 0)), line->size());
            if (!line->isVisibleTo(window.get()) || (line->width() < 3 && line->height() < 3)
                || !window->rect().intersects(place))
                continue; // nothing of it to see
            ++lines;
            const LineCheck check = checkLine(window.get(), shot, line);
            const std::string where = entry.name.toStdString() + "/" + line->objectName().toStdString()
                + " at scale " + std::to_string(shot.devicePixelRatio());
            EXPECT_GT(check.samples, 0) << where;
            EXPECT_EQ(check.shown, check.samples) << where;
        }
    }
    EXPECT_GT(lines, 0);
}
