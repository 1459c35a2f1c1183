/*
 * Records one edit as an optional header change plus the shortest run of bar lines that differs,
 * and replays it through the document for the undo stack. between() derives the delta from
 * snapshots taken before and after an edit. ChartEditCommand skips its first redo, which the undo
 * stack makes on push, because the document already holds the result.
 */
#include "session/EditCommands.h"

#include <algorithm>

namespace Voske {

ChartDelta ChartDelta::between(const Chart &before, const Chart &after)
{
    ChartDelta delta;
    if (before.header != after.header)
        delta.header = HeaderChange{before.header, after.header};

    const BarLines &a = before.lines;
    const BarLines &b = after.lines;
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype head = 0;
    // The common prefix is counted first, then the common suffix, bounded by shorter - head so the
    // two never overlap; e.g. a=[A,B,C], b=[A,X,C] gives head 1, tail 1, index 1, removed [B],
    // added [X]; a=[A,A], b=[A] gives head 1, tail 0, removed [A].
    while (head < shorter && a[head] == b[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    delta.index = int(head);
    delta.removed = a.mid(head, a.size() - head - tail);
    delta.added = b.mid(head, b.size() - head - tail);
    return delta;
}

ChartEditCommand::ChartEditCommand(ChartDocument &document, const QString &text, ChartDelta delta)
    : QUndoCommand(text)
    , m_document(document)
    , m_delta(std::move(delta))
{
}

void ChartEditCommand::undo()
{
    if (m_delta.header)
        m_document.setHeader(m_delta.header->before);
    // Undo swaps the added.size() lines now at index back for the removed ones; redo does the
    // reverse with removed.size().
    m_document.replaceLines(m_delta.index, int(m_delta.added.size()), m_delta.removed);
}

void ChartEditCommand::redo()
{
    if (m_done) {
        m_done = false; // pushing it: the document already holds the result
        return;
    }
    if (m_delta.header)
        m_document.setHeader(m_delta.header->after);
    m_document.replaceLines(m_delta.index, int(m_delta.removed.size()), m_delta.added);
}

} // namespace Voske
