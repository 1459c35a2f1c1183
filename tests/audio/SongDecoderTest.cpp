/*
 * Tests the decoder on WAV files: one in the playing format comes back sample for sample, mono at
 * another rate comes back as stereo at 44100 Hz, and files that cannot be read fail with an error
 * that names the path.
 */
#include "audio/WavFile.h"
#include "media/QtSongDecoder.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

using namespace Voske;
using namespace Voske::Testing;

namespace {

QByteArray monoWav8kHz16bit(const QList<qint16> &samples, int rate)
{
    // Starts from the stereo header for no frames, then rewrites the channel count, sample rate,
    // byte rate, block align and both sizes at their standard WAV offsets for 16-bit mono at the
    // given rate.
    QByteArray bytes = WavHeader(0);
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    put16(22, 1);
    put32(24, quint32(rate));
    put32(28, quint32(rate * 2));
    put16(32, 2);
    put32(40, quint32(samples.size() * 2));
    put32(4, quint32(36 + samples.size() * 2));
    for (qint16 s : samples) {
        char le[2];
        qToLittleEndian(s, le);
        bytes.append(le, 2);
    }
    return bytes;
}

} // namespace

TEST(SongDecoderTest, WavOfThePlayingFormatDecodesToTheSameSamples)
{
    QTemporaryDir dir;
    auto song = std::make_shared<Pcm>();
    // 44100 frames make one second; left and right differ on every frame and together span most of
    // the 16-bit range.
    for (int i = 0; i < 44100; ++i)
        song->samples << qint16((i * 7919) % 60000 - 30000) << qint16(-i % 30000);
    // The non-ASCII name checks that the path reaches the decoder intact.
    const QString path = dir.filePath("曲.wav");
    ASSERT_EQ(WriteWavFile(path, Mixer(song, {}, {}), 0, song->frames()), QString());

    QString error;
    const auto decoded = QtSongDecoder::decodeFile(path, &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(decoded->samples, song->samples);
}

TEST(SongDecoderTest, OtherRatesAndMonoBecomeStereoAt44100)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mono.wav");
    WriteBytes(path, monoWav8kHz16bit(QList<qint16>(22050, 8000), 22050));
    QString error;
    const auto decoded = QtSongDecoder::decodeFile(path, &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    // 22050 mono frames at 22050 Hz last one second, so about 44100 frames should come out; the
    // tolerance allows for the rate conversion.
    EXPECT_NEAR(double(decoded->frames()), 44100.0, 64.0);
    // Both channels carry the mono signal.
    const qint64 middle = decoded->frames() / 2;
    EXPECT_NEAR(decoded->samples[middle * 2], 8000, 80);
    EXPECT_EQ(decoded->samples[middle * 2], decoded->samples[middle * 2 + 1]);
}

TEST(SongDecoderTest, WhatCannotBeDecodedFailsWithTheFileName)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.ogg");
    WriteBytes(garbage, QByteArray(5000, 'x'));
    for (const QString &path : {garbage, dir.filePath("missing.ogg")}) {
        QString error;
        // A file of junk bytes and a file that does not exist must both fail.
        EXPECT_FALSE(QtSongDecoder::decodeFile(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}
