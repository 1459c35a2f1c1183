#include "ui/chartview/ChartRenderer.h"
#include "ui/chartview/FootMarkPainter.h"
#include "ui/widgets/SkinPainter.h"

#include "chart/model/ChartDocument.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace Voske {

namespace {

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

} // namespace

// One frame being painted: the painter, the layout, the scroll position and
// the viewport's height, and what to show.
struct ChartRenderer::Frame
{
    QPainter &painter;
    const ChartLayout &layout;
    ChartLayout::RowRange rows;
    int scroll;
    int height;
    const State &state;
    const QPalette &palette;
};

ChartRenderer::ChartRenderer(const ChartDocument &document)
    : m_document(document)
{
}

void ChartRenderer::setSkin(const PreviewSkin &skin, const QColor &defaultLineColor)
{
    std::array<QPixmap, PanelCount> arrows;
    for (int panel = 0; panel < PanelCount; ++panel) {
        const QPixmap &own = skin.arrows[panel];
        arrows[panel] = own.isNull() ? BuiltInArrow(AllArrowPanels[panel]) : own;
    }
    m_arrows.setArrows(arrows);
    m_lineColor = skin.lineColor.isValid() ? skin.lineColor : defaultLineColor;
    m_background = skin.background;
    m_stretchedBackground = QPixmap();
}

const ChartSteps &ChartRenderer::steps()
{
    if (m_stale) {
        m_steps = ChartSteps(m_document.lines());
        m_stale = false;
        ++m_stepsGeneration;
    }
    return m_steps;
}

const ChartLayout &ChartRenderer::layout(const State &state, QSize viewport)
{
    // To the song's end, or without a song far enough past the last step to
    // write on, and at least up to the bar being edited; with a song, one
    // empty bar after steps that go on past it.
    const int songBar = m_songLastBar ? m_songLastBar() : 0;
    const int pastSteps = steps().lastBar() + (songBar > 0 ? 1 : BarsPastLastStep);
    const int bars = qMin(LastBar, std::max({1, pastSteps, state.editedBar, songBar}));
    m_layout = ChartLayout(state.rowHeight, SideCountOf(m_document.header().playerKind), bars,
                           viewport, state.besideWidth);
    return m_layout;
}

const FeetMarks &ChartRenderer::feetMarks()
{
    steps();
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

const QPixmap &ChartRenderer::arrowFor(const State &state, int absoluteRow, int panel)
{
    m_arrows.setSize(m_layout.arrowSize());
    return state.quantColors ? m_arrows.coloured(absoluteRow, panel) : m_arrows.plain(panel);
}

void ChartRenderer::paint(QPainter &painter, const QRect &visible, const State &state,
                          const QPalette &palette)
{
    const ChartLayout &l = layout(state, visible.size());
    const QRect area(QPoint(), visible.size());
    if (m_background.isNull())
        painter.fillRect(area, palette.color(QPalette::Base));
    else
        painter.drawPixmap(0, 0, stretchedBackground(area.size(), painter.device()->devicePixelRatioF()));

    const int scroll = visible.top();
    const Frame frame{painter, l, l.visibleRows(scroll), scroll, area.height(), state, palette};
    painter.save();
    painter.translate(-visible.left(), 0);
    paintBars(frame);
    paintSelection(frame);
    paintArrows(frame);
    paintPlayback(frame);
    const QRect beside = l.besideRect();
    if (!beside.isEmpty() && m_besidePainter) {
        const QRect strip(beside.left(), 0, beside.width(), area.height());
        painter.save();
        painter.setClipRect(strip);
        m_besidePainter(painter, strip, l.positionAtY(scroll), l.positionAtY(scroll + area.height()));
        painter.restore();
    }
    painter.restore();
}

void ChartRenderer::paintPlayback(const Frame &f)
{
    const ChartLayout &l = f.layout;
    const double position = f.state.playPosition;
    if (position < 1.0)
        return;
    // The row under the play line lights up.
    const double row = std::floor((position - 1.0) * RowCount);
    const double top = l.yAtPosition(1.0 + row / RowCount) - f.scroll;
    const double bottom = l.yAtPosition(1.0 + (row + 1) / RowCount) - f.scroll;
    f.painter.fillRect(QRectF(0, top, l.chartRight() + 4, bottom - top), PlayRowColor);
    const int y = int(std::lround(l.yAtPosition(position))) - f.scroll;
    f.painter.fillRect(QRect(0, y - 1, l.chartRight() + 4, 2), PlayLineColor);
    if (f.state.playFlash.isEmpty())
        return;
    // Over the panels, just below the play line, where the eyes are.
    QFont font = f.painter.font();
    font.setPixelSize(qBound(14, l.rowHeight() * 2, 28));
    font.setBold(true);
    f.painter.setFont(font);
    f.painter.setPen(f.state.playFlashColor);
    const QRect box(l.chartLeft(), y + 4, l.chartRight() - l.chartLeft(), font.pixelSize() + 8);
    f.painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, f.state.playFlash);
}

// The skin's picture stretched over the viewport once per size, at the
// screen's own resolution, not every frame.
const QPixmap &ChartRenderer::stretchedBackground(QSize size, qreal ratio)
{
    if (m_stretchedBackground.isNull() || m_stretchedBackground.deviceIndependentSize() != QSizeF(size)
        || m_stretchedBackground.devicePixelRatio() != ratio) {
        m_stretchedBackground = QPixmap(size * ratio);
        m_stretchedBackground.setDevicePixelRatio(ratio);
        QPainter painter(&m_stretchedBackground);
        painter.drawPixmap(QRect(QPoint(), size), m_background);
    }
    return m_stretchedBackground;
}

