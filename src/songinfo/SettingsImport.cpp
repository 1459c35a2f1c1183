/*
 * Reads the Artist and Tempo sections of another settings file into rows, one row per upper-cased
 * title; the user chooses for each row what to import, and the chosen values are then written. The
 * choice codes and the items shown for them are parallel lists: index 0 (empty) imports nothing,
 * "A" the artist, "T" the tempo and "AT" both. ImportRows looks for those letters in each row's
 * code.
 */
#include "SettingsImport.h"

#include "ArtistTempoMemory.h"
#include "app/CommonModule.h"
#include "app/SettingsKeys.h"
#include "chart/ChartFile.h"

#include <QFile>

#include <algorithm>

namespace Voske {

const QStringList &ImportChoiceCodes()
{
    static const QStringList codes = {QString(), QStringLiteral("A"), QStringLiteral("T"),
                                      QStringLiteral("AT")};
    return codes;
}

const QStringList &ImportChoiceItems()
{
    static const QStringList items = {
        QStringLiteral("取り込まない"), QStringLiteral("アーティストだけ取り込む"),
        QStringLiteral("テンポだけ取り込む"), QStringLiteral("全て取り込む")};
    return items;
}

std::optional<QList<ImportRow>> ReadImportFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    enum class Section { None, Artist, Tempo };
    Section section = Section::None;
    QList<ImportRow> rows;
    // The loop body runs at least once, so an empty file is still read once and gives no rows.
    do {
        const QString line = ReadTextLine(file);
        if (line == QLatin1String("[Artist]")) {
            section = Section::Artist;
        } else if (line == QLatin1String("[Tempo]")) {
            section = Section::Tempo;
        } else if (line.startsWith(u'[')) {
            section = Section::None;
        } else if (section != Section::None && line.contains(u'=')) {
            const int eq = line.indexOf(u'=');
            // The line is split at the first "=", so the value may hold "=": "A=B=C" gives the
            // title "A" and the value "B=C".
            const QString title = line.left(eq).toUpper();
            if (!IsArtistTempoKey(title))
                continue; // a comment or a name no settings file can hold
            // A title found in both sections shares one row; a title repeated within one section
            // keeps the later value.
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const ImportRow &r) { return r.title == title; });
            if (row == rows.end()) {
                // A new row starts with an empty artist and tempo and with the choice given by
                // NewRowImportChoice.
                rows.append({title, QString(), QString(), NewRowImportChoice()});
                row = rows.end() - 1;
            }
            (section == Section::Artist ? row->artist : row->tempo) = line.mid(eq + 1);
        }
    } while (!file.atEnd());
    return rows;
}

FileWriteResult ImportRows(const QString &settingsFile, const QList<ImportRow> &rows)
{
    QList<SettingEntry> entries;
    for (const ImportRow &row : rows) {
        // Titles are checked again here, so rows that were not made by ReadImportFile cannot write
        // an unusable key.
        if (!IsArtistTempoKey(row.title))
            continue;
        // The code "AT" contains both letters and gives two entries; the empty code gives none.
        if (row.choice.contains(u'A'))
            entries.append(Settings::Artist.entry(row.title, row.artist));
        if (row.choice.contains(u'T'))
            entries.append(Settings::Tempo.entry(row.title, row.tempo));
    }
    return WriteSettings(settingsFile, entries);
}

} // namespace Voske
