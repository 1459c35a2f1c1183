/*
 * Formats a row span for the status bar as its two ends, each a bar and a row, and a row count;
 * once the span holds a whole bar it adds the bars, and any rows left over.
 */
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
    const int rows = span.rowCount();
    const QString ends = Texts::tr("%1 – %2").arg(place(span.first), place(span.last));
    // Rows 0 to 16 are 17 rows, one bar and one row; rows 0 to 31 are 32 rows, exactly two bars.
    if (rows < RowCount)
        return Texts::tr("%1, %2行").arg(ends).arg(rows);
    if (rows % RowCount == 0)
        return Texts::tr("%1, %2行（%3小節）").arg(ends).arg(rows).arg(rows / RowCount);
    return Texts::tr("%1, %2行（%3小節と%4行）").arg(ends).arg(rows).arg(rows / RowCount).arg(rows % RowCount);
}

} // namespace Voske
