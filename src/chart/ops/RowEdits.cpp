/*
 * Moves chart steps between the stored bar lines and a RowBlock, which holds one panel code per
 * row and side, so that rows can be copied, moved, transformed and put on the clipboard. TakeRows
 * expands each touched bar side once and reads its rows. WriteRows expands, overwrites the covered
 * rows and compresses again, replacing a line in place or inserting one in sorted position.
 * ShiftRows combines the two: it checks the destination, clears the span, writes the block at its
 * new place and drops the lines the move emptied. ReplaceChangedLines then passes the document
 * only the run of lines that differs.
 */
#include "chart/ops/RowEdits.h"

#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/BarInput.h"

#include <QRegularExpression>

#include <map>

namespace Voske {

namespace {

// Rows count from 0 and bars from 1, so with sixteen rows per bar, rows 0 to 15 lie in bar 1 and
// row 16 in bar 2.
int barOfRow(int row) { return row / RowCount + 1; }

// For each new panel (Left, Back, Front, Right), the old panel whose step it takes.
using PanelSource = std::array<int, PanelCount>;
constexpr PanelSource TurnRight{PanelBack, PanelRight, PanelLeft, PanelFront};
constexpr PanelSource TurnLeft{PanelFront, PanelLeft, PanelRight, PanelBack};
constexpr PanelSource SwapFrontBack{PanelLeft, PanelFront, PanelBack, PanelRight};
constexpr PanelSource SwapLeftRight{PanelRight, PanelBack, PanelFront, PanelLeft};

// Bit `panel` of the result is set when bit source[panel] of the code is set. With SwapLeftRight a
// Left step (1) becomes a Right step (8), and a Back and Front pair (6) stays 6.
quint8 mapPanels(quint8 code, const PanelSource &source)
{
    quint8 mapped = 0;
    for (int panel = 0; panel < PanelCount; ++panel)
        if ((code >> source[panel]) & 1)
            mapped |= quint8(1 << panel);
    return mapped;
}

} // namespace

RowBlock TakeRows(const BarLines &lines, RowSpan span)
{
    RowBlock block;
    if (span.isEmpty())
        return block;
    // resize zero-fills every Row, so a row starts with no step on either side.
    block.rows.resize(size_t(span.rowCount()));
    // One expansion per bar and side, not per row.
    for (int bar = barOfRow(span.first); bar <= barOfRow(span.last); ++bar) {
        for (int side = 0; side < SideCount; ++side) {
            const QString codes = ExpandStoredBar(lines, bar, side);
            for (int r = 0; r < RowCount; ++r) {
                const int row = (bar - 1) * RowCount + r;
                // The first and last bars may be only partly covered by the span; their rows
                // outside it are skipped.
                if (span.contains(row))
                    block.rows[size_t(row - span.first)][size_t(side)] =
                        quint8(StepCodeValue(codes[r]));
            }
        }
    }
    return block;
}

RowBlock EmptyRows(int rowCount)
{
    RowBlock block;
    block.rows.resize(size_t(qMax(0, rowCount)));
    return block;
}

BarLines WriteRows(const BarLines &lines, int firstRow, const RowBlock &block, int sideCount)
{
    BarLines result = lines;
    // Rows past the chart's last row are cut off, not wrapped.
    const int lastRow = qMin(firstRow + block.rowCount() - 1, ChartRowCount - 1);
    // An empty block gives lastRow = firstRow - 1, so it returns the lines unchanged, as does a
    // negative start.
    if (firstRow < 0 || lastRow < firstRow)
        return result;
    // A sideCount of 0 still writes 1P, and a value above SideCount writes every side.
    sideCount = qBound(1, sideCount, SideCount);
    for (int bar = barOfRow(firstRow); bar <= barOfRow(lastRow); ++bar) {
        for (int side = 0; side < sideCount; ++side) {
            // Reading the current codes keeps the steps of rows outside the block.
            const QString old = ExpandStoredBar(result, bar, side);
            QString codes = old;
            for (int r = 0; r < RowCount; ++r) {
                const int row = (bar - 1) * RowCount + r;
                if (row >= firstRow && row <= lastRow)
                    codes[r] = StepCodeChar(block.rows[size_t(row - firstRow)][size_t(side)]);
            }
            const int index = FindStoredLine(result, bar, side);
            // Skipping here means a side with no line and no step never gets an empty line.
            if (codes == old || (index < 0 && codes == QString(RowCount, u'0')))
                continue;
            bool battle = false;
            if (index >= 0) {
                battle = result[index].isBattle();
            } else {
                // A new line takes its Step Battle mark from the bar's other side, if that side
                // has a line.
                const int other = FindStoredLine(result, bar, side == Side1P ? Side2P : Side1P);
                battle = other >= 0 && result[other].isBattle();
            }
            const BarLine line(bar, side, battle, CompressStepCodes(codes));
            if (index >= 0)
                result[index] = line;
            else
                result.insert(BarLineInsertPosition(result, line), line);
        }
    }
    return result;
}

std::optional<BarLines> ShiftRows(const BarLines &lines, RowSpan span, int offset, int sideCount)
{
    const RowSpan moved = span.shifted(offset);
    // An empty span or a move past either end of the chart gives nothing.
    if (span.isEmpty() || moved.first < 0 || moved.last >= ChartRowCount)
        return std::nullopt;
    sideCount = qBound(1, sideCount, SideCount);
    // The rows the span moves onto that are not its own.
    const RowSpan onto = offset > 0 ? RowSpan{qMax(span.last + 1, moved.first), moved.last}
                                    : RowSpan{moved.first, qMin(span.first - 1, moved.last)};
    // Only the sides being moved are checked; a step on another side does not block the move.
    for (const RowBlock::Row &row : TakeRows(lines, onto).rows)
        for (int side = 0; side < sideCount; ++side)
            if (row[size_t(side)])
                return std::nullopt;
    // The block is taken before clearing. Clearing before writing lets the old and new ranges
    // overlap without losing the moved steps.
    const RowBlock block = TakeRows(lines, span);
    BarLines result = WriteRows(WriteRows(lines, span.first, EmptyRows(span.rowCount()), sideCount),
                                moved.first, block, sideCount);
    const int firstBar = barOfRow(qMin(span.first, moved.first));
    const int lastBar = barOfRow(qMax(span.last, moved.last));
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        for (int side = 0; side < sideCount; ++side) {
            const int index = FindStoredLine(result, bar, side);
            // A line goes only if it is not a battle line, holds no step now and held some before
            // the move. A line that was already empty stays, so a move followed by its reverse
            // gives the same lines back.
            if (index < 0 || result[index].isBattle()
                || ExpandStoredBar(result, bar, side) != QString(RowCount, u'0')
                || ExpandStoredBar(lines, bar, side) == QString(RowCount, u'0'))
                continue;
            result.removeAt(index);
        }
    }
    return result;
}

