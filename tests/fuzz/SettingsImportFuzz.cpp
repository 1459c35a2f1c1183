// Any bytes as another program's settings file: the import reads them
// without a crash or hang, every row it offers can be remembered under its
// title, and what it takes over reads back from the memory as the code page
// holds it.

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "settings/ProfileFile.h"
#include "settings/ArtistTempoMemory.h"
#include "settings/SettingsImport.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>

using namespace Voske;
using namespace Voske::Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<ImportRow> rows = ReadImportRows(input);

    QSet<QString> titles;
    for (const ImportRow &row : rows) {
        check(IsArtistTempoKey(row.title), "a row whose title cannot be a key");
        check(!titles.contains(row.title), "two rows for one title");
        titles.insert(row.title);
    }

    const QString file = scratch().filePath(QStringLiteral("VOSKE.INI"));
    QFile::remove(file);
    // Values the file cannot hold are refused; what it holds is checked below.
    static_cast<void>(ImportRows(file, rows));
    // Titles differing only in blanks around them, or in case beyond the upper
    // case, are rows of their own but one key of the settings file, where the
    // last of them is kept.
    QHash<QString, qsizetype> lastOfKey;
    for (qsizetype i = 0; i < rows.size(); ++i)
        lastOfKey[SettingAsRead(rows[i].title).toCaseFolded()] = i;
    // Each look-up reads the whole file: sixteen or so rows, spread over
    // the list, keep a run of a thousand rows fast.
    const qsizetype step = std::max<qsizetype>(1, rows.size() / 16);
    for (qsizetype i = 0; i < rows.size(); i += step) {
        const ImportRow &row = rows[i];
        if (lastOfKey.value(SettingAsRead(row.title).toCaseFolded()) != i)
            continue;
        const ArtistTempo found = LookUpArtistTempo(file, row.title);
        if (ProfileFile::isStorable(QStringLiteral("Artist"), row.title, row.artist))
            check(found.artist == SettingAsRead(row.artist), "an artist taken over reads back differently");
        if (ProfileFile::isStorable(QStringLiteral("Tempo"), row.title, row.tempo))
            check(found.tempo == SettingAsRead(row.tempo), "a tempo taken over reads back differently");
    }
    return 0;
}
