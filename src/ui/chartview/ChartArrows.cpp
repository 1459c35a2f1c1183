/*
 * Builds and serves the arrow pictures a chart view draws. setArrows stores the skin's pictures;
 * setSize scales each to the arrow size and makes three tinted copies of each, one per beat
 * colour. plain and coloured only hand back those caches, so until a nonzero setSize they return
 * empty pictures.
 */
#include "ui/chartview/ChartArrows.h"

#include "chart/view/ChartLayout.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace Voske {

namespace {

// The arrow's shape and shading under a strong coat of the colour.
QPixmap tinted(const QPixmap &arrow, QColor color)
{
    if (arrow.isNull())
        return arrow;
    // SourceAtop blends correctly only into a premultiplied image with an alpha channel.
    QImage image = arrow.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The colour lands only where the arrow's own pixels are, so the transparent surround stays
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    color.setAlpha(170);
    painter.fillRect(image.rect(), color);
    painter.end();
    return QPixmap::fromImage(image);
}

int beatColorIndex(int absoluteRow)
{
    // A beat division of 4 gives red, 8 gives blue, and any other division falls to yellow.
    switch (ChartLayout::beatDivision(absoluteRow)) {
    case 4: return 0;
    case 8: return 1;
    default: return 2;
    }
}

} // namespace

const std::array<QColor, 3> &ChartArrows::beatColors()
{
    static const std::array<QColor, 3> colors{QColor(230, 40, 40), QColor(40, 100, 245),
                                              QColor(245, 200, 0)};
    return colors;
}

void ChartArrows::setArrows(const std::array<QPixmap, PanelCount> &arrows)
{
    m_arrows = arrows;
    // Zeroing the size first keeps setSize's same-size check from skipping the new arrows; a size
    // of 0 means nothing was scaled yet, so nothing is redone.
    const int size = std::exchange(m_size, 0);
    if (size > 0)
        setSize(size);
}

void ChartArrows::setSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    for (int panel = 0; panel < PanelCount; ++panel) {
        m_scaled[panel] = m_arrows[panel].isNull()
            ? QPixmap()
            : m_arrows[panel].scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The tinted copies are made from the scaled arrow, so tinting costs one pass per size,
        // not per frame.
        for (size_t c = 0; c < m_tinted.size(); ++c)
            m_tinted[c][panel] = tinted(m_scaled[panel], beatColors()[c]);
    }
}

const QPixmap &ChartArrows::coloured(int absoluteRow, int panel) const
{
    return m_tinted[beatColorIndex(absoluteRow)][panel];
}

} // namespace Voske
