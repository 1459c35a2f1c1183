/*
 * A top-level window holding a ChartView and a wrapping status label. It turns the view's edit
 * signals and its own window shortcuts into recorded edits of the UndoableChartDocument. Through
 * ChartViewHost it asks the main window whether it is busy, and reaches loading a bar, undo, redo
 * and failure boxes. Each edit goes through edit(), which records, under an undo text, the lines a
 * function makes from the current ones. The status line shows the play status first, then the
 * recording text, then the selection. Position, size and zoom are kept in twips and restored in
 * pixels for the screen's DPI.
 */
#include "ui/chartview/ChartViewWindow.h"

#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewHost.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/widgets/Twips.h"
#include "session/UndoableChartDocument.h"

#include "settings/WindowPosition.h"
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/ops/StepToggle.h"

#include "chart/view/RowSpanText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace Voske {

namespace {

// The first size of the window: a few bars of both sides and the waveform,
// whole at every zoom (the arrows stop growing at a row height of 16).
constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 640;

} // namespace

// Each transform has the undo text that names its edit. A value outside these cases gives an empty
// text.
QString TransformText(RowTransform transform)
{
    switch (transform) {
    case RowTransform::Mirror: return ChartViewWindow::tr("選択範囲を左右反転");
    case RowTransform::Flip: return ChartViewWindow::tr("選択範囲を上下反転");
    case RowTransform::RotateLeft: return ChartViewWindow::tr("選択範囲を左回転");
    case RowTransform::RotateRight: return ChartViewWindow::tr("選択範囲を右回転");
    case RowTransform::SwapSides: return ChartViewWindow::tr("選択範囲の1P/2P入れ替え");
    }
    return QString();
}

ChartViewWindow::ChartViewWindow(UndoableChartDocument &document, ChartViewHost &host, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_document(document)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmChartView"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("譜面ビュー"));
    // The view is a child of this window, so it goes with it.
    m_view = new ChartView(document, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbChartView"));
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("lblChartViewStatus"));
    // A long line wraps rather than being cut or widening the window.
    m_status->setWordWrap(true);
    status->addWidget(m_status, 1);
    layout->addWidget(status);
    resize(DefaultWidth, DefaultHeight);
    // Focus given to the window goes to the view, so its keys work at once.
    setFocusProxy(m_view);

    // The step is asked of the host each time. The host's 0 for no pattern becomes 1 in
    // ChartView::beatStep.
    m_view->setBeatStep([this] { return m_host.beatStep(); });
    connect(m_view, &ChartView::stepToggleRequested, this, &ChartViewWindow::toggleStep);
    connect(m_view, &ChartView::barNumberClicked, this, [this](int bar) {
        // A bar is not loaded while the host runs a long operation.
        if (!m_host.isBusy())
            m_host.loadBar(bar);
    });

    // Undo and redo reach the chart from here too; the main window's menu
    // keys work only while that window is active.
    const auto addKey = [this](const QKeySequence &key, void (ChartViewHost::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        // A window shortcut fires only while this window is active, so the main window's own keys
        // stay separate.
        action->setShortcutContext(Qt::WindowShortcut);
        // The pointer to member calls the host's undo or redo.
        connect(action, &QAction::triggered, this, [this, command] { (m_host.*command)(); });
        addAction(action);
    };
    addKey(QKeySequence(QStringLiteral("Ctrl+Z")), &ChartViewHost::undo);
    addKey(QKeySequence(QStringLiteral("Ctrl+Y")), &ChartViewHost::redo);

    // The selection's keys; the main window keeps its own meanings of them.
    const auto addCommand = [this](const QKeySequence &key, const std::function<void()> &command) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    addCommand(QKeySequence(QStringLiteral("Ctrl+X")), [this] { cutRows(); });
    addCommand(QKeySequence(QStringLiteral("Ctrl+C")), [this] { copyRows(); });
    addCommand(QKeySequence(QStringLiteral("Ctrl+V")), [this] { pasteRows(); });
    // Delete, M, comma, period and S work without modifiers. During a test play, the view's
    // ShortcutOverride takes these keys first.
    addCommand(QKeySequence(Qt::Key_Delete), [this] { deleteRows(); });
    addCommand(QKeySequence(Qt::Key_M), [this] { transformRows(RowTransform::Mirror); });
    addCommand(QKeySequence(QStringLiteral("Shift+M")), [this] { transformRows(RowTransform::Flip); });
    addCommand(QKeySequence(Qt::Key_Comma), [this] { transformRows(RowTransform::RotateLeft); });
    addCommand(QKeySequence(Qt::Key_Period), [this] { transformRows(RowTransform::RotateRight); });
    addCommand(QKeySequence(Qt::Key_S), [this] { transformRows(RowTransform::SwapSides); });
    addCommand(QKeySequence(QStringLiteral("Alt+Up")), [this] { shiftRows(-1); });
    addCommand(QKeySequence(Qt::Key_F8), [this] { goToFlowWarning(true); });
    addCommand(QKeySequence(QStringLiteral("Shift+F8")), [this] { goToFlowWarning(false); });
    addCommand(QKeySequence(QStringLiteral("Alt+Down")), [this] { shiftRows(1); });

    connect(m_view, &ChartView::selectionChanged, this, &ChartViewWindow::showSelection);
    // m_cursorBar remembers the last bar, so cursorBarChanged is emitted only when the cursor
    // enters another bar.
    connect(m_view, &ChartView::cursorMoved, this, [this](int row) {
        const int bar = ChartLayout::barOfRow(row);
        if (bar == m_cursorBar)
            return;
        m_cursorBar = bar;
        Q_EMIT cursorBarChanged(bar);
    });
}

void ChartViewWindow::goToFlowWarning(bool forward)
{
    const FeetMarks &marks = m_view->feetMarks();
    const int from = m_view->cursorRow();
    // A negative row means no warning in that direction, and the cursor stays put.
    const int row = forward ? marks.nextWarning(from) : marks.previousWarning(from);
    if (row < 0) {
        m_status->setText(forward ? tr("この先に足の流れの注意はありません。")
                                  : tr("この前に足の流れの注意はありません。"));
        return;
    }
    m_view->setCursorRow(row);
    QStringList what;
    // The warnings are bit flags, so one row can list several, joined in a single line.
    const quint8 warnings = marks.warnings(row);
    if (warnings & FlowDoublestep)
        what << tr("同じ足で続けて踏みます（ダブルステップ）");
    if (warnings & FlowStuckCrossover)
        what << tr("次のステップで抜けられないクロスオーバーです");
    if (warnings & FlowFastJack)
        what << tr("同じ足で同じパネルを速く踏みます（速い縦連）");
    const QString text = tr("小節 %1 行 %2: %3")
                             .arg(ChartLayout::barOfRow(row))
                             .arg(ChartLayout::rowInBar(row))
                             .arg(what.join(tr("、")));
    m_status->setText(text);
    m_status->setToolTip(text);
}

// Commands on the selection ----------------------------------------------------

int ChartViewWindow::sideCount() const
{
    // The side count comes from the header's player kind, and every row write below passes it.
    return SideCountOf(m_document.header().playerKind);
}

bool ChartViewWindow::hasSelection() const
{
    return !m_view->selection().isEmpty();
}

// A hidden view's selection is out of the user's sight: the menu offers
// nothing on it until the view is shown again.
bool ChartViewWindow::canTransform(RowTransform transform) const
{
    // Visibility is part of the test, so the menu greys the transforms while the window is hidden.
    return isVisible() && hasSelection() && CanTransform(transform, m_document.header().playerKind);
}

void ChartViewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing or hiding changes what canTransform answers, so the presence is sent again even when
    // the selection did not change.
    Q_EMIT selectionPresenceChanged(hasSelection());
}

void ChartViewWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Q_EMIT selectionPresenceChanged(hasSelection());
}

QString ChartViewWindow::statusText() const
{
    return m_status->text();
}

void ChartViewWindow::setRecording(Recording recording)
{
    m_recording = recording;
    // The status line is chosen again, as the recording text outranks the selection.
    showSelection();
}

void ChartViewWindow::showPlayStatus(const QString &text)
{
    m_playStatus = text;
    showSelection();
}

void ChartViewWindow::showMessage(const QString &text, const QString &detail)
{
    m_status->setText(text);
    // The tooltip holds the text alone, or the text and the detail on two lines when the detail
    // adds something.
    m_status->setToolTip(detail.isEmpty() || detail == text ? text : text + QLatin1Char('\n') + detail);
}

void ChartViewWindow::showStatus(const QString &text, const QString &detail)
{
    // An empty text returns the status line to its default, which showSelection chooses.
    if (text.isEmpty())
        showSelection();
    else
        showMessage(text, detail);
}

void ChartViewWindow::showSelection()
{
    // The play status comes first, then the recording state, and only when neither applies the
    // selection's description.
    if (!m_playStatus.isEmpty()) {
        showMessage(m_playStatus);
    } else {
        switch (m_recording) {
        case Recording::Taking:
            showMessage(tr("記録中：1～4／5～8（D F J K／矢印キー）で、押した時の行にステップを書きます"));
            break;
        case Recording::Stopped:
            showMessage(tr("記録は止まりました。記録のキーは何も書きません。Ctrl+R または Esc で記録モードを終えます"));
            break;
        case Recording::Off:
            showMessage(DescribeRowSpan(m_view->selection()));
            break;
        }
    }
    // m_hadSelection keeps the last state sent, so the signal goes out only when the presence
    // flips.
    if (hasSelection() != m_hadSelection) {
        m_hadSelection = hasSelection();
        Q_EMIT selectionPresenceChanged(m_hadSelection);
    }
}