bool ReplaceChangedLines(ChartDocument &document, const BarLines &after)
{
    const BarLines &before = document.lines();
    // Length of the common prefix.
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    if (head == before.size() && head == after.size())
        return false;
    // The suffix is bounded by what remains after the prefix, so the two runs never overlap. For
    // before A B C D and after A X D, head and tail are both 1, and the two lines B C are replaced
    // by X.
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    document.replaceLines(int(head), int(before.size() - head - tail),
                          after.mid(head, after.size() - head - tail));
    return true;
}

bool CanTransform(RowTransform transform, qint32 playerKind)
{
    switch (transform) {
    case RowTransform::Mirror:
    case RowTransform::Flip:
        return true;
    case RowTransform::RotateLeft:
    case RowTransform::RotateRight:
        return playerKind != PlayerDouble;
    case RowTransform::SwapSides:
        return HasTwoSides(playerKind);
    }
    // Reached only for a value outside the enum's listed ones.
    return false;
}

RowBlock Transformed(const RowBlock &block, RowTransform transform, qint32 playerKind)
{
    if (!CanTransform(transform, playerKind))
        return block;
    RowBlock out = block;
    for (RowBlock::Row &row : out.rows) {
        // The Double mirror and SwapSides read both sides of the row after one side has been
        // overwritten, so they read from this copy.
        const RowBlock::Row old = row;
        switch (transform) {
        case RowTransform::Mirror:
            if (playerKind == PlayerDouble) {
                // The eight panels mirrored as one field: 1P Left <-> 2P Right.
                row[Side1P] = mapPanels(old[Side2P], SwapLeftRight);
                row[Side2P] = mapPanels(old[Side1P], SwapLeftRight);
            } else {
                for (quint8 &code : row)
                    code = mapPanels(code, SwapLeftRight);
            }
            break;
        case RowTransform::Flip:
            for (quint8 &code : row)
                code = mapPanels(code, SwapFrontBack);
            break;
        case RowTransform::RotateLeft:
            for (quint8 &code : row)
                code = mapPanels(code, TurnLeft);
            break;
        case RowTransform::RotateRight:
            for (quint8 &code : row)
                code = mapPanels(code, TurnRight);
            break;
        case RowTransform::SwapSides:
            row[Side1P] = old[Side2P];
            row[Side2P] = old[Side1P];
            break;
        }
    }
    return out;
}

