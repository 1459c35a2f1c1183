#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace Voske {

// Keeps a window wholly on the screen it opens on, at any scale and in any
// language: each time it is shown, a window larger than the screen's free
// area is made to fit it (its contents scroll where they cannot shrink), and
// one placed partly off it (a position kept from a larger screen, a place
// centred on an owner near an edge) is pulled in.
void KeepOnScreen(QWidget *window);

// What KeepOnScreen does at a show, done now: the window's frame (title bar
// and borders) is counted, the one it has or, before the window system has
// framed it, its owner's.
void FitOnScreen(QWidget *window);

// Where a window whose frame is `outer` goes on `area`: moved as little as
// brings it wholly inside; a window larger than the area keeps its top left
// corner (and title bar) in it.
QRect PulledInside(const QRect &outer, const QRect &area);

} // namespace Voske
