#pragma once

// A song's charts and StepMania files: the chart files of one song exported
// together into one file, and every chart of a StepMania file imported into
// chart files of its own.

#include "base/Result.h"
#include "chart/model/ChartDocument.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"
#include "settings/SongSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Voske {

class Clock;

// The other chart files of a song in the folder of `chartPath`: the files
// ending in .JUV (any case) but that one whose title is `title`, and whose
// song, where the settings keep one for both, is the same file. By name.
QStringList SongChartFiles(const QString &chartPath, const QString &title, const ChartSong &song,
                           const QString &settingsFile);

// The chart files as export parts: read as Open reads them, each with the
// song the settings keep for it as `outPath` names it. Fails with the first
// file that cannot be read.
Result<QList<SmExportPart>> ReadSongParts(const QStringList &paths, const QString &outPath,
                                          const QString &settingsFile);

// Exports the parts as one song and writes it to `outPath`; the file is
// replaced only when every byte is written. A path ending in .ssc gets the
// .ssc form; one ending otherwise refuses charts that need it (their tempos
// or offsets differ), saying so.
Result<SmExport> WriteSmSong(const QString &outPath, const QList<SmExportPart> &parts);

// One chart file written by ImportSmSongFiles.
struct SmImportedFile
{
    QString path;
    int chart = 0;            // its chart in the song, counting from 0
    QList<SmLoss> losses;     // what the chart file cannot hold, in report order
    std::optional<ChartSong> song; // the song found for it, as for one chart
};

// The name of a chart file made from a song: its title and its mode,
// "Title Maniac.JUV", with the characters a file name cannot hold as "_";
// the StepMania file's own name when the title is empty.
QString SmChartFileName(const QString &title, int mode, const QString &smPath);

// Writes every chart of the song that this editor holds into a chart file of
// its own in `folder`, in the song's order. No file is overwritten: a name
// taken, on the disk or by an earlier chart of the song, gets a number
// ("Title Maniac 2.JUV"). A failure removes the files already written, so
// that none or all are left, and names the file and the system's reason.
// The song found for the charts is kept for each file in `settingsFile`,
// unless that is empty.
Result<QList<SmImportedFile>> ImportSmSongFiles(const SmSong &song, const QString &smPath,
                                                const QString &folder, const Clock &clock,
                                                const QString &settingsFile);

} // namespace Voske
