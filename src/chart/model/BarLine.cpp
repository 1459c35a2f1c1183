#include "chart/model/BarLine.h"

#include "base/LeadingNumber.h"

#include <algorithm>
#include <iterator>

namespace Voske {

QChar SideMark(int side)
{
    return side == Side2P ? u'$' : u'#';
}

int SideOfLine(const QString &line)
{
    if (line.startsWith(SideMark(Side1P)))
        return Side1P;
    if (line.startsWith(SideMark(Side2P)))
        return Side2P;
    return -1;
}

QString BarDigits(int bar)
{
    return QString::number(bar).rightJustified(3, u'0').right(3);
}

QString MakeBarLineHeader(qint16 bar, int side, bool stepBattle)
{
    return SideMark(side) + BarDigits(bar) + (stepBattle ? u'/' : u':');
}

QString BarTextOf(const QString &line)
{
    return line.mid(1, 3);
}

qint32 BarNumberOf(const QString &line)
{
    return LeadingInt32(BarTextOf(line));
}

QStringView StoredCodesOf(const QString &line)
{
    return line.size() > 5 ? QStringView(line).mid(5) : QStringView();
}

bool IsBattleLine(const QString &line)
{
    return line.size() > 4 && line[4] == u'/';
}

QString RenumberBarLine(const QString &line, int bar)
{
    return line.left(1) + BarDigits(bar) + line.mid(4);
}

bool BarLineLessThan(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void SortBarLines(QStringList &lines)
{
    if (!std::is_sorted(lines.begin(), lines.end(), BarLineLessThan))
        std::stable_sort(lines.begin(), lines.end(), BarLineLessThan);
}

int BarLineInsertPosition(const QStringList &sorted, const QString &line)
{
    const auto it = std::upper_bound(sorted.begin(), sorted.end(), line, BarLineLessThan);
    return int(it - sorted.begin());
}

QStringList MergeBarLines(QStringList kept, QStringList added)
{
    SortBarLines(kept);
    SortBarLines(added);
    QStringList merged;
    merged.reserve(kept.size() + added.size());
    std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(merged),
               BarLineLessThan);
    return merged;
}

} // namespace Voske