void ChartViewWindow::edit(const QString &text,
                        const std::function<BarLines(const BarLines &)> &change)
{
    // change gets the document's current lines, and ReplaceChangedLines writes its result back.
    // The whole edit becomes one undo step named by text.
    m_document.record(text, [&] { return ReplaceChangedLines(m_document, change(m_document.lines())); });
}

void ChartViewWindow::copyRows()
{
    const RowSpan rows = m_view->selection();
    if (rows.isEmpty())
        return;
    // The clipboard gets two forms: the private rows format, and bar-line text numbered from the
    // selection's first row.
    const RowBlock block = TakeRows(m_document.lines(), rows);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(RowsMimeType), RowsToMime(block));
    data->setText(RowsToBarLines(block, rows.first, sideCount()));
    // The clipboard takes ownership of the mime data.
    QGuiApplication::clipboard()->setMimeData(data);
}

void ChartViewWindow::cutRows()
{
    const RowSpan rows = m_view->selection();
    if (rows.isEmpty() || m_host.isBusy())
        return;
    // Copying comes first, while the steps are still there. Then empty rows are written over the
    // span, so the rows stay and only their steps are cleared.
    copyRows();
    edit(tr("切り取り"), [&](const BarLines &lines) {
        return WriteRows(lines, rows.first, EmptyRows(rows.rowCount()), sideCount());
    });
}

void ChartViewWindow::deleteRows()
{
    const RowSpan rows = m_view->selection();
    if (rows.isEmpty() || m_host.isBusy())
        return;
    edit(tr("選択範囲の削除"), [&](const BarLines &lines) {
        return WriteRows(lines, rows.first, EmptyRows(rows.rowCount()), sideCount());
    });
}

void ChartViewWindow::pasteRows()
{
    if (m_host.isBusy())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    std::optional<RowBlock> block;
    // The private format is used first. Text is read only when that format is missing or does not
    // parse.
    if (data->hasFormat(QString::fromLatin1(RowsMimeType)))
        block = RowsFromMime(data->data(QString::fromLatin1(RowsMimeType)));
    if (!block && data->hasText()) {
        const QString text = data->text();
        // The size is checked before parsing. The sizes in the box are whole KB, rounded down.
        if (text.size() > MaxBarLinesText) {
            m_host.showFailure(tr("クリップボードのテキストが大きすぎるため貼り付けられません"
                                  "（%1 KB。小節の行は %2 KB までです）。")
                                   .arg(text.size() / 1024)
                                   .arg(MaxBarLinesText / 1024));
            return;
        }
        block = RowsFromBarLines(text);
    }
    // A clipboard with nothing usable, or an empty block, changes nothing.
    if (!block || block->isEmpty())
        return;
    // The rows go in from the cursor on; the cursor stays on the first of them.
    const int first = m_view->cursorRow();
    edit(tr("貼り付け"), [&](const BarLines &lines) {
        return WriteRows(lines, first, *block, sideCount());
    });
    // The selection covers the pasted rows, clipped at the chart's end. For example, pasting 5
    // rows at ChartRowCount-2 selects only the last two rows.
    m_view->setSelection(RowSpan{first, qMin(first + block->rowCount(), ChartRowCount) - 1});
    m_view->setCursorRow(first);
}

void ChartViewWindow::transformRows(RowTransform transform)
{
    if (!canTransform(transform) || m_host.isBusy())
        return;
    const RowSpan rows = m_view->selection();
    const qint32 player = m_document.header().playerKind;
    edit(TransformText(transform), [&](const BarLines &lines) {
        // The rows are taken from the lines the edit is given, transformed, and written back at
        // the same first row.
        return WriteRows(lines, rows.first, Transformed(TakeRows(lines, rows), transform, player),
                         sideCount());
    });
}

void ChartViewWindow::shiftRows(int direction)
{
    const RowSpan rows = m_view->selection();
    if (rows.isEmpty() || m_host.isBusy())
        return;
    // The offset is the direction times the beat step. For example, a step of 2 makes Alt+Down
    // move the selection 2 rows.
    const int offset = direction * m_view->beatStep();
    const RowSpan moved = rows.shifted(offset);
    // Both ends must stay inside 0..ChartRowCount-1, or nothing moves.
    if (moved.first < 0 || moved.last >= ChartRowCount) {
        showMessage(tr("譜面の端を越えるため、選択範囲を移動できません。"));
        return;
    }
    // The move is worked out before recording, so a refusal shows its message and leaves no undo
    // step.
    const std::optional<BarLines> after = ShiftRows(m_document.lines(), rows, offset, sideCount());
    if (!after) {
        // Moving would overwrite a step the selection does not hold.
        showMessage(tr("移動先の行に選択範囲外のステップがあるため、選択範囲を移動できません。"
                       "選択範囲を広げてから移動してください。"));
        return;
    }
    edit(direction < 0 ? tr("選択範囲を上へ移動") : tr("選択範囲を下へ移動"),
         [&](const BarLines &) { return *after; });
    m_view->setSelection(moved);
    // The cursor moves by the same offset, keeping its place within the selection.
    m_view->setCursorRow(m_view->cursorRow() + (moved.first - rows.first));
}

