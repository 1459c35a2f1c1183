/*
 * Drives the import of a song file. It reads the file and asks through SmImportQuestions which
 * chart to take. It then either converts one chart into an untitled chart with its song, or writes
 * every importable chart to files in a chosen folder. A failure comes back as Failed with a reason
 * and a declined question as Cancelled.
 */
#include "session/SmImportFlow.h"

#include "session/SongForSm.h"

#include <QCoreApplication>

#include <algorithm>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmImportFlow)
};
} // namespace

Result<SmImportOutcome> ImportSmFile(const QString &path, SmImportQuestions &questions,
                                     const Clock &clock, const QString &settingsFile)
{
    const Result<SmSong> read = ReadSmFile(path);
    if (!read.isOk())
        return Failed{path + QStringLiteral("\r\n") + read.reason()};
    const SmSong &song = read.value();
    int index = 0;
    // With at most one chart there is no question: index stays 0 and ImportSmChart decides whether
    // that chart can be taken. With several but none importable, the import fails before
    // chooseChart is asked.
    if (song.charts.size() > 1) {
        if (std::none_of(song.charts.begin(), song.charts.end(),
                         [](const SmChart &c) { return IsImportableSmChart(c); }))
            return Failed{Texts::tr("読み込める譜面がありません"
                                    "（読み込めるのは dance-single、dance-couple、dance-double です）")};
        const std::optional<int> chosen = questions.chooseChart(song);
        if (!chosen)
            return Cancelled{};
        index = *chosen;
    }

    SmImportOutcome outcome;
    // AllCharts (-1) sends every chart to files of their own, in a folder asked for next.
    if (index == SmImportQuestions::AllCharts) {
        const std::optional<QString> folder = questions.chooseFolder(path);
        if (!folder)
            return Cancelled{};
        Result<QList<SmImportedFile>> files =
            ImportSmSongFiles(song, path, *folder, clock, settingsFile);
        // from() passes the failure of the file import on unchanged.
        if (!files)
            return Result<SmImportOutcome>::from(files);
        outcome.files = std::move(files).value();
        return outcome;
    }

    const Result<SmImport> imported = ImportSmChart(song, index);
    if (!imported.isOk())
        return Failed{imported.reason()};
    outcome.chart = imported->chart;
    outcome.losses = imported->losses;
    // The song goes with the untitled chart and is kept when it is saved,
    // and its offset with it.
    const Result<SmImportSong> found = SongFromSmImport(imported.value(), path);
    // A found song goes into the outcome, and the losses are passed to SmOffsetKept.
    if (found) {
        outcome.song = found->song;
        SmOffsetKept(outcome.losses);
    }
    // The note comes from the found song, or is the failure reason when none was found; an empty
    // note adds nothing, otherwise one Music loss with zero position fields is added.
    if (const QString note = found ? found->note : found.reason(); !note.isEmpty())
        outcome.losses << SmLoss{SmLossKind::Music, 0, 0, 0, {}, note};
    return outcome;
}

} // namespace Voske
