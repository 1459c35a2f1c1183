#pragma once

#include <QRect>
#include <QWidget>

#include <cmath>

namespace Voske {

// Layouts are given in twips: 15 twips make one pixel at 96 dots per inch.
inline int TwipsToPixels(int twips, const QWidget *widget = nullptr)
{
    const double dpi = widget ? widget->logicalDpiX() : 96.0;
    return int(std::lround(twips * dpi / 1440.0));
}

// Places a widget at a rectangle given in twips (left, top, width, height).
inline void PlaceTwips(QWidget *w, int left, int top, int width, int height)
{
    const QWidget *ref = w->parentWidget() ? w->parentWidget() : w;
    w->setGeometry(TwipsToPixels(left, ref), TwipsToPixels(top, ref),
                   TwipsToPixels(width, ref), TwipsToPixels(height, ref));
}

} // namespace Voske
