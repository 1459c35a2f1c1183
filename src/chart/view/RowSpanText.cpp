#include "chart/view/RowSpanText.h"

#include <QCoreApplication>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::RowSpanText)
};
} // namespace

QString DescribeRowSpan(RowSpan span)
{
    if (span.isEmpty())
        return QString();
    const auto place = [](int row) {
        return Texts::tr("小節%1 行%2").arg(row / RowCount + 1).arg(row % RowCount);
    };
    return Texts::tr("%1 – %2, %3行").arg(place(span.first), place(span.last)).arg(span.rowCount());
}

} // namespace Voske
