/*
 * Holds the open chart and turns each edit into signals observers can follow. Single-line edits
 * emit lineInserted, lineReplaced or lineRemoved with the index, while whole-list changes emit
 * linesReset. The header, file name and dirty setters emit only when the value really changes, so
 * a no-op sends nothing. addLine, setLines and setChart keep the list sorted; replaceLine and
 * replaceLines put lines where they are told, so their caller must keep the order.
 */
#include "chart/model/ChartDocument.h"

namespace Voske {

ChartDocument::ChartDocument(QObject *parent)
    : QObject(parent)
{
}

void ChartDocument::setHeader(const ChartHeader &header)
{
    if (m_chart.header == header)
        return;
    m_chart.header = header;
    Q_EMIT headerChanged();
}

int ChartDocument::addLine(const BarLine &line)
{
    // BarLineInsertPosition picks the index that keeps the list sorted, and the signal carries
    // that index so a view can insert the same row.
    const int index = BarLineInsertPosition(m_chart.lines, line);
    m_chart.lines.insert(index, line);
    Q_EMIT lineInserted(index);
    return index;
}

void ChartDocument::replaceLine(int index, const BarLine &line)
{
    // An index outside the list is ignored without a signal.
    if (index < 0 || index >= lineCount())
        return;
    m_chart.lines[index] = line;
    Q_EMIT lineReplaced(index);
}

void ChartDocument::removeLine(int index)
{
    if (index < 0 || index >= lineCount())
        return;
    m_chart.lines.removeAt(index);
    Q_EMIT lineRemoved(index);
}

void ChartDocument::clearLines()
{
    // An empty list emits nothing, so clearing twice resets observers only once.
    if (m_chart.lines.isEmpty())
        return;
    m_chart.lines.clear();
    Q_EMIT linesReset();
}

void ChartDocument::setLines(const BarLines &lines)
{
    m_chart.lines = lines;
    SortBarLines(m_chart.lines);
    Q_EMIT linesReset();
}

void ChartDocument::replaceLines(int index, int count, const BarLines &lines)
{
    // A range reaching past the end is refused without change: with 5 lines, index 4 and count 2
    // is refused, while index 5 and count 0 (inserting at the end) is allowed.
    if (index < 0 || count < 0 || index + count > lineCount())
        return;
    // One-line cases reuse the fine-grained signals, so a view updates a single row; other cases
    // rebuild the list and reset. A count of 0 with no lines matches no branch and emits nothing.
    if (count == 1 && lines.size() == 1) {
        replaceLine(index, lines.first());
    } else if (count == 1 && lines.isEmpty()) {
        removeLine(index);
    } else if (count == 0 && lines.size() == 1) {
        m_chart.lines.insert(index, lines.first());
        Q_EMIT lineInserted(index);
    } else if (count > 0 || !lines.isEmpty()) {
        BarLines replaced;
        replaced.reserve(lineCount() - count + lines.size());
        replaced << m_chart.lines.first(index) << lines << m_chart.lines.sliced(index + count);
        m_chart.lines = std::move(replaced);
        Q_EMIT linesReset();
    }
}

void ChartDocument::replaceContent(const Chart &chart, const QString &fileName)
{
    setChart(chart);
    setFileName(fileName);
}

void ChartDocument::setChart(const Chart &chart)
{
    // headerChanged comes only if the header differs, but linesReset is always emitted, even when
    // the lines are equal.
    setHeader(chart.header);
    m_chart.lines = chart.lines;
    SortBarLines(m_chart.lines);
    Q_EMIT linesReset();
}

void ChartDocument::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    Q_EMIT fileNameChanged(fileName);
}

void ChartDocument::setDirty(bool dirty)
{
    if (m_dirty == dirty)
        return;
    m_dirty = dirty;
    Q_EMIT dirtyChanged(dirty);
}

} // namespace Voske
