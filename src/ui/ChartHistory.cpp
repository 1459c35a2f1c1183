/*
 * Holds the undo stack of a chart document and keeps the document's unsaved-changes flag matched
 * to the stack's clean state after each undo and redo.
 */
#include "ChartHistory.h"

#include <QUndoStack>

namespace Voske {

ChartHistory::ChartHistory(ChartDocument &document)
    : QObject(&document)
    , m_document(document)
    , m_stack(new QUndoStack(&document))
{
}

void ChartHistory::push(QUndoCommand *command)
{
    // QUndoStack::push calls the command's redo at once.
    m_stack->push(command);
}

void ChartHistory::undo()
{
    if (!m_stack->canUndo())
        return;
    m_stack->undo();
    // The document counts as changed exactly when the stack stands away from its clean index.
    m_document.setDirty(!m_stack->isClean());
}

void ChartHistory::redo()
{
    if (!m_stack->canRedo())
        return;
    m_stack->redo();
    m_document.setDirty(!m_stack->isClean());
}

void ChartHistory::markSaved()
{
    m_stack->setClean();
}

void ChartHistory::clear()
{
    m_stack->clear();
    m_stack->setClean();
}

} // namespace Voske
