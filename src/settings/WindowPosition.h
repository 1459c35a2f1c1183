#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace Voske {

// A window edge as stored in the settings file: twips, written as a
// single-precision number in plain decimal, minus sign kept.
QString PositionText(double twips);

// The stored edge, or nothing when the text is empty (the window is then
// centred). Any other text gives its leading number.
std::optional<double> StoredPosition(const QString &text);

// Where a window of `outer` size (frame included) goes beside `owner` on the
// screen's `area`: right of it where there is room, else left of it, its top
// level with the owner's as far as the screen allows. Nothing when neither
// side has room.
std::optional<QPoint> PlaceBeside(const QRect &owner, const QSize &outer, const QRect &area);

} // namespace Voske
