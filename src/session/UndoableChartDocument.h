#pragma once

#include "chart/model/ChartDocument.h"

#include <QUndoStack>

#include <functional>

namespace Voske {

// The open chart as the editor holds it: the chart document with its undo
// stack. QUndoStack belongs to Qt GUI, which the core library does not link,
// so the stack is added here, in a thin subclass, rather than in
// ChartDocument; the document owns it, and the stack's clean state is the one
// source of the unsaved-changes flag.
class UndoableChartDocument final : public ChartDocument
{
    Q_OBJECT

public:
    explicit UndoableChartDocument(QObject *parent = nullptr);

    QUndoStack *undoStack() { return &m_undoStack; }

    // Runs an edit of the document and records what it changed under `text`.
    // `edit` returns whether it counts as a change of the chart: every command
    // does, also when nothing moved; one that was cancelled or did nothing
    // does not. A change that moved nothing is recorded only when it is the
    // first since the last save, so that it marks the chart changed; one that
    // moved something without counting is recorded but keeps a saved chart
    // saved.
    void record(const QString &text, const std::function<bool()> &edit);

    // The chart as it stands is the one on disk (after Save or Save As).
    void markSaved();

    // A chart of its own (New, Open, a recovered chart): the content is
    // replaced at once and the history starts afresh, the chart counting as
    // saved or, for a recovered chart, as changed.
    enum class Saved { Yes, No };
    void replaceChart(const Chart &chart, const QString &fileName, Saved saved);

private:
    QUndoStack m_undoStack;
};

} // namespace Voske
