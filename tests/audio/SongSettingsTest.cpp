/*
 * Tests three things: keeping a chart's song and the playback preferences in the settings file,
 * writing a mix out as a WAV file, and following an open chart's song through saves and
 * replacements. Each chart's song is kept under the chart's cleaned absolute path, so any name for
 * the same file finds it. Writes that the file cannot hold are refused without creating it.
 * OpenChartSong holds an untitled chart's song in memory until the chart's first save.
 */
#include "audio/Mixer.h"
#include "session/OpenChartSong.h"
#include "settings/SongSettings.h"
#include "audio/WavFile.h"
#include "settings/SettingsFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

using namespace Voske;
using namespace Voske::Testing;

TEST(SongSettingsTest, SongIsKeptUnderTheChartsAbsolutePath)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    const QString chart = dir.filePath("songs/a.juv");
    // A non-ASCII name with a space inside and a negative offset, both of which must survive the
    // round trip.
    const ChartSong song{QStringLiteral("/music/曲 1.ogg"), -250};
    EXPECT_EQ(WriteChartSong(ini, chart, song), QString());
    EXPECT_EQ(ReadChartSong(ini, chart), song);
    EXPECT_EQ(ReadSetting(ini, "MusicFile", QDir::cleanPath(chart)), song.musicFile);
    EXPECT_EQ(ReadSetting(ini, "MusicOffset", QDir::cleanPath(chart)), "-250");
    // The same file named relatively finds the same song; another chart has none.
    const QString current = QDir::currentPath();
    // A relative path with .. is made absolute from the current directory and cleaned, so it lands
    // on the same key; the directory is put back afterwards.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(ReadChartSong(ini, "songs/../songs/a.juv"), song);
    QDir::setCurrent(current);
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("b.juv")), ChartSong());
    // Removing the song keeps no offset.
    EXPECT_EQ(WriteChartSong(ini, chart, {}), QString());
    EXPECT_EQ(ReadChartSong(ini, chart), ChartSong());
}

TEST(SongSettingsTest, PathsTheSettingsFileCannotHoldAreRefused)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    struct Case { QString chart; QString music; const char *mentions; };
    // Each case must fail before anything is written, and the error must name which of the two
    // paths, chart or music, is at fault.
    const Case cases[] = {
        {dir.filePath("a=b.juv"), "/m.ogg", "譜面ファイル"},
        {dir.filePath("\u266B.juv"), "/m.ogg", "譜面ファイル"}, // not in the code page
        {dir.filePath("a.juv"), "/m\u266B.ogg", "音声ファイル"},
        {dir.filePath("a.juv"), "/m.ogg ", "音声ファイル"},     // the blank would be lost
        {dir.filePath("a.juv"), "/m\n.ogg", "音声ファイル"},
    };
    for (const Case &c : cases) {
        const QString error = WriteChartSong(ini, c.chart, {c.music, 10});
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mentions))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(ini)) << error.toStdString();
    }
}

TEST(SongSettingsTest, PlaybackPreferencesDefaultAndRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    EXPECT_EQ(ReadPlaybackPreferences(ini), PlaybackPreferences());
    const PlaybackPreferences changed{false, 35, 0, 40, 75};
    EXPECT_TRUE(WritePlaybackPreferences(ini, changed).ok());
    EXPECT_EQ(ReadPlaybackPreferences(ini), changed);
    // Out-of-range values are not rejected but brought back into range on reading: 250 percent
    // reads as 100.
    WriteSetting(ini, "Playback", "SongVolume", "250");
    EXPECT_EQ(ReadPlaybackPreferences(ini).songVolumePercent, 100);
    // Only the rates the menu offers are taken; any other plays as is.
    for (const auto &[text, percent] : {std::pair{"50", 50}, std::pair{"80", 100}, std::pair{"0", 100}}) {
        WriteSetting(ini, "Playback", "Rate", text);
        EXPECT_EQ(ReadPlaybackPreferences(ini).ratePercent, percent) << text;
    }
    // The input latency stays within 0 to 500 ms, whatever the file says.
    for (const auto &[text, ms] : {std::pair{"900", MaxInputLatencyMs}, std::pair{"-5", 0}, std::pair{"x", 0}}) {
        WriteSetting(ini, "Playback", "InputLatency", text);
        EXPECT_EQ(ReadPlaybackPreferences(ini).inputLatencyMs, ms) << text;
    }
}

