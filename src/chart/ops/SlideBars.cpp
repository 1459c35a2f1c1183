#include "chart/ops/SlideBars.h"

#include "chart/model/BarLine.h"
#include "base/LeadingNumber.h"
#include "base/Platform.h"

namespace Voske {

std::optional<qint16> SlideAmountFromText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return LeadingInt16(text);
}

QStringList SlideBars(const QStringList &lines, qint16 amount, ProgressSink &progress)
{
    QStringList slid;
    slid.reserve(lines.size());
    progress.begin(QString(), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qint64 bar = qint64(BarNumberOf(line)) + amount;
        if (IsChartBar(bar)) {
            // A Step Battle line stays one; any other separator becomes ":".
            slid.append(RenumberBarLine(line.left(4), int(bar))
                        + (IsBattleLine(line) ? u'/' : u':') + line.mid(5));
        }
        progress.setValue(i + 1);
    }
    SortBarLines(slid);
    progress.end();
    return slid;
}

} // namespace Voske