// Our own form: "rows N", then one line per side with a code per row.
QByteArray RowsToMime(const RowBlock &block)
{
    // Two rows give "rows 2\n" followed by one line per side of two code characters. The final
    // '\n' leaves an empty last part when the text is split.
    QByteArray data = "rows " + QByteArray::number(block.rowCount()) + '\n';
    for (int side = 0; side < SideCount; ++side) {
        for (const RowBlock::Row &row : block.rows)
            data += char(StepCodeChar(row[size_t(side)]).toLatin1());
        data += '\n';
    }
    return data;
}

std::optional<RowBlock> RowsFromMime(const QByteArray &data)
{
    const QList<QByteArray> parts = data.split('\n');
    // Needs the header plus one line per side; any parts after those are ignored.
    if (parts.size() < 1 + SideCount || !parts[0].startsWith("rows "))
        return std::nullopt;
    bool ok = false;
    const int count = parts[0].mid(5).toInt(&ok);
    // Zero, negative, non-numeric or longer-than-chart counts are rejected.
    if (!ok || count <= 0 || count > ChartRowCount)
        return std::nullopt;
    RowBlock block = EmptyRows(count);
    for (int side = 0; side < SideCount; ++side) {
        const QByteArray &codes = parts[1 + side];
        if (codes.size() != count)
            return std::nullopt;
        for (int r = 0; r < count; ++r) {
            const char c = codes[r];
            // Only digits and uppercase A to F are accepted, which matches what RowsToMime writes.
            if (!QByteArrayView("0123456789ABCDEF").contains(c))
                return std::nullopt;
            block.rows[size_t(r)][size_t(side)] = quint8(StepCodeValue(QLatin1Char(c)));
        }
    }
    return block;
}

QString RowsToBarLines(const RowBlock &block, int firstRow, int sideCount)
{
    QString text;
    if (block.isEmpty() || firstRow < 0)
        return text;
    const int lastRow = qMin(firstRow + block.rowCount() - 1, ChartRowCount - 1);
    // Sides form the outer loop, so every 1P line comes before any 2P line.
    for (int side = 0; side < qBound(1, sideCount, SideCount); ++side) {
        for (int bar = barOfRow(firstRow); bar <= barOfRow(lastRow); ++bar) {
            QString codes(RowCount, u'0');
            for (int r = 0; r < RowCount; ++r) {
                const int row = (bar - 1) * RowCount + r;
                if (row >= firstRow && row <= lastRow)
                    codes[r] = StepCodeChar(block.rows[size_t(row - firstRow)][size_t(side)]);
            }
            // Lines are always written without the Step Battle mark.
            text += MakeBarLineHeader(qint16(bar), side, false) + CompressStepCodes(codes)
                + QStringLiteral("\r\n");
        }
    }
    return text;
}

std::optional<RowBlock> RowsFromBarLines(const QString &text)
{
    // A side mark, three digits, a separator, then hex codes; case is ignored only in the codes.
    static const QRegularExpression barLine(QStringLiteral("^[#$]\\d{3}[:/][0-9A-Fa-f]+$"));
    // emplace does not overwrite, so a repeated bar and side keeps its first line.
    std::map<std::pair<int, int>, QString> codes; // (bar, side) -> first line's codes
    int firstBar = LastBar + 1;
    int lastBar = 0;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (!barLine.match(line).hasMatch())
            continue;
        const int bar = BarNumberOf(line);
        if (!IsChartBar(bar))
            continue;
        codes.emplace(std::pair(bar, SideOfLine(line)), BarLine(line).rowCodes());
        firstBar = qMin(firstBar, bar);
        lastBar = qMax(lastBar, bar);
    }
    if (codes.empty())
        return std::nullopt;
    // The block spans from the first bar named to the last. With lines for bars 3 and 5 only, it
    // has 48 rows, and bar 4 stays empty.
    RowBlock block = EmptyRows((lastBar - firstBar + 1) * RowCount);
    for (const auto &[key, spread] : codes) {
        const auto [bar, side] = key;
        for (int r = 0; r < RowCount; ++r)
            block.rows[size_t((bar - firstBar) * RowCount + r)][size_t(side)] =
                quint8(StepCodeValue(spread[r]));
    }
    return block;
}

} // namespace Voske
