/*
 * A widget that paints itself as one solid block of its window-text colour.
 */
#include "ui/widgets/LineControl.h"

#include <QPainter>

namespace Voske {

LineControl::LineControl(QWidget *parent)
    : QWidget(parent)
{
    // The fill covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace Voske