void ChartRenderer::updateFieldColors(const QColor &base, const QColor &editedTint, const QColor &thin)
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

void ChartRenderer::paintBars(const Frame &f)
{
    const ChartLayout::RowRange &rows = f.rows;
    if (rows.first > rows.last)
        return;
    QPainter &painter = f.painter;
    const int scroll = f.scroll;
    const ChartLayout &l = f.layout;
    const int sides = l.sideCount();
    const int half = l.rowHeight() / 2;
    const int right = l.chartRight() + 4;
    const int editedBar = f.state.editedBar;
    const QColor highlight = f.palette.color(QPalette::Highlight);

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
        updateFieldColors(f.palette.color(QPalette::Base), editedTint, thin);
    const int cursorY = l.rowY(f.state.cursorRow) - scroll;
    const QRect cursorBand(l.chartLeft(), cursorY - qMax(2, half), l.chartRight() - l.chartLeft(),
                           qMax(4, l.rowHeight()));
    const int borderTop = qMax(0, l.rowY(0) - scroll);
    const int borderBottom = qMin(f.height, l.rowY(l.rowCount()) - scroll);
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
        const int kind = (m_steps.isBattle(bar, sides) ? 1 : 0) | (bar == editedBar ? 2 : 0);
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
        const bool edited = bar == editedBar;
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

const QStaticText &ChartRenderer::label(const QString &text, bool bold)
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

void ChartRenderer::paintSelection(const Frame &f)
{
    const RowSpan &selection = f.state.selection;
    if (selection.isEmpty())
        return;
    const ChartLayout &l = f.layout;
    const int half = l.rowHeight() / 2;
    const int top = qMax(-1, l.rowY(selection.first) - half - f.scroll);
    const int bottom = qMin(f.height + 1, l.rowY(selection.last) + (l.rowHeight() - half) - f.scroll);
    if (bottom <= top)
        return;
    const QColor edge = f.palette.color(QPalette::Highlight);
    const QRect band(0, top, l.chartRight() + 4, bottom - top);
    fillBlended(f.painter, band, SelectionColor);
    f.painter.fillRect(QRect(band.left(), band.top(), 3, band.height()), edge);
}

void ChartRenderer::paintArrows(const Frame &f)
{
    QPainter &painter = f.painter;
    const ChartLayout &l = f.layout;
    const ChartLayout::RowRange &rows = f.rows;
    const FeetMarks *feet = f.state.feetShown ? &feetMarks() : nullptr;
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
                const QRect cell = l.cellRect(row, side, panel).translated(0, -f.scroll);
                const QPixmap &arrow = arrowFor(f.state, row, panel);
                painter.drawPixmap(cell.left() + (cell.width() - arrow.width()) / 2,
                                   cell.top() + (cell.height() - arrow.height()) / 2, arrow);
                if (feet)
                    PaintFootMark(painter, cell, feet->foot(row, side, panel));
            }
        }
        if (feet && feet->warnings(row))
            PaintFlowWarning(painter, l.rowY(row) - f.scroll, l.rowHeight());
    }
    for (const PendingStep &step : f.state.pendingSteps) {
        if (step.row < rows.first || step.row > rows.last || step.side >= l.sideCount())
            continue;
        const QRect cell = l.cellRect(step.row, step.side, step.panel).translated(0, -f.scroll);
        const QPixmap &arrow = arrowFor(f.state, step.row, step.panel);
        painter.drawPixmap(cell.left() + (cell.width() - arrow.width()) / 2,
                           cell.top() + (cell.height() - arrow.height()) / 2, arrow);
    }
}

void ChartRenderer::paintDensity(QPainter &painter, const QRect &visible, const State &state,
                                 const QPalette &palette)
{
    const ChartLayout &l = layout(state, visible.size());
    const QRect strip = l.densityRect();
    painter.setClipRect(strip);
    const std::array<int, 4> key{m_stepsGeneration, l.barCount(), l.sideCount(), strip.height()};
    if (key != m_densityKey || m_densityMarks.size() != strip.size()) {
        m_densityKey = key;
        m_densityMarks = QPixmap(strip.size());
        QPainter marks(&m_densityMarks);
        marks.fillRect(QRect(QPoint(), strip.size()), palette.color(QPalette::Window));
        marks.fillRect(QRect(0, 0, 1, strip.height()), palette.color(QPalette::Mid));
        const int sides = l.sideCount();
        const int left = ChartLayout::StripPadding;
        const QColor mark = palette.color(QPalette::WindowText);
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
    const int scroll = visible.top();
    const double from = qMax(1.0, l.positionAtY(scroll));
    const double to = qMin(l.barCount() + 1.0, l.positionAtY(scroll + visible.height()));
    const QColor highlight = palette.color(QPalette::Highlight);
    const int y0 = int(stripY(from));
    const int y1 = qMax(y0 + 2, int(stripY(to)));
    painter.fillRect(QRect(strip.left() + 1, y0, strip.width() - 1, y1 - y0), withAlpha(highlight, 60));
    painter.setPen(highlight);
    painter.drawRect(QRect(strip.left() + 1, y0, strip.width() - 2, y1 - y0 - 1));
    if (state.editedBar >= 1 && state.editedBar <= l.barCount())
        painter.fillRect(QRect(strip.left() + 1, int(l.densityTop(state.editedBar)), strip.width() - 1, 2),
                         highlight);
}

} // namespace Voske
