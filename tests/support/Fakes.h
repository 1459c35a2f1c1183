#pragma once

// Scripted stand-ins for the interfaces through which the program asks the
// user or the system. Each records what it was asked.

#include "base/Platform.h"
#include "audio/SongDecoder.h"
#include "audio/SoundOutput.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace Voske::Testing {

class ScriptedPrompt final : public Prompt
{
public:
    // Answers given in order; running out is a test failure.
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::deque<std::optional<QString>> openPaths;
    std::deque<std::optional<QString>> savePaths;
    std::deque<std::optional<RgbColor>> colors;
    std::deque<std::optional<QString>> folderPaths;

    QList<MessageRequest> messages;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<FileDialogRequest> folderRequests;
    QStringList inputPrompts;

    Answer message(const MessageRequest &request) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<RgbColor> chooseColor(const RgbColor &initial) override;
    std::optional<QString> chooseFolder(const FileDialogRequest &request) override;
};

class CountingBeeper final : public Beeper
{
public:
    int count = 0;
    void beep() override { ++count; }
};

class RecordingLauncher final : public Launcher
{
public:
    struct Call { QString program; QStringList arguments; bool withFocus; };
    QList<Call> calls;
    bool result = true;
    bool start(const QString &program, const QStringList &arguments, bool withFocus) override
    {
        calls.append({program, arguments, withFocus});
        return result;
    }
};

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDate date = QDate(1999, 11, 3)) : date(date) {}
    QDate date;
    QDate today() const override { return date; }
};

class RecordingProgress final : public ProgressSink
{
public:
    QStringList statuses;
    int maximum = -1;
    int lastValue = -1;
    int steps = 0;
    bool running = false;
    void begin(const QString &status, int max) override
    {
        statuses << status;
        maximum = max;
        running = true;
    }
    void setValue(int value) override { lastValue = value; ++steps; }
    void setStatus(const QString &status) override { statuses << status; }
    void end() override { running = false; }
};

// A sound device under the test's control: it takes frames when the test
// pulls them and reports as played what the test says.
class ScriptedSoundOutput final : public SoundOutput
{
public:
    bool deviceThere = true;
    FrameSource *source = nullptr;
    qint64 played = 0;
    int stops = 0;

    Result<void> start(FrameSource *s) override
    {
        played = 0;
        source = deviceThere ? s : nullptr;
        if (!deviceThere)
            return Failed{QStringLiteral("no device here")};
        return {};
    }
    void stop() override
    {
        ++stops;
        source = nullptr;
    }
    qint64 playedFrames() const override { return played; }

    // Takes frames from the stream as the device would.
    QList<qint16> pull(qint64 frames);
};

class ManualElapsedClock final : public ElapsedClock
{
public:
    qint64 nanoseconds = 5'000'000'000;
    qint64 elapsedNanoseconds() const override { return nanoseconds; }
    // Events are stamped on this clock, in milliseconds.
    qint64 nanosecondsAtEvent(quint64 eventTimestampMs) const override
    {
        return qint64(eventTimestampMs) * 1000000;
    }
};

// A song decoder under the test's control: the test delivers the song's
// frames when it likes. Every frame can be told apart and none is silent:
// see SongSample.
class ScriptedSongDecoder final : public SongDecoder
{
public:
    QStringList started;
    int cancels = 0;

    std::shared_ptr<const Pcm> start(const QString &path) override;
    void cancel() override;
    bool isRunning() const override { return m_pcm != nullptr; }

    // Decodes the next frames of the song.
    void deliver(qint64 frames);
    // The song ends after what was delivered, or fails.
    void finish();
    void fail(const QString &reason);
    qint64 delivered() const;

private:
    std::shared_ptr<Pcm> m_pcm;
};

// The scripted song's sample of a frame on a channel: never 0.
qint16 SongSample(qint64 frame, int channel);

// A song of SongSample's samples as a stream, read in pieces of uneven
// sizes, that may fail after some frames or never end.
class ScriptedSongStream final : public SongStream
{
public:
    qint64 length = 0;
    qint64 failAfter = -1; // frames before the failure; -1: none
    bool endless = false;
    qint64 at = 0;

    qint64 read(qint16 *out, qint64 maxFrames) override;
    QString error() const override;
};

} // namespace Voske::Testing

#include "chart/model/ChartDocument.h"

#include <ostream>

namespace Voske {
// Readable failure messages for whole charts and bar lines.
void PrintTo(const Chart &chart, std::ostream *os);
void PrintTo(const BarLine &line, std::ostream *os);
} // namespace Voske
