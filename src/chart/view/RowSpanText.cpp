#include "chart/view/RowSpanText.h"

namespace Voske {

QString DescribeRowSpan(RowSpan span)
{
    if (span.isEmpty())
        return QString();
    const auto place = [](int row) {
        return QStringLiteral("小節%1 行%2").arg(row / RowCount + 1).arg(row % RowCount);
    };
    return QStringLiteral("%1 – %2, %3行").arg(place(span.first), place(span.last)).arg(span.rowCount());
}

} // namespace Voske
