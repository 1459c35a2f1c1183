#pragma once

#include <QString>
#include <QtGlobal>

namespace Voske {

// What the chart view window needs of the main window, and nothing more.
class ChartViewHost
{
public:
    virtual ~ChartViewHost() = default;

    // A long operation runs: the chart must not change meanwhile.
    virtual bool isBusy() const = 0;
    // The row step of the beat pattern (1, 2 or 4), 0 when none is selected.
    virtual int beatStep() const = 0;
    // Makes the bar the one being edited, as typing its number into the bar
    // box does, with its stored steps in the grid.
    virtual void loadBar(qint32 bar) = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Says why a command did nothing, in a message box.
    virtual void showFailure(const QString &reason) = 0;
};

} // namespace Voske
