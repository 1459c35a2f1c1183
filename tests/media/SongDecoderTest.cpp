/*
 * Checks that the song decoders turn audio files into stereo Pcm at SampleRate, and how each
 * decode ends. GstSongDecoder::decodeFile and OpenGstSongStream are given WAVs built here, files
 * they cannot read, and rates and lengths outside what SongFileProblem, SongHeaderProblem and
 * SongDurationProblem allow. StreamSongDecoder gets a factory that hands it a scripted or stuck
 * SongStream. The tests then watch its finished and failed signals, isRunning, and the Pcm that
 * start returns. The waits spin the event loop that main creates.
 */
#include "audio/Mixer.h"
#include "audio/SongLimits.h"
#include "audio/WavFile.h"
#include "media/GstSongDecoder.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Despite the name, this takes any rate. It starts from WavHeader(0) and overwrites fields at the
// canonical 44-byte offsets: 22 channels (1), 24 rate, 28 byte rate (rate × 2), 32 block align
// (2), 40 data size, and 4 RIFF size (36 + data). The samples follow in little-endian order. For
// 8000 samples at 8000 Hz, the byte rate is 16000, the data is 16000 bytes and the RIFF size is
// 16036.
QByteArray monoWav8kHz16bit(const QList<qint16> &samples, int rate)
{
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
    QList<qint16> samples;
    // One second of interleaved stereo. The left channel steps by 7919 modulo 60000, giving values
    // from -30000 to 29999, so neighbouring samples differ. The right channel counts down, so a
    // swapped or dropped channel shows.
    for (int i = 0; i < 44100; ++i)
        samples << qint16((i * 7919) % 60000 - 30000) << qint16(-i % 30000);
    const auto song = std::make_shared<Pcm>(samples);
    const QString path = dir.filePath("曲.wav");
    // The WAV is written from a Mixer over this song alone, for frames 0 to song->frames().
    // Decoding it must give back every sample exactly.
    ASSERT_TRUE(WriteWavFile(path, Mixer(song, {}, {}), 0, song->frames()));

    const Result<std::shared_ptr<const Pcm>> decoded = GstSongDecoder().decodeFile(path);
    ASSERT_TRUE(decoded) << decoded.reason().toStdString();
    EXPECT_EQ(decoded.value()->samples(), song->samples());
}

TEST(SongDecoderTest, OtherRatesAndMonoBecomeStereoAt44100)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mono.wav");
    // One second of a constant 8000 at 22050 Hz, mono. It should come out near 44100 frames; the
    // 64-frame tolerance allows for the resampler's edges.
    WriteBytes(path, monoWav8kHz16bit(QList<qint16>(22050, 8000), 22050));
    const Result<std::shared_ptr<const Pcm>> decoded = GstSongDecoder().decodeFile(path);
    ASSERT_TRUE(decoded) << decoded.reason().toStdString();
    const Pcm &pcm = *decoded.value();
    EXPECT_NEAR(double(pcm.frames()), 44100.0, 64.0);
    // Both channels carry the mono signal.
    const qint64 middle = pcm.frames() / 2;
    // The middle frame is far from the resampler's edges, so the constant should hold there. Index
    // middle*2 is the left sample and +1 is the right.
    EXPECT_NEAR(pcm.samples()[middle * 2], 8000, 80);
    EXPECT_EQ(pcm.samples()[middle * 2], pcm.samples()[middle * 2 + 1]);
}

TEST(SongDecoderTest, WhatCannotBeDecodedFailsWithTheFileName)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.ogg");
    // Bytes that are no audio, and a path never created: both must fail with the path inside the
    // reason.
    WriteBytes(garbage, QByteArray(5000, 'x'));
    for (const QString &path : {garbage, dir.filePath("missing.ogg")}) {
        const Result<std::shared_ptr<const Pcm>> decoded = GstSongDecoder().decodeFile(path);
        EXPECT_TRUE(decoded.isFailed()) << path.toStdString();
        EXPECT_TRUE(decoded.reason().contains(path)) << decoded.reason().toStdString();
    }
}

namespace {

// The interleaved samples a ScriptedSongStream yields for its first frames. Comparing against this
// for any frame count shows that nothing collected was lost or reordered.
QList<qint16> songSamples(qint64 frames)
{
    QList<qint16> samples;
    for (qint64 f = 0; f < frames; ++f)
        samples << SongSample(f, 0) << SongSample(f, 1);
    return samples;
}

} // namespace

