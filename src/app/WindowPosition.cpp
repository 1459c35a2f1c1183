#include "WindowPosition.h"

#include "LeadingNumber.h"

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

} // namespace Voske
