#pragma once

#include <QString>

#include <optional>

namespace Voske {

// A window edge as stored in the settings file: twips, written as a
// single-precision number in plain decimal, minus sign kept.
QString PositionText(double twips);

// The stored edge, or nothing when the text is empty (the window is then
// centred). Any other text gives its leading number.
std::optional<double> StoredPosition(const QString &text);

} // namespace Voske