void ChartViewWindow::applySkin(const QString &skinRoot, const QString &skinSelected)
{
    m_view->setSkin(LoadPreviewSkin(skinRoot, skinSelected));
}

void ChartViewWindow::setEditedBar(qint32 bar)
{
    m_view->setEditedBar(bar);
    // The cursor jumps to the bar's first row only when the bar is in range and not already the
    // cursor's, and nothing plays. During playback the cursor follows the play line.
    if (bar >= FirstBar && bar <= LastBar && bar != ChartLayout::barOfRow(m_view->cursorRow())
        && !m_view->isPlaying())
        m_view->setCursorRow(ChartLayout::absoluteRow(bar, 0));
}

void ChartViewWindow::toggleStep(int bar, int side, int row, int panel)
{
    if (m_host.isBusy())
        return;
    // The toggle is recorded as one undo step, and it is skipped while the host is busy.
    m_document.record(tr("ステップの切り替え"),
                      [&] { return ApplyStepToggle(m_document, bar, side, row, panel); });
}

void ChartViewWindow::restore(const ChartViewSettings &s)
{
    const auto pixels = [this](double twips) {
        // Twips are 1/1440 inch. For example, 8100 twips at 96 DPI give 8100 × 96 / 1440 = 540
        // pixels. The bound keeps a wild stored value from overflowing int.
        return int(std::lround(qBound(-1.0e9, twips, 1.0e9) * logicalDpiX() / 1440.0));
    };
    // The size is applied only when both are stored, and is never under 120 pixels.
    if (s.width && s.height)
        resize(qMax(120, pixels(*s.width)), qMax(120, pixels(*s.height)));
    // The fit to the screen comes after the stored size and before placing, so the placing sees
    // the final size.
    fitToScreen();
    if (s.left && s.top)
        move(pixels(*s.left), pixels(*s.top));
    else
        placeBesideOwner();
    // A row height of 0 or less keeps the view's own zoom.
    if (s.rowHeight > 0)
        m_view->setRowHeight(s.rowHeight);
    m_view->setQuantColors(s.quantColors);
    m_view->setFeetShown(s.feet);
}

// A window taller than the screen hides its status bar: the default size
// (640 pixels scaled 1.5 is taller than many laptop screens) and a size kept
// on a larger screen shrink to fit.
void ChartViewWindow::fitToScreen()
{
    const QWidget *owner = parentWidget();
    // The main window's screen is used when there is one, since the window opens beside it.
    const QScreen *shown = owner ? owner->screen() : screen();
    if (!shown)
        return;
    // Before the first show the window system has not framed the window yet:
    // the main window's frame is the one it will get.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty() && owner && owner->isVisible())
        frame = owner->frameGeometry().size() - owner->geometry().size();
    // With no frame known, a title bar's height is assumed.
    if (frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QSize room = shown->availableGeometry().size() - frame;
    // The window only shrinks, never grows, and stays at least 120 pixels. For example, 640 high
    // on a screen with 600 free minus a 30 frame becomes 570.
    resize(qMin(width(), qMax(120, room.width())), qMin(height(), qMax(120, room.height())));
}

// First opened: right of the main window where the screen has room, else
// left of it, so the view covers neither the list nor the grid.
void ChartViewWindow::placeBesideOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner || !owner->isVisible() || !owner->screen())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    // PlaceBeside gives no place when neither side has room, and the window then stays where it
    // is.
    if (const auto place = PlaceBeside(owner->frameGeometry(), size() + frame,
                                       owner->screen()->availableGeometry()))
        move(*place);
}

ChartViewSettings ChartViewWindow::settings() const
{
    // This is the inverse of restore's conversion. For example, 540 pixels at 96 DPI give 8100
    // twips.
    const auto twips = [this](int pixels) { return pixels * 1440.0 / logicalDpiX(); };
    ChartViewSettings s;
    s.left = twips(pos().x());
    s.top = twips(pos().y());
    s.width = twips(width());
    s.height = twips(height());
    s.rowHeight = m_view->rowHeight();
    // Whether the window is open is saved with its place.
    s.open = isVisible();
    s.quantColors = m_view->quantColors();
    s.feet = m_view->feetShown();
    return s;
}

} // namespace Voske
