#include "ui/chartview/ChartRenderer.h"
#include "ui/widgets/SkinPainter.h"

#include "chart/model/ChartDocument.h"
#include "chart/ops/StepToggle.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// The chart painted into a picture, as much of it as visible shows.
QImage painted(ChartRenderer &renderer, const QRect &visible, const ChartRenderer::State &state,
               const QPalette &palette)
{
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    renderer.paint(painter, visible, state, palette);
    painter.end();
    return image;
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect changedArea(const QImage &before, const QImage &after)
{
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

} // namespace

// Without any widget, the renderer draws a step written after its first frame
// (once told the chart changed) and a selection exactly where its layout puts
// them, for any part of the chart in view, scrolled down and across.
TEST(ChartRendererTest, PaintsAStepAndTheSelectionWhereTheLayoutPutsThemWithoutAWidget)
{
    constexpr int Bar = 3;
    constexpr int Row = 4;
    constexpr int Side = Side2P;
    constexpr int Panel = 2;
    const int absoluteRow = ChartLayout::absoluteRow(Bar, Row);
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));

    const struct
    {
        int left;
        int rowsAboveStep; // of the visible part
    } views[] = {{0, 2}, {0, 20}, {14, 12}};
    for (const auto &v : views) {
        SCOPED_TRACE(testing::Message() << "left " << v.left << ", rows above " << v.rowsAboveStep);
        ChartDocument document;
        Chart chart;
        chart.header.playerKind = PlayerCouple;
        document.setChart(chart);
        ChartRenderer renderer(document);
        renderer.setSkin(LoadPreviewSkin(QString(), QString()), Qt::black);
        ChartRenderer::State state;
        state.cursorRow = 0; // far above, out of the picture
        const ChartLayout layout = renderer.layout(state, QSize(360, 300));
        const QRect visible(v.left, layout.rowY(absoluteRow) - v.rowsAboveStep * layout.rowHeight(),
                            360, 300);
        const QRect cell = layout.cellRect(absoluteRow, Side, Panel).translated(-visible.topLeft());
        const int half = layout.rowHeight() / 2;
        const QRect band(-v.left, layout.rowY(ChartLayout::absoluteRow(Bar, 0)) - half - visible.top(),
                         layout.chartRight() + 4, RowCount * layout.rowHeight());

        const QImage empty = painted(renderer, visible, state, palette);
        ApplyStepToggle(document, Bar, Side, Row, Panel);
        renderer.chartChanged();
        const QImage stepped = painted(renderer, visible, state, palette);
        const QRect arrow = changedArea(empty, stepped);
        ASSERT_FALSE(arrow.isEmpty());
        EXPECT_TRUE(cell.contains(arrow)) << "cell " << cell.x() << "," << cell.y() << " "
                                          << cell.width() << "x" << cell.height() << ", arrow "
                                          << arrow.x() << "," << arrow.y() << " " << arrow.width()
                                          << "x" << arrow.height();
        // Most of the arrow's square is drawn, not a corner of it.
        EXPECT_GE(arrow.width() * 2, cell.width());
        EXPECT_GE(arrow.height() * 2, cell.height());

        // Bar 3 selected: a band over its rows, edged on the left in the highlight.
        state.selection =
            RowSpan{ChartLayout::absoluteRow(Bar, 0), ChartLayout::absoluteRow(Bar, RowCount - 1)};
        const QImage selected = painted(renderer, visible, state, palette);
        EXPECT_EQ(changedArea(stepped, selected), band & QRect(QPoint(), visible.size()));
        const int edgeX = -v.left + 1;
        if (edgeX >= 0) {
            const int inside = qMax(0, band.top() + 1);
            EXPECT_EQ(selected.pixelColor(edgeX, inside), palette.color(QPalette::Highlight));
            if (band.top() > 0) {
                EXPECT_NE(selected.pixelColor(edgeX, band.top() - 1), palette.color(QPalette::Highlight));
            }
        }
    }
}
