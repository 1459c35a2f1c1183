/*
 * Tests how a chart's song turns into .sm export options and back, with music paths taken relative
 * to the .sm file's folder.
 */
#include "session/SongForSm.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Voske;
using namespace Voske::Testing;

TEST(SongForSmTest, ExportNamesTheSongBesideTheSmByNameAndTurnsTheOffset)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("other");
    struct Case { ChartSong song; QString music; double offset; };
    // A song beside the .sm is named bare and one elsewhere by its full path. Offsets flip sign
    // and turn into seconds, so 1000 ms becomes -1.0.
    const Case cases[] = {
        {{dir.filePath("song.ogg"), 1000}, "song.ogg", -1.0},
        {{dir.filePath("other/song.ogg"), -250}, dir.filePath("other/song.ogg"), 0.25},
        {{QString(), 0}, QString(), 0.0},
    };
    for (const Case &c : cases) {
        const SmExportOptions options = SmOptionsForSong(c.song, dir.filePath("chart.sm"));
        EXPECT_EQ(options.musicFile, c.music);
        EXPECT_DOUBLE_EQ(options.offsetSeconds, c.offset);
    }
}

TEST(SongForSmTest, ImportKeepsTheSongOnlyWhenItsFileExists)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    WriteBytes(dir.filePath("sub/曲.ogg"), "x");
    const QString sm = dir.filePath("sub/chart.sm");
    SmImport import;
    import.musicFile = QStringLiteral("曲.ogg");
    import.offsetSeconds = -1.0005;
    // -1.0005 s flips to 1000.5 ms and comes back as 1001, with the name resolved in the .sm's
    // folder.
    EXPECT_EQ(SongFromSmImport(import, sm), (ChartSong{dir.filePath("sub/曲.ogg"), 1001}));
    import.offsetSeconds = 0.25;
    EXPECT_EQ(SongFromSmImport(import, sm)->offsetMs, -250);
    import.musicFile = QStringLiteral("missing.ogg");
    // A name whose file is missing gives no song, and so does an empty name.
    EXPECT_EQ(SongFromSmImport(import, sm), std::nullopt);
    import.musicFile = QString();
    EXPECT_EQ(SongFromSmImport(import, sm), std::nullopt);
}
