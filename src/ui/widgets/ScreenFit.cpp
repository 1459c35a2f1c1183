#include "ui/widgets/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace Voske {

namespace {

// Fits each window it watches at each show, before the window system maps it.
class ScreenFitter final : public QObject
{
public:
    static ScreenFitter &instance()
    {
        static auto *fitter = new ScreenFitter(QGuiApplication::instance());
        return *fitter;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Before the window system frames it: its frame is guessed.
            FitOnScreen(window);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The frame the window system gives: the best guess for windows
            // not framed yet.
            if (window->windowHandle()) {
                // The widest frame seen: a resizable window's may carry a
                // grip along its bottom that a dialog's has not.
                const QMargins frame = window->windowHandle()->frameMargins();
                m_knownFrame = QMargins(qMax(m_knownFrame.left(), frame.left()),
                                        qMax(m_knownFrame.top(), frame.top()),
                                        qMax(m_knownFrame.right(), frame.right()),
                                        qMax(m_knownFrame.bottom(), frame.bottom()));
            }
            // A shown window that grows (its contents asked for more room)
            // stays on the screen; where the user moves it is the user's.
            if (event->type() == QEvent::Resize && window->isVisible() && !m_fitting) {
                m_fitting = true;
                FitOnScreen(window);
                m_fitting = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

    QMargins knownFrame() const { return m_knownFrame; }

private:
    using QObject::QObject;
    QMargins m_knownFrame;
    bool m_fitting = false;
};

QMargins frameOf(const QWidget *window)
{
    const auto margins = [](const QWidget *w) {
        return w && w->isVisible() && w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    };
    QMargins frame = margins(window);
    if (frame.isNull() && window->parentWidget())
        frame = margins(window->parentWidget()->window());
    if (frame.isNull())
        frame = ScreenFitter::instance().knownFrame();
    // Before any window is framed: a title bar and borders, rather more than less.
    if (frame.isNull()) {
        const int border = 4;
        frame = QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                         border, border);
    }
    return frame;
}

// A window of fixed size placed control by control cannot shrink: its
// controls go into a scrolling area of the size the window had.
void scrollContents(QWidget *window)
{
    if (window->layout() || window->findChild<QScrollArea *>(QStringLiteral("scrWindowContents"),
                                                            Qt::FindDirectChildrenOnly))
        return;
    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrWindowContents"));
    area->setFrameShape(QFrame::NoFrame);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrWindowContentsWidget"));
    contents->setFixedSize(window->size());
    for (QObject *child : window->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control == area || control->isWindow())
            continue;
        const bool shown = !control->isHidden();
        const QRect place = control->geometry();
        control->setParent(contents);
        control->setGeometry(place);
        control->setVisible(shown);
    }
    area->setWidget(contents);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

void KeepOnScreen(QWidget *window)
{
    window->installEventFilter(&ScreenFitter::instance());
}

QRect PulledInside(const QRect &outer, const QRect &area)
{
    QRect placed = outer;
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

void FitOnScreen(QWidget *window)
{
    // The owner's screen: a window opens where the one it belongs to is.
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen *screen = owner && owner->isVisible() ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A few pixels to spare on each side: at a fractional scale the frame's
    // borders round either way, and a resizable window's frame may be taller
    // than the one guessed.
    const QRect area = screen->availableGeometry().adjusted(2, 2, -2, -2);
    QMargins frame = frameOf(window);
    if (window->minimumSize() != window->maximumSize())
        frame.setBottom(frame.bottom() + 4);
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));

    if (window->width() > room.width() || window->height() > room.height()) {
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            scrollContents(window);
        QSize least = window->minimumSize().boundedTo(room);
        window->setMinimumSize(least);
        window->resize(window->size().boundedTo(room));
    }
    // A top-level window's position is its frame's top left corner. Placed
    // again, it is given by its client area, which no window system reads as
    // anything else.
    const QRect outer(window->pos(), window->size().grownBy(frame));
    const QRect placed = PulledInside(outer, area);
    if (placed.topLeft() != outer.topLeft())
        window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace Voske
