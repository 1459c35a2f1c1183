#pragma once

// Charts written as a StepMania file: one chart, or a song's charts together
// in one file, with a report of what the format cannot say.

#include "chart/model/ChartDocument.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmReport.h"
#include "formats/sm/SmWrite.h"
#include "base/Result.h"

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

// One chart of a song's export. `file` names it in messages.
struct SmExportPart
{
    QString file;
    Chart chart;
    SmExportOptions options;
};

struct SmExport
{
    QByteArray text;                 // the whole file, UTF-8 with CR LF line ends
    bool ssc = false;                // the text is .ssc: the charts' timings differ
    QList<QList<SmLoss>> losses;     // per part, in the order given, each in report order
    QStringList difficulties;        // per part: the difficulty it is written as
};

// The StepMania difficulty of a mode: Basic Easy, Normal Medium, Hard Hard,
// Another and Maniac Challenge; any other Edit.
QString SmDifficultyOfMode(int stepMode);

// The charts of one song in one file, in the order StepMania lists them (by
// style, then difficulty, then meter). The song's tags come from the first
// part; parts of two titles or two songs are refused, naming both files.
// A second chart of the same style and difficulty is written as Edit (of
// Another and Maniac, Maniac keeps Challenge; else the first given keeps
// it), its description its comment or else its mode. Charts whose tempo or
// offset differ from the first one's make a .ssc with each chart's own
// timing; otherwise the file is .sm. A chart whose tempo is not a positive
// number in range is refused. `ssc` asks for the .ssc form in any case.
Result<SmExport> ExportSmSong(const QList<SmExportPart> &parts, bool ssc = false);

// The .sm text of one chart. The tempo is the number `Tempo` begins with.
Result<SmExport> ExportSm(const Chart &chart, const SmExportOptions &options = {});

// ExportSm, written to `path`; the file is replaced only when every byte is
// written, and not touched at all when the export is refused. A failure
// names the path and gives the system's reason.
Result<SmExport> ExportSmFile(const QString &path, const Chart &chart,
                              const SmExportOptions &options = {});

} // namespace Voske
