/*
 * Shows a chart document as a scrolling field that a ChartRenderer paints and lays out. Zoom,
 * cursor, selection, playback and flash live in m_state, which each paint and layout call hands to
 * the renderer. Document signals drop the renderer's caches at once and post a single queued
 * refresh that resets the scroll ranges and repaints. Scrolls the view makes itself run inside
 * m_ownScroll, so scrollContentsBy leaves the cursor alone. Scrolls by the user move the cursor to
 * the focus line. Keys, clicks, drags and wheel turns change that state or come out as signals,
 * since the view edits nothing itself.
 */
#include "ui/chartview/ChartView.h"

#include "chart/model/ChartDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <cmath>
#include <utility>

namespace Voske {

namespace {

// The panel a key writes in record mode: 1-4 and D F J K for 1P, 5-8 and
// the arrow keys for 2P, each set left, back, front, right.
std::optional<std::pair<int, int>> recordPanelOf(int key)
{
    // Qt's codes for 1 to 8 are consecutive, so the offset from Key_1 splits into side and panel.
    // For example, key 6 gives index 5, which with four panels is side 1, panel 1.
    if (key >= Qt::Key_1 && key <= Qt::Key_8)
        return std::pair{(key - Qt::Key_1) / PanelCount, (key - Qt::Key_1) % PanelCount};
    // A key's place in each array is its panel number, in the same left, back, front, right order
    // as the digits.
    const int first[] = {Qt::Key_D, Qt::Key_F, Qt::Key_J, Qt::Key_K};
    const int second[] = {Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right};
    for (int panel = 0; panel < PanelCount; ++panel) {
        if (key == first[panel])
            return std::pair{int(Side1P), panel};
        if (key == second[panel])
            return std::pair{int(Side2P), panel};
    }
    // Any other key gives no panel, and keyPressEvent goes on to its usual handling.
    return std::nullopt;
}

} // namespace

// The density strip: the whole chart in the height of the viewport, right of
// the field and outside it, so no zoom or width puts it over a column.
class DensityStrip final : public QWidget
{
public:
    // The strip is a child of the view, so Qt deletes it with the view, and placeStrip positions
    // it in the view's coordinates.
    explicit DensityStrip(ChartView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setObjectName(QStringLiteral("chartDensity"));
        // Qt clears nothing before painting, so paintDensity has to cover the whole strip each
        // time.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // It takes the view's visible rectangle and state, so the strip can mark the part now
        // shown. The friend declaration lets it reach the private renderer.
        m_view.m_renderer.paintDensity(painter, m_view.visibleContent(), m_view.m_state,
                                       m_view.palette());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The strip is exactly as tall as the viewport (see placeStrip), so a y here is in the
        // coordinates densityBarAt expects.
        if (event->button() == Qt::LeftButton)
            m_view.densityPressed(int(event->position().y()));
    }

private:
    ChartView &m_view;
};

ChartView::ChartView(const ChartDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
    , m_renderer(document)
{
    setObjectName(QStringLiteral("chartView"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keeping the vertical bar always shown stops the viewport width from changing whenever the
    // chart grows past one screen.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_strip = new DensityStrip(*this);
    // The right margin leaves StripWidth pixels outside the viewport, and placeStrip puts the
    // strip there.
    setViewportMargins(0, 0, ChartLayout::StripWidth, 0);
    setSkin(LoadPreviewSkin(QString(), QString()));

    // Every kind of document change, whether one line, a reset or a header change, goes to the
    // same chartChanged, which batches them.
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineReplaced,
                        &ChartDocument::lineRemoved})
        connect(&m_document, signal, this, &ChartView::chartChanged);
    connect(&m_document, &ChartDocument::linesReset, this, &ChartView::chartChanged);
    connect(&m_document, &ChartDocument::headerChanged, this, &ChartView::chartChanged);
    // This sets the first ranges, and resizeEvent sets them again once the viewport has its real
    // size.
    updateScrollBar();
}

void ChartView::setSkin(const PreviewSkin &skin)
{
    m_renderer.setSkin(skin, palette().color(QPalette::WindowText));
    viewport()->update();
}

// Changes of the chart -------------------------------------------------------

void ChartView::chartChanged()
{
    // The caches are dropped at once, so any layout() asked before the refresh already sees the
    // change.
    m_renderer.chartChanged();
    // Many changes in a row (a whole-chart operation, an Open) rebuild once.
    if (!m_refreshPosted) {
        m_refreshPosted = true;
        // Queued, the refresh runs after the current signals. The flag keeps any further changes
        // before then from posting another.
        QMetaObject::invokeMethod(this, &ChartView::refresh, Qt::QueuedConnection);
    }
}

void ChartView::setSongLastBar(std::function<int()> source)
{
    m_renderer.setSongLastBar(std::move(source));
    songEndChanged();
}

void ChartView::songEndChanged()
{
    updateScrollBar();
    viewport()->update();
    m_strip->update();
}

void ChartView::refresh()
{
    // The flag is cleared first, so a change made during this refresh posts a new one.
    m_refreshPosted = false;
    updateScrollBar();
    viewport()->update();
    m_strip->update();
}

const ChartLayout &ChartView::layout() const
{
    // The layout depends on zoom, state and viewport size, and the renderer rebuilds it from these
    // when asked.
    return m_renderer.layout(m_state, viewport()->size());
}

const ChartSteps &ChartView::steps() const
{
    return m_renderer.steps();
}

void ChartView::updateScrollBar()
{
    const ChartLayout &l = layout();
    // A shorter chart clamps the scroll; the cursor stays on its row.
    ++m_ownScroll;
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, l.maximumScroll());
    bar->setPageStep(viewport()->height());
    // One arrow-key or wheel step of the scroll bar is four rows.
    bar->setSingleStep(l.rowHeight() * 4);
    QScrollBar *across = horizontalScrollBar();
    // The horizontal range is only the content that overflows the viewport, so it is 0 when
    // everything fits.
    across->setRange(0, qMax(0, l.contentWidth() - viewport()->width()));
    across->setPageStep(viewport()->width());
    --m_ownScroll;
    // After a shrink, a cursor past the end moves to the new last row.
    if (m_state.cursorRow >= l.rowCount())
        placeCursor(l.rowCount() - 1);
}

void ChartView::placeCursor(int absoluteRow)
{
    // cursorMoved is emitted only when the row really changes.
    if (absoluteRow == m_state.cursorRow)
        return;
    m_state.cursorRow = absoluteRow;
    Q_EMIT cursorMoved(m_state.cursorRow);
}

void ChartView::scrollOwn(int value)
{
    ++m_ownScroll;
    verticalScrollBar()->setValue(value);
    --m_ownScroll;
}

void ChartView::placeStrip()
{
    const QRect field = viewport()->geometry();
    // QRect::right() is left + width - 1, so the +1 starts the strip on the first pixel after the
    // viewport, at the same height.
    m_strip->setGeometry(field.right() + 1, field.top(), ChartLayout::StripWidth, field.height());
}

// Zoom, cursor, scrolling ----------------------------------------------------

void ChartView::setRowHeight(int rowHeight, int anchorY)
{
    // The row height is bounded first, so a request beyond the limits that bounds to the current
    // height does nothing.
    rowHeight = ChartLayout::boundedRowHeight(rowHeight);
    if (rowHeight == m_state.rowHeight)
        return;
    if (anchorY < 0)
        anchorY = viewport()->height() / 2;
    // The bar position under the anchor is read with the old row height, before m_state changes.
    // For example, with anchorY 300 and scroll 1000, it is the position at content y 1300 under
    // the old zoom.
    const double anchored = layout().positionAtY(scrollPosition() + anchorY);
    m_state.rowHeight = rowHeight;
    // The range must grow before scrollOwn, or the new value would be clamped to the old maximum.
    updateScrollBar();
    // The chart stays put under the anchor; the cursor stays on its row, in view.
    scrollOwn(layout().scrollToShow(anchored, anchorY));
    keepCursorVisible();
    viewport()->update();
    Q_EMIT rowHeightChanged(m_state.rowHeight);
}

void ChartView::zoomIn()
{
    setRowHeight(ChartLayout::zoomedIn(m_state.rowHeight));
}

void ChartView::zoomOut()
{
    setRowHeight(ChartLayout::zoomedOut(m_state.rowHeight));
}

void ChartView::setQuantColors(bool on)
{
    if (on == m_state.quantColors)
        return;
    m_state.quantColors = on;
    viewport()->update();
}

void ChartView::setFeetShown(bool shown)
{
    if (shown == m_state.feetShown)
        return;
    m_state.feetShown = shown;
    viewport()->update();
}

const FeetMarks &ChartView::feetMarks() const
{
    return m_renderer.feetMarks();
}

void ChartView::setEditedBar(int bar)
{
    if (bar == m_state.editedBar)
        return;
    m_state.editedBar = bar;
    // The layout is built from m_state, so the edited bar can change the chart's extent and the
    // scroll ranges.
    updateScrollBar();
    viewport()->update();
    m_strip->update();
}

void ChartView::setCursorRow(int absoluteRow)
{
    // The row is clamped to 0..rowCount-1 before it is placed. keepCursorVisible then scrolls
    // through scrollOwn, so the cursor is not moved back.
    placeCursor(qBound(0, absoluteRow, layout().rowCount() - 1));
    keepCursorVisible();
    viewport()->update();
}

int ChartView::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void ChartView::scrollToBar(int bar)
{
    // The bar's middle in the middle of the viewport.
    scrollToPosition(bar + 0.5, viewport()->height() / 2);
}

void ChartView::scrollToPosition(double barPosition, int viewportY)
{
    // This sets the bar directly, not through scrollOwn, so when stopped the cursor follows to the
    // focus line.
    verticalScrollBar()->setValue(layout().scrollToShow(barPosition, viewportY));
}

void ChartView::moveCursor(int rows, bool select)
{
    // The row before the move becomes the anchor when a selection starts here.
    const int from = m_state.cursorRow;
    // A selection begun by a page takes the page's rows, its first included:
    // from a bar's first row it ends on that bar's last, and each page more
    // adds a whole bar.
    if (select && std::abs(rows) == RowCount
        && (m_state.selection.isEmpty() || m_anchor == m_state.cursorRow))
        rows -= rows > 0 ? 1 : -1;
    // For example, with the cursor on a bar's first row r, Shift+PageDown moves RowCount-1 rows to
    // r+RowCount-1, the bar's last row. Then the anchor is no longer the cursor, and the next
    // Shift+PageDown moves a full RowCount.
    setCursorRow(m_state.cursorRow + rows);
    if (select) {
        // An anchor already set is kept, so further Shift moves extend from the same fixed end.
        if (m_state.selection.isEmpty() || m_anchor < 0)
            m_anchor = from;
        extendSelectionTo(m_state.cursorRow);
    }
}

void ChartView::extendSelectionTo(int row)
{
    if (m_anchor < 0)
        m_anchor = m_state.cursorRow;
    // setSelection resets m_anchor to the span's first row, so the anchor is saved and put back.
    // For example, with anchor 10 and row 4 the span is 4..10, but the anchor stays 10 for the
    // next move.
    const int anchor = m_anchor;
    setSelection(RowSpan::between(anchor, row));
    m_anchor = anchor;
}

void ChartView::setSelection(RowSpan rows)
{
    // Each end is clamped into the chart's 0..ChartRowCount-1 rows, while an empty span stays
    // empty.
    if (!rows.isEmpty())
        rows = RowSpan{qMax(0, rows.first), qMin(ChartRowCount - 1, rows.last)};
    // The anchor is set even when the span is unchanged. Callers that keep a different anchor
    // restore it afterwards, as extendSelectionTo does.
    m_anchor = rows.isEmpty() ? -1 : rows.first;
    if (rows == m_state.selection)
        return;
    m_state.selection = rows;
    viewport()->update();
    Q_EMIT selectionChanged(m_state.selection);
}

void ChartView::keepCursorVisible()
{
    // scrollToKeep returns the scroll that shows the cursor row, starting from the current one. It
    // goes through scrollOwn so the cursor is not moved to the focus line.
    scrollOwn(layout().scrollToKeep(m_state.cursorRow, scrollPosition()));
}

void ChartView::requestToggle(int side, int panel)
{
    // Playing, the keys write nothing: the chart would change under the song.
    if (isPlaying() || side >= layout().sideCount())
        return;
    // A row the user cannot see is never edited: the row at the focus line is.
    if (!layout().isRowShown(m_state.cursorRow, scrollPosition())) {
        // The cursor moves to the row at the focus line, and that row is the one toggled below.
        placeCursor(layout().rowAtFocus(scrollPosition()));
        viewport()->update();
    }
    // The absolute cursor row is split into bar and row-in-bar for the signal.
    Q_EMIT stepToggleRequested(ChartLayout::barOfRow(m_state.cursorRow),
                               side, ChartLayout::rowInBar(m_state.cursorRow), panel);
}

void ChartView::setPlayPosition(double barPosition)
{
    // A position below 1.0 stops playing, and the cursor then stays where playback left it.
    // Position 1.0 is row 0, and each whole bar adds RowCount rows, clamped to the chart's rows.
    m_state.playPosition = barPosition;
    // Playing, the cursor is the row under the play line; stopped, it stays there.
    if (isPlaying())
        placeCursor(qBound(0, int(std::floor((barPosition - 1.0) * RowCount)),
                           layout().rowCount() - 1));
    viewport()->update();
}

void ChartView::setPendingSteps(const QList<PendingStep> &steps)
{
    // Equal lists leave the state as it is and cost no repaint.
    if (steps == m_state.pendingSteps)
        return;
    m_state.pendingSteps = steps;
    viewport()->update();
}

void ChartView::setBesideStrip(int width, BesidePainter painter)
{
    m_renderer.setBesidePainter(std::move(painter));
    setBesideWidth(width);
}

void ChartView::setBesideWidth(int width)
{
    // A negative width counts as 0, which hides the strip. The content width includes the strip,
    // so the ranges are reset.
    m_state.besideWidth = qMax(0, width);
    updateScrollBar();
    viewport()->update();
}

// Input ----------------------------------------------------------------------

void ChartView::keyPressEvent(QKeyEvent *event)
{
    // During a test play every key goes to the taker and nothing else. Auto-repeats are swallowed
    // so a held key counts once.
    if (m_playKeyTaker) {
        if (!event->isAutoRepeat())
            m_playKeyTaker(*event);
        return;
    }
    // The keypad flag is dropped so number-pad digits and arrows act as the plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Besides the platform's zoom sequence, Ctrl with + or with = (the unshifted plus key) zooms
    // in.
    if (event->matches(QKeySequence::ZoomIn)
        || (mods & Qt::ControlModifier && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal))) {
        zoomIn();
        return;
    }
    if (event->matches(QKeySequence::ZoomOut)
        || (mods & Qt::ControlModifier && event->key() == Qt::Key_Minus)) {
        zoomOut();
        return;
    }
    // Any modifier other than Shift goes to the base class, so Ctrl and Alt combinations never
    // move the cursor or toggle steps.
    if (mods & ~Qt::ShiftModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // Only unmodified keys record. If the taker does not take the key, it falls through, so an
    // arrow key can still move the cursor.
    if (m_recordKeyTaker && mods == Qt::NoModifier) {
        if (const auto panel = recordPanelOf(key)) {
            // A held key writes once.
            if (event->isAutoRepeat() || m_recordKeyTaker(panel->first, panel->second, event->timestamp()))
                return;
        }
    }
    // Shift with a cursor key extends the selection instead of only moving.
    const bool select = mods & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Up:
        moveCursor(-1, select);
        return;
    case Qt::Key_Down:
        moveCursor(1, select);
        return;
    case Qt::Key_PageUp:
        moveCursor(-RowCount, select);
        return;
    case Qt::Key_PageDown:
        moveCursor(RowCount, select);
        return;
    case Qt::Key_Escape:
        clearSelection();
        return;
    case Qt::Key_Home:
        // Home shows the top of the chart as well as putting the cursor on row 0.
        setCursorRow(0);
        scrollOwn(0);
        return;
    case Qt::Key_End:
        // The cursor goes to the first row of bar barCount(), clamped by setCursorRow, and the
        // view scrolls to the maximum.
        setCursorRow(ChartLayout::absoluteRow(layout().barCount(), 0));
        scrollOwn(verticalScrollBar()->maximum());
        return;
    default:
        break;
    }
    // Digits toggle at the cursor with the same side and panel split as recordPanelOf. Shift+digit
    // does nothing here.
    if (key >= Qt::Key_1 && key <= Qt::Key_8 && !(mods & Qt::ShiftModifier)) {
        const int index = key - Qt::Key_1;
        requestToggle(index / PanelCount, index % PanelCount);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    // During a test play, clicks are dropped without reaching the base class.
    if (m_playKeyTaker)
        return;
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The hit test is given both scroll offsets, so it works in content coordinates from a
    // viewport point.
    const ChartLayout::Hit hit = layout().hitTest(event->position().toPoint(), scrollPosition(),
                                                  horizontalScrollBar()->value());
    const int row = ChartLayout::absoluteRow(hit.bar, hit.row);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // A Shift+click on any hit except None extends the selection.
    if (hit.kind != ChartLayout::Hit::Kind::None && shift) {
        // Shift+click selects from the cursor (or the selection's fixed end) to the row.
        if (m_state.selection.isEmpty())
            m_anchor = m_state.cursorRow;
        setCursorRow(row);
        extendSelectionTo(row);
        return;
    }
    switch (hit.kind) {
    // A click on a cell toggles that step and drops any selection.
    case ChartLayout::Hit::Kind::Cell:
        clearSelection();
        setCursorRow(row);
        Q_EMIT stepToggleRequested(hit.bar, hit.side, hit.row, hit.panel);
        break;
    case ChartLayout::Hit::Kind::BarNumber:
        // A drag from here selects rows; a click without one loads the bar.
        clearSelection();
        setCursorRow(row);
        // The press row is kept for mouseMoveEvent and mouseReleaseEvent, and no drag has happened
        // yet.
        m_marginDrag = row;
        m_marginDragged = false;
        break;
    default:
        clearSelection();
        break;
    }
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    // Without a margin press, or once the left button is up, moves go to the base class.
    if (m_marginDrag < 0 || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // y is clamped into the viewport, so dragging above or below it selects up to the edge row
    // there.
    const int y = qBound(0, int(event->position().y()), viewport()->height() - 1);
    const int row = layout().rowAtY(y + scrollPosition());
    // A row below 0 means no row. Staying on the press row before any move is not a drag yet, so
    // the click still loads its bar.
    if (row < 0 || (row == m_marginDrag && !m_marginDragged))
        return;
    m_marginDragged = true;
    // The press row is the fixed end, whichever way the drag goes.
    m_anchor = m_marginDrag;
    setCursorRow(row);
    extendSelectionTo(row);
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag state is cleared on every release. The bar loads only after a press in the margin
    // with no drag.
    const int pressed = std::exchange(m_marginDrag, -1);
    if (event->button() == Qt::LeftButton && pressed >= 0 && !m_marginDragged)
        Q_EMIT barNumberClicked(ChartLayout::barOfRow(pressed));
    QAbstractScrollArea::mouseReleaseEvent(event);
}

bool ChartView::event(QEvent *event)
{
    // Esc clears a selection here before the window's Esc (stop playing) sees it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // During a test play the edit items' keys come here, and end it.
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        // During a test play, every key except F-keys, Esc and Ctrl or Alt combinations is taken
        // here, so shortcuts such as M, S or Delete cannot edit.
        if (m_playKeyTaker && !functionKey && key->key() != Qt::Key_Escape
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
        // Esc is kept only while a selection exists and nothing plays. Otherwise the window's Esc
        // still gets it.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
            && !m_state.selection.isEmpty() && !isPlaying()) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ChartView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A positive vertical angle (wheel turned away from the user) zooms in. Each event is one
        // zoom step, whatever its size.
        const int delta = event->angleDelta().y();
        const int anchor = int(event->position().y());
        if (delta > 0)
            setRowHeight(ChartLayout::zoomedIn(m_state.rowHeight), anchor);
        else if (delta < 0)
            setRowHeight(ChartLayout::zoomedOut(m_state.rowHeight), anchor);
        // The event is accepted so a Ctrl+wheel does not scroll as well.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ChartView::densityPressed(int y)
{
    scrollToBar(layout().densityBarAt(y));
}

void ChartView::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so the viewport has its new geometry. The strip, ranges and cursor
    // scroll all depend on it.
    QAbstractScrollArea::resizeEvent(event);
    placeStrip();
    updateScrollBar();
    keepCursorVisible();
}

void ChartView::scrollContentsBy(int, int dy)
{
    // Scrolled by the user or by playback: the cursor goes to the focus line.
    if (dy != 0 && m_ownScroll == 0 && !isPlaying())
        placeCursor(layout().rowAtFocus(scrollPosition()));
    // The whole field and the strip repaint, since the strip marks the visible part.
    viewport()->update();
    m_strip->update();
}

void ChartView::setPlayFlash(const QString &text, const QColor &color)
{
    // An unchanged text and colour cost no repaint.
    if (text == m_state.playFlash && color == m_state.playFlashColor)
        return;
    m_state.playFlash = text;
    m_state.playFlashColor = color;
    viewport()->update();
}

// Painting -------------------------------------------------------------------

QRect ChartView::visibleContent() const
{
    // The scroll values give the top-left corner of the visible content, and the viewport gives
    // its size.
    return QRect(QPoint(horizontalScrollBar()->value(), scrollPosition()), viewport()->size());
}

void ChartView::paintEvent(QPaintEvent *)
{
    // Painting goes on the viewport, which is where a scroll area's content is drawn.
    QPainter painter(viewport());
    m_renderer.paint(painter, visibleContent(), m_state, palette());
}

} // namespace Voske
