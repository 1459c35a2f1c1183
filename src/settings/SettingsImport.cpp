/*
 * Turns another settings file's artist and tempo memory into rows for the import dialog, and
 * writes the rows the user chose into this program's settings file. ReadImportFile checks and
 * reads the file, ReadImportRows decodes and parses it, and ImportRows turns each row's choice
 * code into artist and tempo entries for a single WriteSettings call.
 */
#include "settings/SettingsImport.h"

#include "settings/ArtistTempoMemory.h"
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "base/TextLines.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SettingsImport)
};
} // namespace

const QStringList &ImportChoiceCodes()
{
    // Kept in the same order as ImportChoiceItems, so the index of the item shown in the dialog
    // picks its code.
    static const QStringList codes = {QString(), QStringLiteral("A"), QStringLiteral("T"),
                                      QStringLiteral("AT")};
    return codes;
}

QStringList ImportChoiceItems()
{
    return {Texts::tr("取り込まない"), Texts::tr("アーティストだけ取り込む"),
            Texts::tr("テンポだけ取り込む"), Texts::tr("全て取り込む")};
}

QList<ImportRow> ReadImportRows(const QByteArray &bytes)
{
    enum class Section { None, Artist, Tempo };
    Section section = Section::None;
    QList<ImportRow> rows;
    // Maps each upper-cased title to its index in rows, so a title met in both sections, or twice,
    // updates one row without searching the list.
    QHash<QString, qsizetype> rowOfTitle; // a file of many thousand titles reads in one pass
    for (const QString &line : SplitTextLines(DecodeFileText(bytes))) {
        if (line == QLatin1String("[Artist]")) {
            section = Section::Artist;
        } else if (line == QLatin1String("[Tempo]")) {
            section = Section::Tempo;
        } else if (line.startsWith(u'[')) {
            section = Section::None;
        } else if (section != Section::None && line.contains(u'=')) {
            const int eq = line.indexOf(u'=');
            // Upper-casing makes "Song" in [Artist] and "SONG" in [Tempo] one row; the name is not
            // trimmed.
            const QString title = line.left(eq).toUpper();
            if (!IsArtistTempoKey(title))
                continue; // a comment or a name no settings file can hold
            auto found = rowOfTitle.constFind(title);
            if (found == rowOfTitle.constEnd()) {
                found = rowOfTitle.insert(title, rows.size());
                rows.append({title, QString(), QString(), NewRowImportChoice()});
            }
            // A later line for the same title in the same section overwrites the earlier value.
            ImportRow &row = rows[*found];
            (section == Section::Artist ? row.artist : row.tempo) = line.mid(eq + 1);
        }
    }
    return rows;
}

Result<QList<ImportRow>> ReadImportFile(const QString &path)
{
    // A pipe or a device may never end; only a plain file is a settings file.
    const QFileInfo info(path);
    // Only a path that exists but is no file is refused here; a missing file fails at open with
    // the system's reason.
    if (info.exists() && !info.isFile())
        return FileFailure(path, info.isDir() ? QStringLiteral("Is a directory")
                                              : QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileFailure(path, file.errorString());
    return ReadImportRows(bytes);
}

Result<void> ImportRows(const QString &settingsFile, const QList<ImportRow> &rows)
{
    QList<SettingEntry> entries;
    for (const ImportRow &row : rows) {
        // A title no key can hold is skipped here rather than passed on, where WriteSettings would
        // report the whole write as failed.
        if (!IsArtistTempoKey(row.title))
            continue;
        if (row.choice.contains(u'A'))
            entries.append(Settings::Artist.entry(row.title, row.artist));
        if (row.choice.contains(u'T'))
            entries.append(Settings::Tempo.entry(row.title, row.tempo));
    }
    return WriteSettings(settingsFile, entries);
}

} // namespace Voske
