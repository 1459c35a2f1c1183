#include "session/SongForSm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SongForSm)
};
} // namespace

SmExportOptions SmOptionsForSong(const ChartSong &song, const QString &smPath)
{
    SmExportOptions options;
    if (song.musicFile.isEmpty())
        return options;
    const QFileInfo music(song.musicFile);
    const QFileInfo sm(smPath);
    options.musicFile = music.absolutePath() == sm.absolutePath() ? music.fileName()
                                                                  : music.absoluteFilePath();
    options.offsetSeconds = -song.offsetMs / 1000.0;
    return options;
}

namespace {

bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// A file of the folder whose name matches `name` but for case: files made on
// systems that ignore case name their song so, and StepMania finds it.
QString matchIgnoringCase(const QDir &folder, const QString &name)
{
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    return QString();
}

// The sound file of the folder, as StepMania takes one when the file names
// none or a missing one; only when there is just one, so that a folder of
// many songs gives none rather than the wrong one.
QString soleSong(const QDir &folder)
{
    const QStringList files = folder.entryList(
        {QStringLiteral("*.ogg"), QStringLiteral("*.oga"), QStringLiteral("*.mp3"),
         QStringLiteral("*.wav"), QStringLiteral("*.flac")},
        QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    return files.size() == 1 ? folder.filePath(files.first()) : QString();
}

} // namespace

Result<SmImportSong> SongFromSmImport(const SmImport &import, const QString &smPath)
{
    QString reason;
    const double offsetMs = -import.offsetSeconds * 1000.0;
    if (!std::isfinite(offsetMs) || std::abs(offsetMs) > 3600000.0)
        return Failed{Texts::tr("オフセットが大きすぎるため、曲は設定していません")};

    const QDir folder = QFileInfo(smPath).absoluteDir();
    const QString canonicalFolder = folder.canonicalPath();
    // Windows-made files separate folders with "\".
    const QString named = QString(import.musicFile).replace(u'\\', u'/').trimmed();
    const auto outside = [&] {
        return Failed{Texts::tr("#MUSIC の「%1」は譜面のフォルダの外を指すため、曲は設定していません")
                          .arg(SmExcerpt(named))};
    };
    QString music;
    if (!named.isEmpty()) {
        const QString wanted = QDir::cleanPath(folder.filePath(named));
        if (QDir::isAbsolutePath(named) || !isInside(wanted, QDir::cleanPath(folder.absolutePath())))
            return outside();
        music = QFileInfo(wanted).isFile() ? wanted : QString();
        if (music.isEmpty()) {
            const QFileInfo where(wanted);
            music = matchIgnoringCase(where.absoluteDir(), where.fileName());
        }
        if (music.isEmpty())
            reason = Texts::tr("#MUSIC の「%1」が見つかりません").arg(SmExcerpt(named));
    }
    QString note;
    if (music.isEmpty()) {
        music = soleSong(folder);
        if (music.isEmpty())
            return Failed{(reason.isEmpty() ? Texts::tr("#MUSIC がありません") : reason)
                          + Texts::tr("。曲は設定していません")};
        note = (reason.isEmpty() ? Texts::tr("#MUSIC がありません") : reason)
               + Texts::tr("。フォルダの「%1」を曲にしました").arg(QFileInfo(music).fileName());
    }
    // A link inside the folder may still lead out of it.
    const QString real = QFileInfo(music).canonicalFilePath();
    if (real.isEmpty() || !isInside(real, canonicalFolder))
        return outside();
    return SmImportSong{ChartSong{QDir::cleanPath(music), qint32(std::lround(offsetMs))}, note};
}

} // namespace Voske
