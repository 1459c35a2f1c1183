#pragma once

// Importing a StepMania file, from reading it to the chart or chart files it
// becomes: read, choose, convert, find the song. The window only answers the
// questions and shows the outcome.

#include "base/Result.h"
#include "session/SmSongFiles.h"

#include <QList>
#include <QString>

#include <optional>

namespace Voske {

class Clock;

// What an import asks.
class SmImportQuestions
{
public:
    // What chooseChart gives for every chart.
    static constexpr int AllCharts = -1;

    virtual ~SmImportQuestions() = default;
    // Which chart of a song with several (counting from 0), AllCharts, or
    // nothing to cancel. Asked only when the song has a chart to import.
    virtual std::optional<int> chooseChart(const SmSong &song) = 0;
    // The folder every chart goes into, or nothing to cancel.
    virtual std::optional<QString> chooseFolder(const QString &smPath) = 0;
};

struct SmImportOutcome
{
    // One chart: it and its song, for an untitled chart, and its report.
    Chart chart;
    std::optional<ChartSong> song;
    QList<SmLoss> losses;
    // Every chart: the files written, in the song's order (the first to be
    // opened), each with its report. Empty for one chart.
    QList<SmImportedFile> files;
};

// Reads the file at `path` and imports the chart chosen, or every chart into
// files of their own. A file with one chart to import takes it without a
// question. Fails with the path and why; Cancelled when a question is.
Result<SmImportOutcome> ImportSmFile(const QString &path, SmImportQuestions &questions,
                                     const Clock &clock, const QString &settingsFile);

} // namespace Voske
