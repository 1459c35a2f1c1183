/*
 * Reads and rewrites stored bar lines and keeps lists of them in chart order. The free functions
 * read a line's parts by fixed character positions. BarLine applies them once on construction and
 * spreads the codes into its row array; renumbered, slid and onSide edit the text and read back
 * only the parts they change. The sort, insert and merge helpers all order lines by one
 * case-insensitive text comparison.
 */
#include "chart/model/BarLine.h"

#include "base/LeadingNumber.h"
#include "chart/model/StepCodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Voske {

QChar SideMark(int side)
{
    // Any side other than Side2P, NoSide included, gets the 1P mark.
    return side == Side2P ? u'$' : u'#';
}

QString BarDigits(int bar)
{
    // Bar 5 becomes "005"; bar 1234 becomes "234", keeping only its last three digits.
    return QString::number(bar).rightJustified(3, u'0').right(3);
}

QString MakeBarLineHeader(qint16 bar, int side, bool stepBattle)
{
    return SideMark(side) + BarDigits(bar) + (stepBattle ? u'/' : u':');
}

int SideOfLine(const QString &line)
{
    if (line.startsWith(SideMark(Side1P)))
        return Side1P;
    if (line.startsWith(SideMark(Side2P)))
        return Side2P;
    return NoSide;
}

QString BarTextOf(const QString &line)
{
    return line.mid(1, 3);
}

qint32 BarNumberOf(const QString &line)
{
    return LeadingInt32(BarTextOf(line));
}

bool IsBattleLine(const QString &line)
{
    return line.size() > 4 && line[4] == u'/';
}

QStringView StoredCodesOf(const QString &line)
{
    return line.size() > 5 ? QStringView(line).mid(5) : QStringView();
}

BarLine::BarLine()
{
    m_rows.fill(u'0');
}

BarLine::BarLine(const QString &text)
    : m_text(text)
    , m_bar(BarNumberOf(text))
    , m_side(qint8(SideOfLine(text)))
    , m_battle(IsBattleLine(text))
{
    spreadCodes();
}

BarLine::BarLine(int bar, int side, bool stepBattle, const QString &codes)
    : BarLine(MakeBarLineHeader(qint16(bar), side, stepBattle) + codes)
{
}

void BarLine::spreadCodes()
{
    m_rows.fill(u'0');
    const QStringView stored = codes();
    const int m = int(stored.size());
    for (int k = 1; k <= m; ++k) {
        // Four codes fill rows 1, 5, 9 and 13. With 32 codes, 1.5, 2.0 and 2.5 all round to 2, so
        // codes 2 to 4 share row 2 and the last one written wins.
        const double position = std::nearbyint(double(k - 1) * 16.0 / double(m) + 1.0);
        // A long line can map its last codes past the last row; those are dropped.
        if (position >= 1 && position <= RowCount)
            m_rows[size_t(position) - 1] = stored[k - 1].unicode();
    }
}

int BarLine::rowPanels(int row) const
{
    return StepCodeValue(rowCode(row));
}

QString BarLine::rowCodes() const
{
    return QString(reinterpret_cast<const QChar *>(m_rows.data()), RowCount);
}

bool BarLine::hasOnlyZeroCodes() const
{
    const QStringView stored = codes();
    return std::all_of(stored.begin(), stored.end(), [](QChar c) { return c == u'0'; });
}

BarLine BarLine::renumbered(int bar) const
{
    BarLine line = *this;
    // Side, battle mark and spread rows come from the copy unchanged; the bar is read back from
    // the written digits, not taken from `bar`.
    line.m_text = m_text.left(1) + BarDigits(bar) + m_text.mid(4);
    line.m_bar = BarNumberOf(line.m_text);
    // A line of fewer than five characters gains none; the separator and the
    // codes, and so the spread rows, stay where they were.
    return line;
}

BarLine BarLine::slid(int bar) const
{
    BarLine line = *this;
    // The separator is rebuilt from m_battle, so any stored separator other than "/" becomes ":".
    // The codes after index 5 stay as they are, so the spread rows still hold.
    line.m_text = m_text.left(1) + BarDigits(bar) + (m_battle ? u'/' : u':') + m_text.mid(5);
    line.m_bar = BarNumberOf(line.m_text);
    return line;
}

BarLine BarLine::onSide(int side) const
{
    BarLine line = *this;
    line.m_text = SideMark(side) + m_text.mid(1);
    // The side is read back from the new mark, so asking for NoSide yields a 1P line.
    line.m_side = qint8(SideOfLine(line.m_text));
    return line;
}

BarLines::BarLines(const QStringList &texts)
{
    reserve(texts.size());
    for (const QString &text : texts)
        append(BarLine(text));
}

QStringList BarLines::texts() const
{
    QStringList result;
    result.reserve(size());
    for (const BarLine &line : *this)
        result.append(line.text());
    return result;
}

bool operator==(const BarLines &lines, const QStringList &texts)
{
    return std::equal(lines.begin(), lines.end(), texts.begin(), texts.end(),
                      [](const BarLine &line, const QString &text) { return line.text() == text; });
}

namespace {

bool textLessThan(const QString &a, const QString &b)
{
    // '#' sorts before '$' and bar digits are zero-padded, so 1P lines come before 2P lines, each
    // side in bar order. Within one bar, '/' sorts before ':', which puts a Step Battle line
    // first.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

template <typename List, typename Less>
void sortLines(List &lines, Less less)
{
    if (!std::is_sorted(lines.begin(), lines.end(), less))
        std::stable_sort(lines.begin(), lines.end(), less);
}

} // namespace

bool BarLineLessThan(const BarLine &a, const BarLine &b)
{
    return textLessThan(a.text(), b.text());
}

void SortBarLines(BarLines &lines)
{
    sortLines(lines, BarLineLessThan);
}

void SortBarLines(QStringList &lines)
{
    sortLines(lines, textLessThan);
}

int BarLineInsertPosition(const BarLines &sorted, const BarLine &line)
{
    // `sorted` must already be in BarLineLessThan order. With "#001:1" and "#002:1" stored,
    // another "#001:1" goes at position 1.
    const auto it = std::upper_bound(sorted.begin(), sorted.end(), line, BarLineLessThan);
    return int(it - sorted.begin());
}

BarLines MergeBarLines(BarLines kept, BarLines added)
{
    // Both arguments are copies, so sorting them leaves the caller's lists as they were.
    SortBarLines(kept);
    SortBarLines(added);
    BarLines merged;
    merged.reserve(kept.size() + added.size());
    std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(merged),
               BarLineLessThan);
    return merged;
}

} // namespace Voske