TEST(WavFileTest, WritesTheMixAsSixteenBitStereo)
{
    QTemporaryDir dir;
    QList<qint16> samples;
    for (int i = 0; i < 70000; ++i)
        samples << qint16(i) << qint16(-i);
    const auto song = std::make_shared<Pcm>(samples);
    const Mixer mix(song, {}, {});
    const QString path = dir.filePath("out.wav");
    // Frames 100 to 70100 of the mix: the song's frames 100 to 69999, 69900 of them, then 100
    // frames past its end.
    ASSERT_EQ(WriteWavFile(path, mix, 100, 70100), QString());

    const QByteArray bytes = ReadBytes(path);
    // A 44-byte header, then four bytes a frame for 16-bit stereo.
    ASSERT_EQ(bytes.size(), 44 + 70000 * 4);
    auto le32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    auto le16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size counts everything after its own first eight bytes.
    EXPECT_EQ(le32(4), quint32(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(20), 1);        // PCM
    EXPECT_EQ(le16(22), 2);        // channels
    EXPECT_EQ(le32(24), 44100u);
    EXPECT_EQ(le32(28), 44100u * 4);
    EXPECT_EQ(le16(32), 4);
    EXPECT_EQ(le16(34), 16);
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(le32(40), 70000u * 4);
    // Frame 100 of the mix is the first; past the song's end it is silent.
    EXPECT_EQ(qint16(le16(44)), qint16(100));
    EXPECT_EQ(qint16(le16(46)), qint16(-100));
    // The 69899th frame written is the song's last, frame 69999; the next one is the first of the
    // silent frames.
    EXPECT_EQ(le32(44 + 69899 * 4), (quint32(quint16(-69999)) << 16) | 69999u);
    EXPECT_EQ(le32(44 + 69900 * 4), 0u);
}

TEST(WavFileTest, FailureLeavesNoFileAndSaysWhere)
{
    QTemporaryDir dir;
    const Mixer mix(nullptr, {}, {});
    const QString missingDir = dir.filePath("no/such/dir/out.wav");
    EXPECT_TRUE(WriteWavFile(missingDir, mix, 0, 10).contains(missingDir));
    const QString tooLong = dir.filePath("long.wav");
    // One frame over the limit is refused and leaves no partial file behind.
    EXPECT_FALSE(WriteWavFile(tooLong, mix, 0, MaxWavFrames() + 1).isEmpty());
    EXPECT_FALSE(QFile::exists(tooLong));
}

TEST(OpenChartSongTest, UntitledSongIsKeptAtTheFirstSaveAndFollowsSaveAs)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    OpenChartSong open(ini);
    // An untitled chart has no key in the settings file, so its song is only held in memory.
    open.chartReplaced(QString());
    const ChartSong song{dir.filePath("a.ogg"), 1000};
    EXPECT_TRUE(open.setSong(QString(), song).isOk());
    EXPECT_EQ(open.song(), song);
    EXPECT_FALSE(QFile::exists(ini)); // nothing written for an untitled chart

    // The first save writes the held song under the new name, and Save As writes it again under
    // the next one.
    EXPECT_TRUE(open.chartSaved(dir.filePath("one.juv")).isOk());
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("one.juv")), song);
    EXPECT_TRUE(open.chartSaved(dir.filePath("two.juv")).isOk()); // Save As
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("two.juv")), song);

    // A titled chart's song is kept at once; opening another chart brings its own.
    const ChartSong other{dir.filePath("b.flac"), -40};
    EXPECT_TRUE(open.setSong(dir.filePath("two.juv"), other).isOk());
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("two.juv")), other);
    // Replacing the chart reads that chart's song back from the file, so one.juv brings back its
    // own.
    open.chartReplaced(dir.filePath("one.juv"));
    EXPECT_EQ(open.song(), song);
    open.chartReplaced(QString());
    EXPECT_EQ(open.song(), ChartSong());
    // A chart without a song writes nothing when saved.
    EXPECT_TRUE(open.chartSaved(dir.filePath("three.juv")).isOk());
    EXPECT_EQ(ReadSetting(ini, "MusicFile", dir.filePath("three.juv")), QString());
}

TEST(OpenChartSongTest, SongThatCannotBeKeptChangesNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    OpenChartSong open(ini);
    const QString chart = dir.filePath("x=y.juv");
    open.chartReplaced(chart);
    // A chart path containing = cannot be a key, so setting its song fails and the song held stays
    // empty.
    EXPECT_FALSE(open.setSong(chart, {dir.filePath("a.ogg"), 5}).reason().isEmpty());
    EXPECT_EQ(open.song(), ChartSong());

    // Untitled, then saved where it cannot be kept: the save says so.
    open.chartReplaced(QString());
    ASSERT_TRUE(open.setSong(QString(), {dir.filePath("a.ogg"), 5}).isOk());
    // The save reports why it failed, but the song stays held in memory, offset 5 included.
    EXPECT_FALSE(open.chartSaved(chart).reason().isEmpty());
    EXPECT_EQ(open.song().offsetMs, 5);
}
