#pragma once

#include "chart/ChartDocument.h"

#include <QObject>

#include <functional>
#include <memory>

class QUndoCommand;
class QUndoStack;

namespace Voske {

// Undo and redo of the changes to the open chart. The undo stack is a child
// of the document, which thus owns it. The unsaved-changes flag follows the
// history: undoing or redoing back to the state last saved or opened clears
// it, any other undo or redo sets it.
class ChartHistory : public QObject
{
    Q_OBJECT

public:
    explicit ChartHistory(ChartDocument &document);

    QUndoStack *stack() const { return m_stack; }

    // Runs an edit of the document and records it as a command of type C when
    // it changed the chart or marked it changed (every edit does, also when
    // nothing changed; a cancelled one does neither).
    template<typename C>
    void record(const std::function<void()> &edit)
    {
        const Chart before = m_document.chart();
        const bool wasDirty = m_document.isDirty();
        edit();
        if (m_document.chart() != before || m_document.isDirty() != wasDirty)
            push(new C(m_document, before));
    }

    void undo();
    void redo();

    // The chart as it stands is the one on disk (after Save or Save As).
    void markSaved();
    // A new or opened chart starts a history of its own.
    void clear();

private:
    void push(QUndoCommand *command);

    ChartDocument &m_document;
    QUndoStack *m_stack;
};

} // namespace Voske
