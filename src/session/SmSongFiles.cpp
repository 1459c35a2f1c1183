/*
 * Links chart files with song files both ways. SongChartFiles finds the other charts of one song.
 * ReadSongParts and WriteSmSong turn them into one exported file. ImportSmSongFiles writes each
 * importable chart of a read song to a chart file of its own, named by SmChartFileName, and keeps
 * its song in the settings file. The import is all or nothing: a failure removes the files it has
 * written so far.
 */
#include "session/SmSongFiles.h"

#include "session/ChartFiles.h"
#include "session/SongForSm.h"
#include "formats/juv/ChartFile.h"
#include "chart/model/NameTables.h"
#include "base/FileWrite.h"
#include "base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmSongFiles)
};
} // namespace

namespace {

bool isChartFile(const QFileInfo &info)
{
    // The suffix is compared case-insensitively, so "a.JUV" and "a.juv" both count.
    return info.isFile() && info.suffix().compare(QLatin1String("juv"), Qt::CaseInsensitive) == 0;
}

// A long title would make a name longer than a file system allows.
constexpr int MaxTitleInName = 100;

} // namespace

QStringList SongChartFiles(const QString &chartPath, const QString &title, const ChartSong &song,
                           const QString &settingsFile)
{
    const QFileInfo self(chartPath);
    const QDir folder = self.absoluteDir();
    QStringList found;
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        // Canonical paths are compared so the chart itself is skipped even when it is reached
        // through a link or another spelling of its path.
        if (!isChartFile(info) || info.canonicalFilePath() == self.canonicalFilePath())
            continue;
        NullProgress progress;
        const Result<Chart> chart = ReadChartFile(info.filePath(), ChartHeader(), progress);
        // Files that cannot be read, or whose song title differs, are skipped without a report.
        if (!chart || chart->header.songTitle != title)
            continue;
        const ChartSong other = ReadChartSong(settingsFile, info.filePath());
        // Music files are compared only when both charts name one, as absolute paths so relative
        // spellings match; a chart without a song still matches by its title alone.
        if (!song.musicFile.isEmpty() && !other.musicFile.isEmpty()
            && QFileInfo(song.musicFile).absoluteFilePath()
                   != QFileInfo(other.musicFile).absoluteFilePath())
            continue;
        found << info.filePath();
    }
    return found;
}

Result<QList<SmExportPart>> ReadSongParts(const QStringList &paths, const QString &outPath,
                                          const QString &settingsFile)
{
    QList<SmExportPart> parts;
    for (const QString &path : paths) {
        NullProgress progress;
        Result<Chart> chart = OpenChartFile(path, ChartHeader(), settingsFile, progress);
        // The first file that fails to open ends the whole read with its reason; the parts read
        // before it are dropped.
        if (!chart)
            return Result<QList<SmExportPart>>::from(chart);
        parts << SmExportPart{path, std::move(chart).value(),
                              SmOptionsForSong(ReadChartSong(settingsFile, path), outPath)};
    }
    return parts;
}

Result<SmExport> WriteSmSong(const QString &outPath, const QList<SmExportPart> &parts)
{
    // The output format is chosen by a case-insensitive ".ssc" suffix.
    const bool ssc = outPath.endsWith(QLatin1String(".ssc"), Qt::CaseInsensitive);
    Result<SmExport> exported = ExportSmSong(parts, ssc);
    if (!exported)
        return exported;
    // The export may need the .ssc format; when the path asks for .sm, it fails before anything is
    // written.
    if (exported->ssc && !ssc)
        return Failed{Texts::tr("譜面ごとにテンポかオフセットが違うため、.sm には書き出せません。"
                                ".ssc に書き出してください")};
    // A failure to write is wrapped in WriteFailureMessage along with its reason.
    if (const Result<void> written = ReplaceFile(outPath, exported->text); !written)
        return Failed{WriteFailureMessage(written.reason())};
    return exported;
}

