/*
 * Implements the scripted fakes. The prompt logs each request and pops a queued answer, the sound
 * output pulls frames from its source on demand, and the decoder hands out a shared PCM buffer
 * that the test fills and then finishes or fails. The stream yields SongSample values in pieces of
 * uneven size. An empty answer queue records a non-fatal gtest failure and returns a fallback, so
 * the test carries on.
 */
#include "Fakes.h"

#include "audio/ChartTiming.h"

#include <gtest/gtest.h>

namespace Voske::Testing {

namespace {
template<typename T>
T take(std::deque<T> &queue, const char *what, const T &fallback)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return fallback;
    }
    const T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

Answer ScriptedPrompt::message(const MessageRequest &request)
{
    messages.append(request);
    // With no answer scripted, the box acts as if cancelled.
    return take(answers, "message box", Answer::Cancel);
}

QString ScriptedPrompt::inputBox(const QString &prompt, const QString &, const QString &)
{
    inputPrompts.append(prompt);
    return take(inputs, "input box", QString());
}

std::optional<QString> ScriptedPrompt::openFile(const FileDialogRequest &request)
{
    openRequests.append(request);
    return take(openPaths, "open dialog", std::optional<QString>());
}

std::optional<QString> ScriptedPrompt::saveFile(const FileDialogRequest &request)
{
    saveRequests.append(request);
    return take(savePaths, "save dialog", std::optional<QString>());
}

std::optional<RgbColor> ScriptedPrompt::chooseColor(const RgbColor &)
{
    // Unlike the other dialogs, the colour request is not recorded and the initial colour is
    // ignored.
    return take(colors, "colour dialog", std::optional<RgbColor>());
}

std::optional<QString> ScriptedPrompt::chooseFolder(const FileDialogRequest &request)
{
    folderRequests.append(request);
    return take(folderPaths, "folder dialog", std::optional<QString>());
}

QList<qint16> ScriptedSoundOutput::pull(qint64 frames)
{
    // Frames are interleaved with ChannelCount samples each, and stay zero when no source is
    // attached.
    QList<qint16> samples(frames * ChannelCount);
    EXPECT_NE(source, nullptr);
    if (source) {
        // The source must fill every frame asked for, not just some.
        EXPECT_EQ(source->readFrames(samples.data(), frames), frames);
    }
    return samples;
}

std::shared_ptr<const Pcm> ScriptedSongDecoder::start(const QString &path)
{
    // Starting again cancels a running song first; cancel counts only when a buffer was live.
    cancel();
    started << path;
    m_pcm = std::make_shared<Pcm>();
    return m_pcm;
}

void ScriptedSongDecoder::cancel()
{
    if (!m_pcm)
        return;
    ++cancels;
    // The buffer is finished before it is dropped, so whoever still shares it sees the end.
    m_pcm->finish();
    m_pcm.reset();
}

void ScriptedSongDecoder::deliver(qint64 frames)
{
    ASSERT_NE(m_pcm, nullptr);
    QList<qint16> samples;
    // Frames continue from those already delivered and the bound stays fixed until the append:
    // with 100 delivered, deliver(50) makes frames 100 to 149.
    for (qint64 f = m_pcm->frames(); f < m_pcm->frames() + frames; ++f)
        samples << SongSample(f, 0) << SongSample(f, 1);
    m_pcm->append(samples.constData(), frames);
    m_pcm->publish();
}

qint64 ScriptedSongDecoder::delivered() const
{
    return m_pcm ? m_pcm->frames() : 0;
}

void ScriptedSongDecoder::finish()
{
    ASSERT_NE(m_pcm, nullptr);
    m_pcm->finish();
    m_pcm.reset();
    // The signal goes out after the reset, so isRunning is already false when slots run.
    Q_EMIT finished();
}

void ScriptedSongDecoder::fail(const QString &reason)
{
    ASSERT_NE(m_pcm, nullptr);
    m_pcm->finish();
    m_pcm.reset();
    Q_EMIT failed(reason);
}

qint64 ScriptedSongStream::read(qint16 *out, qint64 maxFrames)
{
    // Once at reaches failAfter, every read returns 0 and error() reports the failure.
    if (failAfter >= 0 && at >= failAfter)
        return 0;
    // Piece sizes follow 1 + (at*7) mod 3001: at 0 gives 1 frame, then at 1 gives 8 and at 8 gives
    // 57, each capped by maxFrames and, unless endless, by what is left.
    qint64 frames = std::min<qint64>(maxFrames, 1 + (at * 7) % 3001);
    if (!endless)
        frames = std::min(frames, length - at);
    for (qint64 f = 0; f < frames; ++f) {
        out[f * 2] = SongSample(at + f, 0);
        out[f * 2 + 1] = SongSample(at + f, 1);
    }
    at += frames;
    return frames;
}

QString ScriptedSongStream::error() const
{
    return failAfter >= 0 && at >= failAfter ? QStringLiteral("broken") : QString();
}

qint16 SongSample(qint64 frame, int channel)
{
    // frame mod 20000 + 1 lies in 1 to 20000, so it fits qint16 and is never 0; frame 20000 gives
    // 1, and channel 1 gives -1.
    const qint16 value = qint16(frame % 20000 + 1);
    return channel == 0 ? value : qint16(-value);
}

} // namespace Voske::Testing

namespace Voske {
// Prints title, mode, player kind, difficulty and the line texts joined by spaces.
void PrintTo(const Chart &chart, std::ostream *os)
{
    const ChartHeader &h = chart.header;
    *os << "{title=" << h.songTitle.toStdString() << " mode=" << h.mode
        << " player=" << h.playerKind << " level=" << h.difficulty << " lines="
        << chart.lines.texts().join(QLatin1Char(' ')).toStdString() << "}";
}

void PrintTo(const BarLine &line, std::ostream *os)
{
    *os << '"' << line.text().toStdString() << '"';
}
} // namespace Voske
