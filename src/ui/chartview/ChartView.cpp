#include "ui/chartview/ChartView.h"
#include "ui/chartview/FootMarkPainter.h"

#include "chart/model/ChartDocument.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <cmath>
#include <utility>

namespace Voske {

namespace {

int sidesOf(const ChartDocument &document)
{
    return SideCountOf(document.header().playerKind);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// Qt blends a translucent fill more than about a hundred lines high on its
// thread pool, whose hand-over costs many times the blending of a fill as
// thin as a border or as short as a bar; in strips of 64 lines it stays on
// this thread. The pixels are the same.
void fillBlended(QPainter &painter, const QRect &rect, const QColor &color)
{
    constexpr int Strip = 64;
    for (int y = rect.top(); y <= rect.bottom(); y += Strip)
        painter.fillRect(QRect(rect.left(), y, rect.width(), qMin(Strip, rect.bottom() + 1 - y)), color);
}

// The opaque colour translucent layers give over an opaque colour, blended
// as the painter blends them.
QColor blendedOver(const QColor &base, const QList<QColor> &layers)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(base);
    QPainter painter(&pixel);
    for (const QColor &layer : layers)
        painter.fillRect(pixel.rect(), layer);
    painter.end();
    return pixel.pixelColor(0, 0);
}

const QColor BattleTint(255, 140, 0, 60);
const QColor PlayLineColor(220, 30, 30);
const QColor PlayRowColor(255, 210, 60, 110);
const QColor SelectionColor(80, 150, 255, 70);
// The panel a key writes in record mode: 1-4 and D F J K for 1P, 5-8 and
// the arrow keys for 2P, each set left, back, front, right.
std::optional<std::pair<int, int>> recordPanelOf(int key)
{
    if (key >= Qt::Key_1 && key <= Qt::Key_8)
        return std::pair{(key - Qt::Key_1) / PanelCount, (key - Qt::Key_1) % PanelCount};
    const int first[] = {Qt::Key_D, Qt::Key_F, Qt::Key_J, Qt::Key_K};
    const int second[] = {Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right};
    for (int panel = 0; panel < PanelCount; ++panel) {
        if (key == first[panel])
            return std::pair{int(Side1P), panel};
        if (key == second[panel])
            return std::pair{int(Side2P), panel};
    }
    return std::nullopt;
}

} // namespace

// The density strip: the whole chart in the height of the viewport, right of
// the field and outside it, so no zoom or width puts it over a column.
class DensityStrip final : public QWidget
{
public:
    explicit DensityStrip(ChartView &view)
        : QWidget(&view)
        , m_view(view)
    {
        setObjectName(QStringLiteral("chartDensity"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_view.ensureCurrent();
        m_view.paintDensity(painter, m_view.scrollPosition());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_view.densityPressed(int(event->position().y()));
    }

private:
    ChartView &m_view;
};

ChartView::ChartView(const ChartDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("chartView"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_strip = new DensityStrip(*this);
    setViewportMargins(0, 0, ChartLayout::StripWidth, 0);
    setSkin(LoadPreviewSkin(QString(), QString()));

    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineReplaced,
                        &ChartDocument::lineRemoved})
        connect(&m_document, signal, this, &ChartView::chartChanged);
    connect(&m_document, &ChartDocument::linesReset, this, &ChartView::chartChanged);
    connect(&m_document, &ChartDocument::headerChanged, this, &ChartView::chartChanged);
    updateScrollBar();
}

void ChartView::setSkin(const PreviewSkin &skin)
{
    std::array<QPixmap, PanelCount> arrows;
    for (int panel = 0; panel < PanelCount; ++panel) {
        const QPixmap &own = skin.arrows[panel];
        arrows[panel] = own.isNull() ? BuiltInArrow(AllArrowPanels[panel]) : own;
    }
    m_arrows.setArrows(arrows);
    m_lineColor = skin.lineColor.isValid() ? skin.lineColor : palette().color(QPalette::WindowText);
    m_background = skin.background;
    m_stretchedBackground = QPixmap();
    viewport()->update();
}

// Changes of the chart -------------------------------------------------------

void ChartView::chartChanged()
{
    m_stale = true;
    // Many changes in a row (a whole-chart operation, an Open) rebuild once.
    if (!m_refreshPosted) {
        m_refreshPosted = true;
        QMetaObject::invokeMethod(this, &ChartView::refresh, Qt::QueuedConnection);
    }
}

void ChartView::setSongLastBar(std::function<int()> source)
{
    m_songLastBar = std::move(source);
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
    m_refreshPosted = false;
    updateScrollBar();
    viewport()->update();
    m_strip->update();
}

void ChartView::ensureCurrent() const
{
    if (m_stale) {
        m_steps = ChartSteps(m_document.lines());
        m_stale = false;
        ++m_stepsGeneration;
    }
    // To the song's end, or without a song far enough past the last step to
    // write on, and at least up to the bar being edited; with a song, one
    // empty bar after steps that go on past it.
    const int songBar = m_songLastBar ? m_songLastBar() : 0;
    const int pastSteps = m_steps.lastBar() + (songBar > 0 ? 1 : BarsPastLastStep);
    const int bars = qMin(LastBar, std::max({1, pastSteps, m_editedBar, songBar}));
    m_layout = ChartLayout(m_rowHeight, sidesOf(m_document), bars, viewport()->size(),
                           m_besideWidth);
}

const ChartLayout &ChartView::layout() const
{
    ensureCurrent();
    return m_layout;
}

const ChartSteps &ChartView::steps() const
{
    ensureCurrent();
    return m_steps;
}

void ChartView::updateScrollBar()
{
    const ChartLayout &l = layout();
    // A shorter chart clamps the scroll; the cursor stays on its row.
    ++m_ownScroll;
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, l.maximumScroll());
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(l.rowHeight() * 4);
    QScrollBar *across = horizontalScrollBar();
    across->setRange(0, qMax(0, l.contentWidth() - viewport()->width()));
    across->setPageStep(viewport()->width());
    --m_ownScroll;
    if (m_cursorRow >= l.rowCount())
        placeCursor(l.rowCount() - 1);
}

void ChartView::placeCursor(int absoluteRow)
{
    if (absoluteRow == m_cursorRow)
        return;
    m_cursorRow = absoluteRow;
    Q_EMIT cursorMoved(m_cursorRow);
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
    m_strip->setGeometry(field.right() + 1, field.top(), ChartLayout::StripWidth, field.height());
}

// Zoom, cursor, scrolling ----------------------------------------------------

void ChartView::setRowHeight(int rowHeight, int anchorY)
{
    rowHeight = ChartLayout::boundedRowHeight(rowHeight);
    if (rowHeight == m_rowHeight)
        return;
    if (anchorY < 0)
        anchorY = viewport()->height() / 2;
    const double anchored = layout().positionAtY(scrollPosition() + anchorY);
    m_rowHeight = rowHeight;
    updateScrollBar();
    // The chart stays put under the anchor; the cursor stays on its row, in view.
    scrollOwn(layout().scrollToShow(anchored, anchorY));
    keepCursorVisible();
    viewport()->update();
    Q_EMIT rowHeightChanged(m_rowHeight);
}

void ChartView::zoomIn()
{
    setRowHeight(ChartLayout::zoomedIn(m_rowHeight));
}

void ChartView::zoomOut()
{
    setRowHeight(ChartLayout::zoomedOut(m_rowHeight));
}

void ChartView::setQuantColors(bool on)
{
    if (on == m_quantColors)
        return;
    m_quantColors = on;
    viewport()->update();
}

void ChartView::setFeetShown(bool shown)
{
    if (shown == m_feetShown)
        return;
    m_feetShown = shown;
    viewport()->update();
}

const FeetMarks &ChartView::feetMarks() const
{
    ensureCurrent();
    const ChartHeader &header = m_document.header();
    if (m_feetGeneration != m_stepsGeneration || m_feetTempo != header.tempo
        || m_feetKind != header.playerKind) {
        m_feetMarks = FeetMarks(m_document.chart());
        m_feetGeneration = m_stepsGeneration;
        m_feetTempo = header.tempo;
        m_feetKind = header.playerKind;
    }
    return m_feetMarks;
}

void ChartView::setEditedBar(int bar)
{
    if (bar == m_editedBar)
        return;
    m_editedBar = bar;
    updateScrollBar();
    viewport()->update();
    m_strip->update();
}

void ChartView::setCursorRow(int absoluteRow)
{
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
    verticalScrollBar()->setValue(layout().scrollToShow(barPosition, viewportY));
}

void ChartView::moveCursor(int rows, bool select)
{
    const int from = m_cursorRow;
    // A selection begun by a page takes the page's rows, its first included:
    // from a bar's first row it ends on that bar's last, and each page more
    // adds a whole bar.
    if (select && std::abs(rows) == RowCount && (m_selection.isEmpty() || m_anchor == m_cursorRow))
        rows -= rows > 0 ? 1 : -1;
    setCursorRow(m_cursorRow + rows);
    if (select) {
        if (m_selection.isEmpty() || m_anchor < 0)
            m_anchor = from;
        extendSelectionTo(m_cursorRow);
    }
}

void ChartView::extendSelectionTo(int row)
{
    if (m_anchor < 0)
        m_anchor = m_cursorRow;
    const int anchor = m_anchor;
    setSelection(RowSpan::between(anchor, row));
    m_anchor = anchor;
}

void ChartView::setSelection(RowSpan rows)
{
    if (!rows.isEmpty())
        rows = RowSpan{qMax(0, rows.first), qMin(ChartRowCount - 1, rows.last)};
    m_anchor = rows.isEmpty() ? -1 : rows.first;
    if (rows == m_selection)
        return;
    m_selection = rows;
    viewport()->update();
    Q_EMIT selectionChanged(m_selection);
}

void ChartView::keepCursorVisible()
{
    scrollOwn(layout().scrollToKeep(m_cursorRow, scrollPosition()));
}

void ChartView::requestToggle(int side, int panel)
{
    // Playing, the keys write nothing: the chart would change under the song.
    if (isPlaying() || side >= layout().sideCount())
        return;
    // A row the user cannot see is never edited: the row at the focus line is.
    if (!layout().isRowShown(m_cursorRow, scrollPosition())) {
        placeCursor(layout().rowAtFocus(scrollPosition()));
        viewport()->update();
    }
    Q_EMIT stepToggleRequested(ChartLayout::barOfRow(m_cursorRow),
                               side, ChartLayout::rowInBar(m_cursorRow), panel);
}

void ChartView::setPlayPosition(double barPosition)
{
    m_playPosition = barPosition;
    // Playing, the cursor is the row under the play line; stopped, it stays there.
    if (isPlaying())
        placeCursor(qBound(0, int(std::floor((barPosition - 1.0) * RowCount)),
                           layout().rowCount() - 1));
    viewport()->update();
}

void ChartView::setPendingSteps(const QList<PendingStep> &steps)
{
    if (steps == m_pendingSteps)
        return;
    m_pendingSteps = steps;
    viewport()->update();
}

void ChartView::setBesideStrip(int width, BesidePainter painter)
{
    m_besidePainter = std::move(painter);
    setBesideWidth(width);
}

void ChartView::setBesideWidth(int width)
{
    m_besideWidth = qMax(0, width);
    updateScrollBar();
    viewport()->update();
}

// Input ----------------------------------------------------------------------

void ChartView::keyPressEvent(QKeyEvent *event)
{
    if (m_playKeyTaker) {
        if (!event->isAutoRepeat())
            m_playKeyTaker(*event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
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
    if (mods & ~Qt::ShiftModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (m_recordKeyTaker && mods == Qt::NoModifier) {
        if (const auto panel = recordPanelOf(key)) {
            // A held key writes once.
            if (event->isAutoRepeat() || m_recordKeyTaker(panel->first, panel->second, event->timestamp()))
                return;
        }
    }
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
        setCursorRow(0);
        scrollOwn(0);
        return;
    case Qt::Key_End:
        setCursorRow(ChartLayout::absoluteRow(layout().barCount(), 0));
        scrollOwn(verticalScrollBar()->maximum());
        return;
    default:
        break;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_8 && !(mods & Qt::ShiftModifier)) {
        const int index = key - Qt::Key_1;
        requestToggle(index / PanelCount, index % PanelCount);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (m_playKeyTaker)
        return;
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const ChartLayout::Hit hit = layout().hitTest(event->position().toPoint(), scrollPosition(),
                                                  horizontalScrollBar()->value());
    const int row = ChartLayout::absoluteRow(hit.bar, hit.row);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (hit.kind != ChartLayout::Hit::Kind::None && shift) {
        // Shift+click selects from the cursor (or the selection's fixed end) to the row.
        if (m_selection.isEmpty())
            m_anchor = m_cursorRow;
        setCursorRow(row);
        extendSelectionTo(row);
        return;
    }
    switch (hit.kind) {
    case ChartLayout::Hit::Kind::Cell:
        clearSelection();
        setCursorRow(row);
        Q_EMIT stepToggleRequested(hit.bar, hit.side, hit.row, hit.panel);
        break;
    case ChartLayout::Hit::Kind::BarNumber:
        // A drag from here selects rows; a click without one loads the bar.
        clearSelection();
        setCursorRow(row);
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
    if (m_marginDrag < 0 || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const int y = qBound(0, int(event->position().y()), viewport()->height() - 1);
    const int row = layout().rowAtY(y + scrollPosition());
    if (row < 0 || (row == m_marginDrag && !m_marginDragged))
        return;
    m_marginDragged = true;
    m_anchor = m_marginDrag;
    setCursorRow(row);
    extendSelectionTo(row);
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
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
        if (m_playKeyTaker && !functionKey && key->key() != Qt::Key_Escape
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
            && !m_selection.isEmpty() && !isPlaying()) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ChartView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        const int anchor = int(event->position().y());
        if (delta > 0)
            setRowHeight(ChartLayout::zoomedIn(m_rowHeight), anchor);
        else if (delta < 0)
            setRowHeight(ChartLayout::zoomedOut(m_rowHeight), anchor);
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
    viewport()->update();
    m_strip->update();
}

void ChartView::setPlayFlash(const QString &text, const QColor &color)
{
    if (text == m_playFlash && color == m_playFlashColor)
        return;
    m_playFlash = text;
    m_playFlashColor = color;
    viewport()->update();
}

// Painting -------------------------------------------------------------------

const QPixmap &ChartView::arrowFor(int absoluteRow, int panel) const
{
    m_arrows.setSize(m_layout.arrowSize());
    return m_quantColors ? m_arrows.coloured(absoluteRow, panel) : m_arrows.plain(panel);
}

void ChartView::paintEvent(QPaintEvent *)
{
    ensureCurrent();
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    if (m_background.isNull())
        painter.fillRect(area, palette().color(QPalette::Base));
    else
        painter.drawPixmap(0, 0, stretchedBackground());

    const int scroll = scrollPosition();
    const ChartLayout::RowRange rows = m_layout.visibleRows(scroll);
    painter.save();
    painter.translate(-horizontalScrollBar()->value(), 0);
    paintBars(painter, rows, scroll);
    paintSelection(painter, scroll);
    paintArrows(painter, rows, scroll);
    if (m_playPosition >= 1.0) {
        // The row under the play line lights up.
        const double row = std::floor((m_playPosition - 1.0) * RowCount);
        const double top = m_layout.yAtPosition(1.0 + row / RowCount) - scroll;
        const double bottom = m_layout.yAtPosition(1.0 + (row + 1) / RowCount) - scroll;
        painter.fillRect(QRectF(0, top, m_layout.chartRight() + 4, bottom - top), PlayRowColor);
        const int y = int(std::lround(m_layout.yAtPosition(m_playPosition))) - scroll;
        painter.fillRect(QRect(0, y - 1, m_layout.chartRight() + 4, 2), PlayLineColor);
    }
    if (!m_playFlash.isEmpty() && m_playPosition >= 1.0) {
        // Over the panels, just below the play line, where the eyes are.
        const int y = int(std::lround(m_layout.yAtPosition(m_playPosition))) - scroll;
        QFont font = painter.font();
        font.setPixelSize(qBound(14, m_layout.rowHeight() * 2, 28));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(m_playFlashColor);
        const QRect box(m_layout.chartLeft(), y + 4, m_layout.chartRight() - m_layout.chartLeft(),
                        font.pixelSize() + 8);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, m_playFlash);
    }
    const QRect beside = m_layout.besideRect();
    if (!beside.isEmpty() && m_besidePainter) {
        const QRect strip(beside.left(), 0, beside.width(), area.height());
        painter.save();
        painter.setClipRect(strip);
        m_besidePainter(painter, strip, m_layout.positionAtY(scroll),
                        m_layout.positionAtY(scroll + area.height()));
        painter.restore();
    }
    painter.restore();
}

// The skin's picture stretched over the viewport once per size, at the
// screen's own resolution, not every frame.
const QPixmap &ChartView::stretchedBackground() const
{
    const QSize size = viewport()->size();
    const qreal ratio = viewport()->devicePixelRatioF();
    if (m_stretchedBackground.isNull() || m_stretchedBackground.deviceIndependentSize() != QSizeF(size)
        || m_stretchedBackground.devicePixelRatio() != ratio) {
        m_stretchedBackground = QPixmap(size * ratio);
        m_stretchedBackground.setDevicePixelRatio(ratio);
        QPainter painter(&m_stretchedBackground);
        painter.drawPixmap(QRect(QPoint(), size), m_background);
    }
    return m_stretchedBackground;
}

void ChartView::updateFieldColors(const QColor &base, const QColor &editedTint,
                                  const QColor &thin) const
{
    FieldColors &c = m_fieldColors;
    if (c.base == base && c.editedTint == editedTint && c.thin == thin)
        return;
    c.base = base;
    c.editedTint = editedTint;
    c.thin = thin;
    for (int kind = 0; kind < 4; ++kind) {
        QList<QColor> layers;
        if (kind & 1)
            layers << BattleTint;
        if (kind & 2)
            layers << editedTint;
        c.band[kind] = blendedOver(base, layers);
        c.border[kind] = blendedOver(base, layers << thin);
    }
}

void ChartView::paintBars(QPainter &painter, const ChartLayout::RowRange &rows, int scroll) const
{
    if (rows.first > rows.last)
        return;
    const ChartLayout &l = m_layout;
    const int sides = l.sideCount();
    const int half = l.rowHeight() / 2;
    const int right = l.chartRight() + 4;
    const QColor highlight = palette().color(QPalette::Highlight);

    // Bands behind the rows (Step Battle bars, the bar being edited) and the
    // side borders over them. Over the plain background every colour there
    // is known ahead, so each bar's band and its stretch of the borders are
    // filled opaque in the colours their layers blend to: blended pixel by
    // pixel, a border one pixel wide costs a call for each of its pixels.
    // The cursor's rows, drawn over the band, get their stretch of the
    // borders blended afterwards, as everything is over a picture.
    const QColor thin = withAlpha(m_lineColor, 110);
    const QColor editedTint = withAlpha(highlight, 45);
    const bool plain = m_background.isNull();
    if (plain)
        updateFieldColors(palette().color(QPalette::Base), editedTint, thin);
    const int cursorY = l.rowY(m_cursorRow) - scroll;
    const QRect cursorBand(l.chartLeft(), cursorY - qMax(2, half), l.chartRight() - l.chartLeft(),
                           qMax(4, l.rowHeight()));
    const int borderTop = qMax(0, l.rowY(0) - scroll);
    const int borderBottom = qMin(viewport()->height(), l.rowY(l.rowCount()) - scroll);
    std::array<int, 2 * SideCount> borders{};
    for (int side = 0; side < sides; ++side) {
        borders[2 * side] = l.columnLeft(side, 0) - 1;
        borders[2 * side + 1] = l.columnLeft(side, PanelCount - 1) + l.columnWidth();
    }
    const auto fillBorders = [&](int from, int to, const QColor &color) {
        for (int i = 0; i < 2 * sides && to > from; ++i)
            painter.fillRect(QRect(borders[i], from, 1, to - from), color);
    };
    // A stretch of the borders over one kind of band, but for the cursor's rows.
    const auto fillOpaqueBorders = [&](int from, int to, int kind) {
        from = qMax(from, borderTop);
        to = qMin(to, borderBottom);
        fillBorders(from, qMin(to, cursorBand.top()), m_fieldColors.border[kind]);
        fillBorders(qMax(from, cursorBand.bottom() + 1), to, m_fieldColors.border[kind]);
    };
    // A row beyond the visible ones on either side: where arrows are smaller
    // than a row, a band may reach into the viewport while its arrows do not.
    const int firstBar = ChartLayout::barOfRow(qMax(0, rows.first - 1));
    const int lastBar = ChartLayout::barOfRow(qMin(l.rowCount() - 1, rows.last + 1));
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        const int kind = (m_steps.isBattle(bar, sides) ? 1 : 0) | (bar == m_editedBar ? 2 : 0);
        const int top = l.rowY(ChartLayout::absoluteRow(bar, 0)) - half - scroll;
        const QRect band(0, top, right, RowCount * l.rowHeight());
        if (!plain) {
            if (kind & 1)
                fillBlended(painter, band, BattleTint);
            if (kind & 2)
                fillBlended(painter, band, editedTint);
            continue;
        }
        if (kind)
            painter.fillRect(band, m_fieldColors.band[kind]);
        fillOpaqueBorders(band.top(), band.bottom() + 1, kind);
        // The borders reach down to the closing line, half a row below the last band.
        if (bar == l.barCount())
            fillOpaqueBorders(band.bottom() + 1, borderBottom, 0);
    }
    // The cursor row: a band across the panels, edged, with a mark in the margin.
    fillBlended(painter, cursorBand, withAlpha(highlight, 110));
    painter.fillRect(QRect(cursorBand.left(), cursorBand.top(), cursorBand.width(), 1), highlight);
    painter.fillRect(QRect(cursorBand.left(), cursorBand.bottom(), cursorBand.width(), 1), highlight);
    const int tip = ChartLayout::NumberMargin - 2;
    const QPoint mark[] = {{tip, cursorY}, {tip - 6, cursorY - 5}, {tip - 6, cursorY + 5}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    painter.drawPolygon(mark, 3);
    painter.restore();

    // A thin line every beat, a strong one every bar, the last bar closed.
    for (int row = rows.first - rows.first % 4; row <= qMin(rows.last + 4, l.rowCount()); row += 4) {
        const int y = l.rowY(row) - scroll;
        if (row % RowCount == 0)
            painter.fillRect(QRect(l.chartLeft() - 6, y - 1, right - l.chartLeft() + 6, 2), m_lineColor);
        else
            painter.fillRect(QRect(l.chartLeft(), y, right - l.chartLeft() - 4, 1), thin);
    }
    // The borders not filled opaque above.
    if (plain) {
        fillBorders(qMax(borderTop, cursorBand.top()), qMin(borderBottom, cursorBand.bottom() + 1), thin);
    } else {
        for (int i = 0; i < 2 * sides && borderBottom > borderTop; ++i)
            fillBlended(painter, QRect(borders[i], borderTop, 1, borderBottom - borderTop), thin);
    }

    // Bar numbers at each bar's first line, with "B" for a Step Battle bar.
    // Each is laid out once for the font, not every frame: laying a text out
    // costs more than drawing it. On a scaled screen a text laid out ahead
    // lands a pixel or two away from where drawText() puts it, so there each
    // is laid out as it is drawn.
    QFont font = painter.font();
    const int fontPixels = qBound(9, l.rowHeight() + 3, 14);
    font.setPixelSize(fontPixels);
    QFont bold = font;
    bold.setBold(true);
    if (font != m_labelFont) {
        m_labelFont = font;
        m_labels.clear();
    }
    const bool laidOutAhead = painter.device()->devicePixelRatio() == 1;
    const auto drawLabel = [&](const QRect &box, Qt::Alignment align, const QString &text,
                               bool boldText) {
        if (!laidOutAhead) {
            painter.drawText(box, align | Qt::AlignVCenter, text);
            return;
        }
        // The text's own box placed in the box given, as drawText() places it.
        const QStaticText &laidOut = label(text, boldText);
        const QSizeF size = laidOut.size();
        const qreal x = align & Qt::AlignRight ? box.x() + box.width() - size.width() : box.x();
        painter.drawStaticText(QPointF(x, box.y() + (box.height() - size.height()) / 2), laidOut);
    };
    for (int bar = ChartLayout::barOfRow(rows.first); bar <= ChartLayout::barOfRow(rows.last); ++bar) {
        const int y = l.rowY(ChartLayout::absoluteRow(bar, 0)) - scroll;
        const bool edited = bar == m_editedBar;
        painter.setFont(edited ? bold : font);
        painter.setPen(m_lineColor);
        const QRect box(2, y - fontPixels, ChartLayout::NumberMargin - 12, fontPixels * 2);
        drawLabel(box, Qt::AlignRight, QString::number(bar), edited);
        if (m_steps.isBattle(bar, sides)) {
            painter.setFont(bold);
            painter.setPen(QColor(200, 90, 0));
            drawLabel(QRect(2, y - fontPixels, fontPixels, fontPixels * 2), Qt::AlignLeft,
                      QStringLiteral("B"), true);
        }
    }
}

const QStaticText &ChartView::label(const QString &text, bool bold) const
{
    const QString key = bold ? text + QLatin1Char('*') : text;
    auto it = m_labels.find(key);
    if (it == m_labels.end()) {
        QFont font = m_labelFont;
        font.setBold(bold);
        QStaticText label(text);
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), font);
        it = m_labels.insert(key, label);
    }
    return *it;
}

void ChartView::paintSelection(QPainter &painter, int scroll) const
{
    if (m_selection.isEmpty())
        return;
    const ChartLayout &l = m_layout;
    const int half = l.rowHeight() / 2;
    const int top = qMax(-1, l.rowY(m_selection.first) - half - scroll);
    const int bottom = qMin(viewport()->height() + 1,
                            l.rowY(m_selection.last) + (l.rowHeight() - half) - scroll);
    if (bottom <= top)
        return;
    const QColor edge = palette().color(QPalette::Highlight);
    const QRect band(0, top, l.chartRight() + 4, bottom - top);
    fillBlended(painter, band, SelectionColor);
    painter.fillRect(QRect(band.left(), band.top(), 3, band.height()), edge);
}

void ChartView::paintArrows(QPainter &painter, const ChartLayout::RowRange &rows, int scroll) const
{
    const ChartLayout &l = m_layout;
    const FeetMarks *feet = m_feetShown ? &feetMarks() : nullptr;
    // Top to bottom, so a later row lies over an earlier one.
    for (int row = rows.first; row <= rows.last; ++row) {
        const int bar = ChartLayout::barOfRow(row);
        const int inBar = ChartLayout::rowInBar(row);
        for (int side = 0; side < l.sideCount(); ++side) {
            const int code = m_steps.code(bar, side, inBar);
            if (!code)
                continue;
            for (int panel = 0; panel < PanelCount; ++panel) {
                if (!((code >> panel) & 1))
                    continue;
                const QRect cell = l.cellRect(row, side, panel).translated(0, -scroll);
                const QPixmap &arrow = arrowFor(row, panel);
                painter.drawPixmap(cell.left() + (cell.width() - arrow.width()) / 2,
                                   cell.top() + (cell.height() - arrow.height()) / 2, arrow);
                if (feet)
                    PaintFootMark(painter, cell, feet->foot(row, side, panel));
            }
        }
        if (feet && feet->warnings(row))
            PaintFlowWarning(painter, l.rowY(row) - scroll, l.rowHeight());
    }
    for (const PendingStep &step : m_pendingSteps) {
        if (step.row < rows.first || step.row > rows.last || step.side >= l.sideCount())
            continue;
        const QRect cell = l.cellRect(step.row, step.side, step.panel).translated(0, -scroll);
        const QPixmap &arrow = arrowFor(step.row, step.panel);
        painter.drawPixmap(cell.left() + (cell.width() - arrow.width()) / 2,
                           cell.top() + (cell.height() - arrow.height()) / 2, arrow);
    }
}

void ChartView::paintDensity(QPainter &painter, int scroll) const
{
    const ChartLayout &l = m_layout;
    const QRect strip = l.densityRect();
    painter.setClipRect(strip);
    const std::array<int, 4> key{m_stepsGeneration, l.barCount(), l.sideCount(), strip.height()};
    if (key != m_densityKey || m_densityMarks.size() != strip.size()) {
        m_densityKey = key;
        m_densityMarks = QPixmap(strip.size());
        QPainter marks(&m_densityMarks);
        marks.fillRect(QRect(QPoint(), strip.size()), palette().color(QPalette::Window));
        marks.fillRect(QRect(0, 0, 1, strip.height()), palette().color(QPalette::Mid));
        const int sides = l.sideCount();
        const int left = ChartLayout::StripPadding;
        const QColor mark = palette().color(QPalette::WindowText);
        const QColor battleMark(220, 110, 0);
        for (int bar = 1; bar <= l.barCount(); ++bar) {
            const int rows = m_steps.density(bar, sides);
            if (!rows)
                continue;
            const int top = int(l.densityTop(bar)) - strip.top();
            const int height = qMax(1, int(l.densityTop(bar + 1)) - strip.top() - top);
            marks.fillRect(QRect(left, top, qMax(1, l.densityLength(rows)), height),
                           m_steps.isBattle(bar, sides) ? battleMark : mark);
        }
    }
    painter.drawPixmap(strip.topLeft(), m_densityMarks);
    // Where the viewport lies in the chart, and the bar being edited.
    const auto stripY = [&](double position) {
        return l.densityTop(1) + (position - 1.0) * (l.densityTop(l.barCount() + 1) - l.densityTop(1))
            / l.barCount();
    };
    const double from = qMax(1.0, l.positionAtY(scroll));
    const double to = qMin(l.barCount() + 1.0, l.positionAtY(scroll + viewport()->height()));
    const QColor highlight = palette().color(QPalette::Highlight);
    const int y0 = int(stripY(from));
    const int y1 = qMax(y0 + 2, int(stripY(to)));
    painter.fillRect(QRect(strip.left() + 1, y0, strip.width() - 1, y1 - y0), withAlpha(highlight, 60));
    painter.setPen(highlight);
    painter.drawRect(QRect(strip.left() + 1, y0, strip.width() - 2, y1 - y0 - 1));
    if (m_editedBar >= 1 && m_editedBar <= l.barCount())
        painter.fillRect(QRect(strip.left() + 1, int(l.densityTop(m_editedBar)), strip.width() - 1, 2),
                         highlight);
}

} // namespace Voske
