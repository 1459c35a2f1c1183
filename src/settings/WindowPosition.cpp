/*
 * Converts window edges to and from their settings text, and places a window beside its owner
 * inside the screen area.
 */
#include "settings/WindowPosition.h"

#include "base/LeadingNumber.h"

namespace Voske {

QString PositionText(double twips)
{
    // Seven significant digits: what a single-precision number holds.
    return QString::number(double(float(twips)), 'g', 7);
}

std::optional<double> StoredPosition(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return LeadingNumber(text);
}

std::optional<QPoint> PlaceBeside(const QRect &owner, const QSize &outer, const QRect &area)
{
    int left = owner.right() + 1;
    if (left + outer.width() - 1 > area.right())
        left = owner.left() - outer.width();
    if (left < area.left())
        return std::nullopt;
    // When the window is taller than the area, lowest falls back to area.top(), so the window's
    // top stays on screen.
    const int lowest = qMax(area.top(), area.bottom() + 1 - outer.height());
    return QPoint(left, qBound(area.top(), owner.top(), lowest));
}

} // namespace Voske