QString SmChartFileName(const QString &title, int mode, const QString &smPath)
{
    // The title is trimmed and cut to MaxTitleInName characters before the mode name and suffix
    // are added; an empty title falls back to the song file's complete base name, e.g.
    // "dir/a.b.sm" gives "a.b".
    QString name = title.trimmed().left(MaxTitleInName);
    if (name.isEmpty())
        name = QFileInfo(smPath).completeBaseName();
    // Control characters and characters many file systems forbid become underscores, in the
    // fallback name too; e.g. "A/B?" gives "A_B_".
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    const QString modeName = ModeName(mode);
    // A mode with no name adds nothing to the file name.
    if (!modeName.isEmpty())
        name += u' ' + modeName;
    return name + QStringLiteral(".JUV");
}

Result<QList<SmImportedFile>> ImportSmSongFiles(const SmSong &song, const QString &smPath,
                                                const QString &folder, const Clock &clock,
                                                const QString &settingsFile)
{
    QList<SmImportedFile> written;
    // None or all: the files of this import are new, so removing them leaves
    // the folder as it was.
    const auto undo = [&](const QString &reason) -> Result<QList<SmImportedFile>> {
        QStringList left;
        for (const SmImportedFile &file : std::as_const(written))
            if (!QFile::remove(file.path))
                left << file.path;
        if (left.isEmpty())
            return Failed{reason};
        return Failed{reason + QStringLiteral("\r\n")
                      + Texts::tr("次のファイルは書き込まれたままです: %1").arg(left.join(QStringLiteral(", ")))};
    };
    const QDir dir(folder);
    // Holds the paths picked in this import, since two charts can give the same title and mode
    // before either file exists on disk.
    QSet<QString> taken;
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        if (!IsImportableSmChart(song.charts[i]))
            continue;
        Result<SmImport> imported = ImportSmChart(song, int(i));
        if (!imported.isOk())
            return undo(imported.reason());
        SmImportedFile file;
        file.chart = int(i);
        file.losses = imported->losses;
        const Chart &chart = imported->chart;
        const QString name = SmChartFileName(chart.header.songTitle, chart.header.mode, smPath);
        // chopped(4) drops the ".JUV" that SmChartFileName always appends.
        const QString stem = name.chopped(4);
        file.path = dir.filePath(name);
        // A link that leads nowhere is a name taken all the same.
        const auto isTaken = [&](const QString &path) {
            const QFileInfo info(path);
            return info.exists() || info.isSymLink() || taken.contains(path);
        };
        // Numbers start at 2: if "Song Single.JUV" is taken, the next tries are "Song Single
        // 2.JUV", then "Song Single 3.JUV".
        for (int n = 2; isTaken(file.path); ++n)
            file.path = dir.filePath(QStringLiteral("%1 %2.JUV").arg(stem).arg(n));
        taken.insert(file.path);

        NullProgress progress;
        // A failed save removes every file written before this one.
        if (const Result<void> saved = SaveChartFile(file.path, chart, false, clock, progress); !saved)
            return undo(saved.reason());
        // The song, with its offset, is kept where the editor keeps a chart
        // file's song; failing that is said, and the file stays.
        if (!settingsFile.isEmpty()) {
            const Result<SmImportSong> found = SongFromSmImport(imported.value(), smPath);
            QString songNote = found ? found->note : found.reason();
            if (found) {
                file.song = found->song;
                // When the song cannot be kept, the write failure replaces the note; the chart
                // file stays written and is still listed.
                if (const Result<void> kept = WriteChartSong(settingsFile, file.path, found->song))
                    SmOffsetKept(file.losses);
                else
                    songNote = kept.reason();
            }
            if (!songNote.isEmpty())
                file.losses << SmLoss{SmLossKind::Music, 0, 0, 0, {}, songNote};
        }
        written << file;
    }
    // When no chart was importable, nothing was written, so the failure needs no removal.
    if (written.isEmpty())
        return Failed{Texts::tr("読み込める譜面がありません"
                                "（読み込めるのは dance-single、dance-couple、dance-double です）")};
    return written;
}

} // namespace Voske
