#pragma once

#include "chart/model/GridState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace Voske {

// A stored bar line: the side mark ("#" 1P, "$" 2P), the bar number as
// three digits, ":" or, for a Step Battle bar, "/", then the step codes, as
// in "#012:1000".

constexpr int FirstBar = 1;
constexpr int LastBar = 999;

inline bool IsChartBar(qint64 bar) { return bar >= FirstBar && bar <= LastBar; }

// The side of a line whose first character is neither side mark.
constexpr int NoSide = -1;

// The side mark of a side: "#" for 1P, "$" for 2P.
QChar SideMark(int side);

// A bar number as the three digits of a line: the last three of the number
// padded with zeros.
QString BarDigits(int bar);

// The first five characters of a bar line: side mark, three-digit bar number
// and ":" or, for a Step Battle bar, "/".
QString MakeBarLineHeader(qint16 bar, int side, bool stepBattle);

// How the text of a line reads, rule by rule. BarLine applies them once
// when it is made; the chart file reader applies them to tell bar lines
// from other lines.

// The side whose mark begins the line, or NoSide for any other line.
int SideOfLine(const QString &line);
// The bar number of a line as written: characters 2 to 4.
QString BarTextOf(const QString &line);
// The bar number of a line: its bar text read as a number.
qint32 BarNumberOf(const QString &line);
// Whether the line's separator (character 5) is the Step Battle "/".
bool IsBattleLine(const QString &line);
// The step codes of a line: what follows its separator.
QStringView StoredCodesOf(const QString &line);

// One bar line of a chart, read once: its text exactly as stored, with the
// side, bar number, Step Battle mark and the step codes spread over the
// sixteen rows taken from it. Lines that break the pattern (no separator, a
// bar number such as "1e2", codes that are no hexadecimal digits, more or
// fewer than 16 codes) keep their text and read as the rules above say, so
// they are written back byte for byte.
class BarLine
{
public:
    BarLine();
    // Wherever a bar line is expected, a line of text is one: it is read here.
    BarLine(const QString &text);
    BarLine(const char *text) : BarLine(QString::fromUtf8(text)) {}
    // The line Input writes for a side of a bar: its header, then the codes.
    BarLine(int bar, int side, bool stepBattle, const QString &codes);

    const QString &text() const { return m_text; }
    int side() const { return m_side; }
    qint32 bar() const { return m_bar; }
    QString barText() const { return BarTextOf(m_text); }
    bool isBattle() const { return m_battle; }
    QStringView codes() const { return StoredCodesOf(m_text); }

    // The codes spread over the sixteen rows as the grid loads them: code k
    // of m lands on row round((k - 1) * 16 / m), ties to even; a later code
    // overwrites an earlier one on the same row, codes mapped past the last
    // row are dropped, rows without a code hold "0". The character as
    // stored (a letter keeps its case, a non-digit stays) and its panels,
    // bit 1 Left, 2 Back, 4 Front, 8 Right (0 for a non-digit).
    QChar rowCode(int row) const { return QChar(m_rows[size_t(row)]); }
    int rowPanels(int row) const;
    QString rowCodes() const;

    // Whether every code is "0" (also when there is none): a line without a
    // step as Compress sees it.
    bool hasOnlyZeroCodes() const;

    // The same line with characters 2 to 4 replaced by the bar number as
    // three digits; all else stays as stored.
    BarLine renumbered(int bar) const;
    // Renumbered, and a separator other than "/" written as ":": the line as
    // a slide writes it.
    BarLine slid(int bar) const;
    // The same line with the side mark of another side.
    BarLine onSide(int side) const;

    // Lines are equal when their texts are: all else is read from the text.
    bool operator==(const BarLine &other) const { return m_text == other.m_text; }

private:
    void spreadCodes();

    QString m_text;
    qint32 m_bar = 0;
    qint8 m_side = NoSide;
    bool m_battle = false;
    std::array<char16_t, RowCount> m_rows;
};

} // namespace Voske

Q_DECLARE_TYPEINFO(Voske::BarLine, Q_RELOCATABLE_TYPE);

namespace Voske {

// A chart's bar lines in order. A list of texts converts to one, each text
// read as a line.
class BarLines : public QList<BarLine>
{
public:
    using QList<BarLine>::QList;
    BarLines() = default;
    BarLines(const QList<BarLine> &lines) : QList<BarLine>(lines) {}
    BarLines(QList<BarLine> &&lines) : QList<BarLine>(std::move(lines)) {}
    BarLines(const QStringList &texts);

    // The lines' texts, as stored.
    QStringList texts() const;
};

// The lines hold exactly these texts, in this order.
bool operator==(const BarLines &lines, const QStringList &texts);

// The order of a chart's lines: ascending by the whole text without regard to
// letter case, so all 1P lines come before all 2P lines, each side in bar
// order.
bool BarLineLessThan(const BarLine &a, const BarLine &b);

// Sorts lines into that order, equal lines in their given order. Whole-chart
// operations mostly keep the order already, so a sorted list costs one
// linear check.
void SortBarLines(BarLines &lines);
void SortBarLines(QStringList &lines);

// Where a line goes in sorted lines: after every line equal to it.
int BarLineInsertPosition(const BarLines &sorted, const BarLine &line);

// Both lists sorted and merged into one, a line of `kept` before an equal
// line of `added`.
BarLines MergeBarLines(BarLines kept, BarLines added);

} // namespace Voske