// The decoder's own thread fills the song and says only that it ended.
TEST(StreamSongDecoderTest, DecodesOnItsThreadAndEndsOnce)
{
    struct Case { qint64 length; qint64 failAfter; };
    // The cases are a full song, an empty song, and a 70000-frame song whose stream fails after
    // 40000 frames. A failAfter of -1 means no failure.
    for (const Case c : {Case{100000, -1}, Case{0, -1}, Case{70000, 40000}}) {
        StreamSongDecoder decoder([c](const QString &) -> Result<std::unique_ptr<SongStream>> {
            auto stream = std::make_unique<ScriptedSongStream>();
            stream->length = c.length;
            stream->failAfter = c.failAfter;
            return stream;
        });
        QSignalSpy finished(&decoder, &SongDecoder::finished);
        QSignalSpy failed(&decoder, &SongDecoder::failed);
        // start hands back the Pcm at once, while the decode runs on another thread. That is why
        // isRunning is already true here.
        const auto pcm = decoder.start(QStringLiteral("song"));
        EXPECT_TRUE(decoder.isRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !decoder.isRunning(); }, 10000));
        // The Pcm is complete both when the stream ended and when it failed.
        EXPECT_TRUE(pcm->isComplete());
        if (c.failAfter < 0) {
            EXPECT_EQ(finished.size(), 1);
            EXPECT_EQ(pcm->samples(), songSamples(c.length));
        } else {
            ASSERT_EQ(failed.size(), 1);
            EXPECT_EQ(failed[0][0].toString(), QStringLiteral("broken"));
            // What came before the failure is kept.
            EXPECT_EQ(pcm->samples(), songSamples(pcm->frames()));
            EXPECT_GE(pcm->frames(), 40000);
        }
        // Zero-time wait delivers any queued signals. Afterwards there must be exactly one of
        // finished or failed, never both and never a repeat.
        QTest::qWait(0);
        EXPECT_EQ(finished.size() + failed.size(), 1);
    }
}

TEST(StreamSongDecoderTest, CancelEndsADecodeWithoutAWord)
{
    StreamSongDecoder decoder([](const QString &) -> Result<std::unique_ptr<SongStream>> {
        auto stream = std::make_unique<ScriptedSongStream>();
        // An endless stream never ends on its own; only start or cancel can stop it.
        stream->endless = true;
        return stream;
    });
    QSignalSpy finished(&decoder, &SongDecoder::finished);
    const auto first = decoder.start(QStringLiteral("a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->frames() > 0; }, 10000));
    const auto second = decoder.start(QStringLiteral("b")); // cancels the first
    EXPECT_TRUE(first->isComplete());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->frames() > 100000; }, 10000));
    // isRunning is false as soon as cancel returns. The second Pcm is complete and consistent, and
    // neither decode emits finished.
    decoder.cancel();
    EXPECT_FALSE(decoder.isRunning());
    EXPECT_TRUE(second->isComplete());
    EXPECT_EQ(second->samples(), songSamples(second->frames()));
    QTest::qWait(0);
    EXPECT_TRUE(finished.isEmpty());
}

// A decoder that never delivers, as one does that lacks a plugin: its read
// waits until it is interrupted (or half a minute).
class StuckSongStream final : public SongStream
{
public:
    // Set on the decoder's thread inside read and polled from the test thread, hence atomic.
    std::atomic<bool> reading{false};

    // Waits on m_wake until interrupt sets m_interrupted or 30 s pass, then reports 0 frames. The
    // predicate is checked under the mutex, so an interrupt that comes before the wait starts is
    // not missed.
    qint64 read(qint16 *, qint64) override
    {
        std::unique_lock lock(m_mutex);
        reading = true;
        m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_interrupted; });
        return 0;
    }
    QString error() const override { return QStringLiteral("stuck"); }
    // Sets the flag under the mutex and notifies after releasing it, so a waiting reader wakes and
    // sees the flag.
    void interrupt() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_interrupted = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

TEST(SongDecoderTest, CancelDoesNotWaitForAStuckDecoder)
{
    StuckSongStream *stuck = nullptr;
    StreamSongDecoder decoder([&stuck](const QString &) -> Result<std::unique_ptr<SongStream>> {
        auto stream = std::make_unique<StuckSongStream>();
        stuck = stream.get();
        return stream;
    });
    QSignalSpy failed(&decoder, &SongDecoder::failed);
    const auto pcm = decoder.start(QStringLiteral("a"));
    // Waits until the thread is blocked inside read, so cancel meets a stream that is actually
    // stuck.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stuck && stuck->reading; }, 10000));
    QElapsedTimer cancelling;
    cancelling.start();
    decoder.cancel();
    // Far below the stream's 30 s wait, so cancel did not sit out the blocked read.
    EXPECT_LT(cancelling.elapsed(), 5000);
    EXPECT_FALSE(decoder.isRunning());
    EXPECT_TRUE(pcm->isComplete());
    QTest::qWait(0);
    EXPECT_TRUE(failed.isEmpty()); // a cancelled decode says nothing

    // GStreamer's stream stops reading once interrupted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.wav"));
    WriteBytes(path, monoWav8kHz16bit(QList<qint16>(8000, 100), 8000));
    Result<std::unique_ptr<SongStream>> opened = OpenGstSongStream(path);
    ASSERT_TRUE(opened) << opened.reason().toStdString();
    const std::unique_ptr<SongStream> stream = std::move(opened).value();
    stream->interrupt();
    // 4410 frames of ChannelCount samples. The stream was interrupted before its first read, so it
    // must deliver nothing.
    std::vector<qint16> piece(4410 * ChannelCount);
    EXPECT_EQ(stream->read(piece.data(), 4410), 0);
}

