/*
 * Draws two small overlays on chart cells. One is a coloured disc in a cell's corner that tells
 * which foot, and whether heel or toe, plays an arrow. The other is a red disc with an exclamation
 * mark in the left margin beside a row with a flow warning. Each function saves and restores the
 * painter, so the caller's pen, brush and font are unchanged afterwards, and each scales its disc
 * with the cell or row size within fixed bounds.
 */
#include "ui/chartview/FootMarkPainter.h"

#include <QPainter>

namespace Voske {

namespace {

// From the Okabe-Ito palette, made to stay apart for colour-blind eyes.
const QColor LeftHeelColor(0, 114, 178);
const QColor LeftToeColor(86, 180, 233);
const QColor RightHeelColor(213, 94, 0);
const QColor RightToeColor(240, 170, 60);
const QColor WarningColor(230, 40, 40);

} // namespace

void PaintFootMark(QPainter &painter, const QRect &cell, Foot foot)
{
    if (foot == Foot::None)
        return;
    // With None already returned, any foot that is neither left value is drawn as a right foot.
    const bool left = foot == Foot::LeftHeel || foot == Foot::LeftToe;
    const bool toe = foot == Foot::LeftToe || foot == Foot::RightToe;
    const QColor fill = left ? (toe ? LeftToeColor : LeftHeelColor) : (toe ? RightToeColor : RightHeelColor);
    // Two fifths of the cell's shorter side, clamped to 7..14 pixels: a 24 by 32 cell gives 48 / 5
    // = 9, and a 40 by 40 cell gives 16, clamped to 14.
    const int size = qBound(7, qMin(cell.width(), cell.height()) * 2 / 5, 14);
    // QRect's right() and bottom() are inclusive, so the +1 puts the disc's last pixel on the
    // cell's last pixel.
    const QRect disc(cell.right() - size + 1, cell.bottom() - size + 1, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    // The letter is drawn only on discs of 9 pixels or more, which gives a font of at least 6
    // pixels; smaller discs show colour alone.
    if (size >= 9) {
        QFont font = painter.font();
        font.setPixelSize(size - 3);
        font.setBold(true);
        painter.setFont(font);
        // A dark letter on the lighter toe colours and a white one on the darker heel colours, for
        // contrast.
        painter.setPen(toe ? Qt::black : Qt::white);
        painter.drawText(disc, Qt::AlignCenter, QString(QChar::fromLatin1(left ? 'L' : 'R')));
    }
    painter.restore();
}

void PaintFlowWarning(QPainter &painter, int y, int rowHeight)
{
    // At the margin's left edge: the bar numbers sit at its right, the
    // cursor's mark at the panels.
    const int size = qBound(8, rowHeight + 2, 13);
    // The disc's size is the row height plus 2, clamped to 8..13, and it is centred on y by half
    // that size: a 10-pixel row at y 100 gives a 12-pixel disc from 94 to 105.
    const QRect disc(3, y - size / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(WarningColor);
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setPixelSize(size - 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("!"));
    painter.restore();
}

} // namespace Voske
