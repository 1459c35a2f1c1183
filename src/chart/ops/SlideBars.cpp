/*
 * Shifts every bar line by a signed amount and sorts the result, dropping lines that fall outside
 * the chart; the typed amount is parsed by SlideAmountFromText.
 */
#include "chart/ops/SlideBars.h"

#include "base/LeadingNumber.h"
#include "base/Platform.h"

namespace Voske {

std::optional<qint16> SlideAmountFromText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return LeadingInt16(text);
}

BarLines SlideBars(const BarLines &lines, qint16 amount, ProgressSink &progress)
{
    BarLines slid;
    slid.reserve(lines.size());
    progress.begin(QString(), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        // Widening to 64 bits means bar 999 plus 32767 cannot overflow before the range check.
        const qint64 bar = qint64(lines[i].bar()) + amount;
        if (IsChartBar(bar))
            slid.append(lines[i].slid(int(bar)));
        progress.setValue(i + 1);
    }
    SortBarLines(slid);
    progress.end();
    return slid;
}

} // namespace Voske
