/*
 * Tests both directions between a chart's song and a StepMania file. SmOptionsForSong turns a
 * ChartSong into the music name and offset for export. SongFromSmImport finds the audio file and
 * offset for an imported chart: it refuses anything that resolves outside the StepMania file's
 * folder, and when #MUSIC names nothing there it may fall back to an audio file in the folder,
 * with a note saying so.
 */
#include "session/SongForSm.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Voske;
using namespace Voske::Testing;

TEST(SongForSmTest, ExportNamesTheSongBesideTheSmByNameAndTurnsTheOffset)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("other");
    struct Case { ChartSong song; QString music; double offset; };
    // A song beside the .sm is named by file name alone and any other by full path; the offset
    // turns sign and becomes seconds, so 1000 ms is -1.0 and -250 ms is 0.25.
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

TEST(SongForSmTest, ImportFindsTheSongInTheSmFolderAsStepManiaDoes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("pack/song/sub");
    QDir(dir.path()).mkpath("pack/two");
    QDir(dir.path()).mkpath("pack/none");
    WriteBytes(dir.filePath("pack/song/曲.ogg"), "x");
    WriteBytes(dir.filePath("pack/song/sub/Inner.OGG"), "x");
    WriteBytes(dir.filePath("pack/outside.ogg"), "x");
    WriteBytes(dir.filePath("pack/two/a.ogg"), "x");
    WriteBytes(dir.filePath("pack/two/b.mp3"), "x");
    QFile::link(dir.filePath("pack/outside.ogg"), dir.filePath("pack/song/link.ogg"));
    const QString song = dir.filePath("pack/song/chart.sm");
    const QString outside = "#MUSIC の「%1」は譜面のフォルダの外を指すため、曲は設定していません";

    struct Case
    {
        const char *music;
        QString sm;
        QString found;   // empty: none
        QString note;
    };
    // Lookup ignores case and accepts a backslash separator. A path that leaves the folder by ..,
    // an absolute path, or a link pointing out gives no song and no fallback. A missing or empty
    // #MUSIC falls back to 曲.ogg, but not in pack/two, which holds two audio files, nor in
    // pack/none, which holds none.
    const Case cases[] = {
        {"曲.ogg", song, dir.filePath("pack/song/曲.ogg"), {}},
        {"sub\\inner.ogg", song, dir.filePath("pack/song/sub/Inner.OGG"), {}},
        {"../outside.ogg", song, {}, QString(outside).arg("../outside.ogg")},
        {"sub/../../outside.ogg", song, {}, QString(outside).arg("sub/../../outside.ogg")},
        {"/etc/passwd", song, {}, QString(outside).arg("/etc/passwd")},
        {"link.ogg", song, {}, QString(outside).arg("link.ogg")},
        {"missing.ogg", song, dir.filePath("pack/song/曲.ogg"),
         "#MUSIC の「missing.ogg」が見つかりません。フォルダの「曲.ogg」を曲にしました"},
        {"", song, dir.filePath("pack/song/曲.ogg"),
         "#MUSIC がありません。フォルダの「曲.ogg」を曲にしました"},
        {"missing.ogg", dir.filePath("pack/two/chart.sm"), {},
         "#MUSIC の「missing.ogg」が見つかりません。曲は設定していません"},
        {"", dir.filePath("pack/none/chart.sm"), {}, "#MUSIC がありません。曲は設定していません"},
    };
    for (const Case &c : cases) {
        SmImport import;
        import.musicFile = QString::fromUtf8(c.music);
        import.offsetSeconds = -1.0005;
        // The offset of -1.0005 s comes out as 1001 ms rather than the truncated 1000.
        const Result<SmImportSong> found = SongFromSmImport(import, c.sm);
        EXPECT_EQ(found.isOk(), !c.found.isEmpty()) << c.music;
        if (found) {
            EXPECT_EQ(found->song, (ChartSong{c.found, 1001})) << c.music;
        }
        // Why #MUSIC was not used: beside the song found, or as the failure.
        EXPECT_EQ(found ? found->note : found.reason(), c.note) << c.music;
    }

    SmImport import;
    import.musicFile = QStringLiteral("曲.ogg");
    import.offsetSeconds = 0.25;
    EXPECT_EQ(SongFromSmImport(import, song)->song.offsetMs, -250);
    import.offsetSeconds = 1e308;
    // An offset too large for the millisecond field fails with its own reason.
    EXPECT_EQ(SongFromSmImport(import, song).reason(),
              QString("オフセットが大きすぎるため、曲は設定していません"));
}
