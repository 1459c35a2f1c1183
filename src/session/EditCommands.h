#pragma once

#include "chart/model/ChartDocument.h"

#include <QUndoCommand>

#include <optional>

namespace Voske {

// What one edit changed: the header before and after when it changed, and
// the run of bar lines it replaced, from `index`. Lines are kept sorted, so
// an edit of a few bars changes one short run; a whole-chart operation may
// replace them all.
struct ChartDelta
{
    struct HeaderChange
    {
        ChartHeader before;
        ChartHeader after;
    };
    std::optional<HeaderChange> header;
    int index = 0;
    BarLines removed;
    BarLines added;

    static ChartDelta between(const Chart &before, const Chart &after);
    bool isEmpty() const { return !header && removed.isEmpty() && added.isEmpty(); }
};

// An edit that has already been made on the document; undo and redo put its
// change back or make it again, through the document. The text names the
// change in the history.
class ChartEditCommand final : public QUndoCommand
{
public:
    ChartEditCommand(ChartDocument &document, const QString &text, ChartDelta delta);

    void undo() override;
    void redo() override;

private:
    ChartDocument &m_document;
    ChartDelta m_delta;
    bool m_done = true; // the edit was made before the command was pushed
};

} // namespace Voske
