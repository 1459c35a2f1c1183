/*
 * Builds a top-level window that holds one ChartView filling its whole area and connects the
 * view's requests to the host and the undoable document. Panel toggles pass through the document's
 * record, so each one becomes a single history step. Bar-number clicks load that bar in the host
 * unless it is busy, and window-scoped Ctrl+Z and Ctrl+Y forward to the host's undo and redo.
 * restore and settings convert the stored twips to pixels and back at the horizontal logical DPI,
 * and without a stored position the window is placed beside its owner.
 */
#include "ui/chartview/frmChartView.h"

#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewHost.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/widgets/Twips.h"
#include "session/UndoableChartDocument.h"

#include "settings/WindowPosition.h"
#include "chart/model/ChartDocument.h"
#include "chart/ops/StepToggle.h"

#include <QAction>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace Voske {

namespace {

// The first size of the window: a few bars of both sides at the first zoom.
constexpr int DefaultWidth = 440;
constexpr int DefaultHeight = 640;

} // namespace

// Qt::Window makes this a separate top-level window while the owner stays its parent, so Qt
// deletes it together with the owner.
frmChartView::frmChartView(UndoableChartDocument &document, ChartViewHost &host, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_document(document)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmChartView"));
    ApplyInterfaceLook(this);
    setWindowTitle(QStringLiteral("譜面ビュー"));
    m_view = new ChartView(document, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(DefaultWidth, DefaultHeight);
    // Focusing the window hands keyboard focus to the view.
    setFocusProxy(m_view);

    // The view asks the host for the beat step each time it needs one.
    m_view->setBeatStep([this] { return m_host.beatStep(); });
    connect(m_view, &ChartView::stepToggleRequested, this, &frmChartView::toggleStep);
    connect(m_view, &ChartView::barNumberClicked, this, [this](int bar) {
        // Clicks are ignored while the host is busy.
        if (!m_host.isBusy())
            m_host.loadBar(bar);
    });

    // Undo and redo reach the chart from here too; the main window's menu
    // keys work only while that window is active.
    const auto addKey = [this](const QKeySequence &key, void (ChartViewHost::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        // WindowShortcut makes these keys act only while this window is active, so they do not
        // compete with the main window's own keys.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { (m_host.*command)(); });
        addAction(action);
    };
    addKey(QKeySequence(QStringLiteral("Ctrl+Z")), &ChartViewHost::undo);
    addKey(QKeySequence(QStringLiteral("Ctrl+Y")), &ChartViewHost::redo);
}

void frmChartView::applySkin(const QString &skinRoot, const QString &skinSelected)
{
    m_view->setSkin(LoadPreviewSkin(skinRoot, skinSelected));
}

void frmChartView::setEditedBar(qint32 bar)
{
    m_view->setEditedBar(bar);
}

void frmChartView::toggleStep(int bar, int side, int row, int panel)
{
    if (m_host.isBusy())
        return;
    bool toggled = false;
    // The lambda reports whether the toggle changed anything, and toggled, captured by reference,
    // carries that result out of the recorded step.
    m_document.record(QStringLiteral("ステップの切り替え"), [&] {
        toggled = ApplyStepToggle(m_document, bar, side, row, panel);
        return toggled;
    });
    // The host is told about the step only when the toggle was applied.
    if (toggled)
        m_host.showStoredStep(bar, side, row, panel);
}

void frmChartView::restore(const ChartViewSettings &s)
{
    const auto pixels = [this](double twips) {
        // 1440 twips make an inch, so 2880 twips at 96 dpi become 192 pixels; the clamp keeps the
        // value given to lround bounded.
        return int(std::lround(qBound(-1.0e9, twips, 1.0e9) * logicalDpiX() / 1440.0));
    };
    // The size is applied only when both values are stored, and is never less than 120 pixels each
    // way.
    if (s.width && s.height)
        resize(qMax(120, pixels(*s.width)), qMax(120, pixels(*s.height)));
    // The size is set first, so placeBesideOwner works with the restored size.
    if (s.left && s.top)
        move(pixels(*s.left), pixels(*s.top));
    else
        placeBesideOwner();
    // A row height of zero or less keeps the view's current zoom.
    if (s.rowHeight > 0)
        m_view->setRowHeight(s.rowHeight);
}

// First opened: right of the main window where the screen has room, else
// left of it, so the view covers neither the list nor the grid.
void frmChartView::placeBesideOwner()
{
    const QWidget *owner = parentWidget();
    // Without a visible owner on a screen, the window keeps Qt's default place.
    if (!owner || !owner->isVisible() || !owner->screen())
        return;
    // The decoration's size, so that PlaceBeside works with the window's outer size.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (const auto place = PlaceBeside(owner->frameGeometry(), size() + frame,
                                       owner->screen()->availableGeometry()))
        move(*place);
}

ChartViewSettings frmChartView::settings() const
{
    // The inverse of restore's conversion: 192 pixels at 96 dpi give 2880 twips.
    const auto twips = [this](int pixels) { return pixels * 1440.0 / logicalDpiX(); };
    ChartViewSettings s;
    // For a top-level window, pos() and move() both refer to the frame's corner, so a saved
    // position restores to the same place.
    s.left = twips(pos().x());
    s.top = twips(pos().y());
    s.width = twips(width());
    s.height = twips(height());
    s.rowHeight = m_view->rowHeight();
    // open records whether the window was visible when the settings were taken.
    s.open = isVisible();
    return s;
}

} // namespace Voske
