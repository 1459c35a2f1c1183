/*
 * Checks that WriteWavFile writes a chosen frame range of a Mixer's output as a 44-byte RIFF
 * header followed by 16-bit stereo samples, and that a write it cannot make fails with a reason
 * that starts with the path.
 */
#include "audio/WavFile.h"
#include "audio/Mixer.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

using namespace Voske;
using namespace Voske::Testing;

TEST(WavFileTest, WritesTheMixAsSixteenBitStereo)
{
    QTemporaryDir dir;
    QList<qint16> samples;
    // Frame i holds i on the left and -i on the right, so the word at any offset in the output
    // shows which song frame it came from.
    for (int i = 0; i < 70000; ++i)
        samples << qint16(i) << qint16(-i);
    const auto song = std::make_shared<Pcm>(samples);
    const Mixer mix(song, {}, {});
    const QString path = dir.filePath("out.wav");
    // Frames 100 up to 70100 are asked for, 70000 in all. The song ends at frame 70000, so the
    // first 69900 come from it and the last 100 are silence.
    ASSERT_TRUE(WriteWavFile(path, mix, 100, 70100));

    const QByteArray bytes = ReadBytes(path);
    // 44 header bytes plus 4 bytes per frame, 2 channels of 2 bytes each.
    ASSERT_EQ(bytes.size(), 44 + 70000 * 4);
    auto le32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    auto le16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size counts everything after its own first 8 bytes.
    EXPECT_EQ(le32(4), quint32(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(20), 1);        // PCM
    EXPECT_EQ(le16(22), 2);        // channels
    EXPECT_EQ(le32(24), 44100u);
    // The byte rate is 44100 frames times 4 bytes, the block is 4 bytes and each sample is 16
    // bits.
    EXPECT_EQ(le32(28), 44100u * 4);
    EXPECT_EQ(le16(32), 4);
    EXPECT_EQ(le16(34), 16);
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(le32(40), 70000u * 4);
    // Frame 100 of the mix is the first; past the song's end it is silent.
    EXPECT_EQ(qint16(le16(44)), qint16(100));
    EXPECT_EQ(qint16(le16(46)), qint16(-100));
    // Output frame 69899 is song frame 69999, the song's last. Output frame 69900 would be song
    // frame 70000, past the end, so it is silent.
    EXPECT_EQ(le32(44 + 69899 * 4), (quint32(quint16(-69999)) << 16) | 69999u);
    EXPECT_EQ(le32(44 + 69900 * 4), 0u);
}

TEST(WavFileTest, FailureLeavesNoFileAndSaysWhere)
{
    QTemporaryDir dir;
    const Mixer mix(nullptr, {}, {});
    const QString missingDir = dir.filePath("no/such/dir/out.wav");
    const Result<void> missing = WriteWavFile(missingDir, mix, 0, 10);
    EXPECT_TRUE(missing.isFailed());
    EXPECT_TRUE(missing.reason().startsWith(missingDir + ": ")) << missing.reason().toStdString();
    const QString tooLong = dir.filePath("long.wav");
    // One frame past MaxWavFrames is refused with the WavTooLong reason, and nothing is left at
    // the path.
    const Result<void> tooLongWritten = WriteWavFile(tooLong, mix, 0, MaxWavFrames() + 1);
    EXPECT_TRUE(tooLongWritten.isFailed());
    EXPECT_EQ(tooLongWritten.reason(), WavTooLong(tooLong));
    EXPECT_FALSE(QFile::exists(tooLong));
}
