#pragma once

#include "chart/ChartDocument.h"

#include <QUndoCommand>

namespace Voske {

// An edit of the chart that has already been made on the document: it keeps
// the chart as it was before and after, and undo and redo put one of them
// back through the document.
class ChartEditCommand : public QUndoCommand
{
public:
    ChartEditCommand(ChartDocument &document, const Chart &before, const QString &text);

    void undo() override;
    void redo() override;

private:
    ChartDocument &m_document;
    Chart m_before;
    Chart m_after;
    bool m_done = true; // the edit was made before the command was pushed
};

// One kind of change each, so the history names what it takes back.
class InputBarCommand final : public ChartEditCommand
{
public:
    InputBarCommand(ChartDocument &d, const Chart &before);
};

class DeleteBarCommand final : public ChartEditCommand
{
public:
    DeleteBarCommand(ChartDocument &d, const Chart &before);
};

class SlideBarsCommand final : public ChartEditCommand
{
public:
    SlideBarsCommand(ChartDocument &d, const Chart &before);
};

class CopyBarsCommand final : public ChartEditCommand
{
public:
    CopyBarsCommand(ChartDocument &d, const Chart &before);
};

class CompressCommand final : public ChartEditCommand
{
public:
    CompressCommand(ChartDocument &d, const Chart &before);
};

class ConvertToCoupleCommand final : public ChartEditCommand
{
public:
    ConvertToCoupleCommand(ChartDocument &d, const Chart &before);
};

class ToggleStepCommand final : public ChartEditCommand
{
public:
    ToggleStepCommand(ChartDocument &d, const Chart &before);
};

class SongInfoCommand final : public ChartEditCommand
{
public:
    SongInfoCommand(ChartDocument &d, const Chart &before);
};

} // namespace Voske