TEST(SongDecoderTest, RatesFarFrom44100AndSongsPastHalfAnHourAreRefused)
{
    // A tiny file that says 1 Hz would be resampled into gigabytes.
    QTemporaryDir dir;
    struct Case { int rate; bool refused; };
    // Both ends of 8000 to 192000 Hz are accepted. One Hz beyond either end is refused, and so is
    // 1 Hz.
    const Case cases[] = {{1, true}, {7999, true}, {8000, false}, {192000, false}, {192001, true}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("rate%1.wav").arg(c.rate));
        WriteBytes(path, monoWav8kHz16bit(QList<qint16>(8000, 100), c.rate));
        // The header check alone decides the rate. For refused rates, decodeFile must also fail
        // with the path and the rate in its reason.
        EXPECT_EQ(SongFileProblem(path).isEmpty(), !c.refused) << c.rate;
        if (!c.refused)
            continue;
        const Result<std::shared_ptr<const Pcm>> decoded = GstSongDecoder().decodeFile(path);
        EXPECT_TRUE(decoded.isFailed()) << c.rate;
        EXPECT_EQ(decoded.reason(), QStringLiteral("音声ファイル「%1」を読み込めません: サンプリング周波数 %2 Hz "
                                        "の音声は使えません（8000～192000 Hz）")
                             .arg(path)
                             .arg(c.rate));
    }
    // A chunk before "fmt " is stepped over; what is not a WAV is left to the decoder.
    QByteArray listFirst = monoWav8kHz16bit({}, 1);
    // Inserts a 12-byte LIST chunk right after RIFF/WAVE, at offset 12: its id, a little-endian
    // length of 4, and four payload bytes. The 1 Hz rate in the fmt chunk behind it must still be
    // found.
    listFirst.insert(12, QByteArray("LIST\x04\0\0\0abcd", 12));
    EXPECT_FALSE(SongHeaderProblem(listFirst).isEmpty());
    // Bytes that do not start as a WAV produce no problem here; the decoder judges them instead.
    EXPECT_EQ(SongHeaderProblem("OggS and more bytes"), QString());

    // Past the limit a stream fails, whatever the format says of its length
    // (only a WAV says it before decoding): 30 minutes and 2 seconds of
    // silence, sparse on the disk, decoded piece by piece.
    {
        // At 8000 Hz mono this is (MaxSongSeconds + 2) × 8000 samples. With the 30 minutes the
        // messages name, that is 1802 × 8000 = 14416000 samples, or 28832000 data bytes.
        const qint64 samples = (MaxSongSeconds + 2) * 8000;
        const QString path = dir.filePath(QStringLiteral("long.wav"));
        QByteArray header = monoWav8kHz16bit({}, 8000);
        // Only the data and RIFF sizes are patched into the header. resize then pads the file with
        // zeros up to that length.
        qToLittleEndian(quint32(samples * 2), header.data() + 40);
        qToLittleEndian(quint32(36 + samples * 2), header.data() + 4);
        WriteBytes(path, header);
        QFile file(path);
        ASSERT_TRUE(file.resize(header.size() + samples * 2));
        Result<std::unique_ptr<SongStream>> opened = OpenGstSongStream(path);
        ASSERT_TRUE(opened) << opened.reason().toStdString();
        const std::unique_ptr<SongStream> stream = std::move(opened).value();
        std::vector<qint16> piece(44100 * ChannelCount);
        qint64 frames = 0;
        // Reads one-second pieces until read reports 0 frames, counting the frames at the output
        // rate.
        while (const qint64 read = stream->read(piece.data(), 44100))
            frames += read;
        // The stream stops after the limit but before the file's true end, and error() names the
        // path.
        EXPECT_GE(frames, MaxSongSeconds * SampleRate);
        EXPECT_LT(frames, (MaxSongSeconds + 2) * SampleRate);
        EXPECT_EQ(stream->error(), QStringLiteral("音声ファイル「%1」を読み込めません: "
                                                  "30分を超える音声は使えません")
                                       .arg(path));
    }
    // The limit counts milliseconds and includes its end: exactly 1800000 ms passes, and one more
    // is refused.
    EXPECT_EQ(SongDurationProblem(30 * 60 * 1000), QString());
    EXPECT_EQ(SongDurationProblem(30 * 60 * 1000 + 1), QString("30分を超える音声は使えません"));
}
