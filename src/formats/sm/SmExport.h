#pragma once

// A chart written as a StepMania .sm file: the song tags and one #NOTES
// chart, with a report of what the format cannot say.

#include "chart/model/ChartDocument.h"
#include "formats/sm/SmReport.h"
#include "base/FileWrite.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Voske {

struct SmExportOptions
{
    // The song's music, when the chart has one: #MUSIC and #OFFSET.
    QString musicFile;
    double offsetSeconds = 0;
};

struct SmExportResult
{
    QByteArray text;       // the whole file, UTF-8 with CR LF line ends
    QList<SmLoss> losses;  // in report order
    QString error;         // not empty: nothing was made (or written)
};

// The .sm text of a chart. The tempo is the number `Tempo` begins with; a
// chart whose tempo is not a positive number is refused.
SmExportResult ExportSm(const Chart &chart, const SmExportOptions &options = {});

// Writes the text to `path`, replacing the file only when every byte is
// written; on failure the file stays as it was.
FileWriteResult WriteSmText(const QString &path, const QByteArray &text);

// ExportSm, written to `path`; the file is replaced only when every byte is
// written, and not touched at all when the export is refused.
SmExportResult ExportSmFile(const QString &path, const Chart &chart,
                            const SmExportOptions &options = {});

// A value as a tag may hold it: "\", ":" and ";" escaped, a "//" that would
// begin a comment broken up, line ends made blanks.
QString SmEscape(const QString &text);

} // namespace Voske
