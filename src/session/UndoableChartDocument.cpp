#include "session/UndoableChartDocument.h"

#include "session/EditCommands.h"

namespace Voske {

UndoableChartDocument::UndoableChartDocument(QObject *parent)
    : ChartDocument(parent)
{
    connect(&m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setDirty(!clean); });
}

void UndoableChartDocument::record(const QString &text, const std::function<bool()> &edit)
{
    // Cheap: the copy shares its data until the edit changes the document.
    const Chart before = chart();
    const bool wasClean = m_undoStack.isClean();
    const bool counts = edit();
    ChartDelta delta = ChartDelta::between(before, chart());
    if (delta.isEmpty() && !(counts && wasClean))
        return;
    m_undoStack.push(new ChartEditCommand(*this, text, std::move(delta)));
    // A change that does not count (the song dialog's mode, say) can be taken
    // back but leaves a saved chart saved.
    if (!counts && wasClean)
        m_undoStack.setClean();
}

void UndoableChartDocument::markSaved()
{
    m_undoStack.setClean();
}

void UndoableChartDocument::replaceChart(const Chart &chart, const QString &fileName, Saved saved)
{
    replaceContent(chart, fileName);
    m_undoStack.clear();
    if (saved == Saved::Yes)
        m_undoStack.setClean();
    else
        m_undoStack.resetClean();
}

} // namespace Voske
