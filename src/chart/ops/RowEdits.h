#pragma once

#include "chart/model/BarLine.h"
#include "chart/model/RowSpan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace Voske {

class ChartDocument;

// Rows of a chart taken out as a value, to copy, paste and transform: for
// each row the panels of 1P and 2P (bit 1 Left, 2 Back, 4 Front, 8 Right).
struct RowBlock
{
    using Row = std::array<quint8, SideCount>;
    std::vector<Row> rows;

    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.empty(); }
    bool operator==(const RowBlock &) const = default;
};

// The rows of the span as the view shows them: each side of each bar as its
// first stored line holds it, spread over sixteen rows.
RowBlock TakeRows(const BarLines &lines, RowSpan span);

// The chart's lines with the block written from firstRow on, on the first
// sideCount sides; rows past bar 999 are left out. A bar side that changes
// keeps its line's place and Step Battle mark; a new line takes the mark of
// the bar's other side. A bar side without a line gets one only when a step
// lands on it. The lines stay sorted.
BarLines WriteRows(const BarLines &lines, int firstRow, const RowBlock &block, int sideCount);

// Makes the document's lines `after`, replacing only the run of lines that
// differs, so the history keeps a short change; false when nothing differs.
bool ReplaceChangedLines(ChartDocument &document, const BarLines &after);

// The chart's lines with the steps of the span moved by offset rows and the
// rows they leave empty. A bar side the move leaves without a step loses its
// line (unless it is a Step Battle bar, whose mark the line carries), so a
// move and its reverse give back the same lines. Nothing when the span would
// leave bars 1 to 999, or when a row it moves onto outside itself holds a
// step: that step is no part of the selection and would be lost.
std::optional<BarLines> ShiftRows(const BarLines &lines, RowSpan span, int offset, int sideCount);

// A block as long as the span with no step on it.
RowBlock EmptyRows(int rowCount);

// What can be done to the rows of a selection. The turns and flips follow
// the bar rotations of the bar editor: a Double chart is one eight-panel
// field, so it cannot turn a quarter, and its mirror and flip act on the
// whole field; swapping 1P and 2P needs a chart with two sides.
enum class RowTransform { Mirror, Flip, RotateLeft, RotateRight, SwapSides };
bool CanTransform(RowTransform transform, qint32 playerKind);
// The block transformed; unchanged when the transform cannot apply.
RowBlock Transformed(const RowBlock &block, RowTransform transform, qint32 playerKind);

// The clipboard. Our own form holds the rows exactly; the plain text is the
// chart file's bar lines of the bars the rows lie in (rows outside the span
// empty), CR LF ended, 1P lines before 2P lines as in a file, so a text
// editor or another editor can take them.
inline constexpr char RowsMimeType[] = "application/x-voske-chart-rows";
QByteArray RowsToMime(const RowBlock &block);
std::optional<RowBlock> RowsFromMime(const QByteArray &data);
QString RowsToBarLines(const RowBlock &block, int firstRow, int sideCount);
// Bar lines read back as whole bars, from row 0 of the first bar named to
// row 15 of the last; nothing when the text holds no bar line.
std::optional<RowBlock> RowsFromBarLines(const QString &text);
// The longest text read as bar lines: every bar of both sides written out
// takes about a tenth of it. A longer text is no chart's, and reading it
// would hold the window for seconds.
inline constexpr qsizetype MaxBarLinesText = 1024 * 1024;

} // namespace Voske
