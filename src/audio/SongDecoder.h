#pragma once

#include "audio/Pcm.h"
#include "base/Result.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Voske {

// A song decoded in order, piece by piece, on the caller's thread, into
// 44.1 kHz 16-bit stereo PCM. The media layer opens it with the system's
// decoders; everything below the windows sees only this.
class SongStream
{
public:
    virtual ~SongStream() = default;
    // Fills out with up to maxFrames frames, waiting for the decoder; 0 at the
    // end of the song, or when decoding failed (then error() says why).
    virtual qint64 read(qint16 *out, qint64 maxFrames) = 0;
    virtual QString error() const = 0;
    // Makes a read that waits for the decoder, and every later read, return
    // 0 at once, so that a cancel never waits for a stuck decoder. Safe from
    // any thread.
    virtual void interrupt() {}
};

// Opens a song file as a stream, or fails with why.
using SongStreamOpener =
    std::function<Result<std::unique_ptr<SongStream>>(const QString &path)>;

// Decodes a song file in the background into PCM that fills as it goes.
// Playback sees only this, so everything below the windows builds and tests
// without the system's decoders.
class SongDecoder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts decoding into new PCM, returned at once and filled piece by piece
    // (readable from any thread); stops a decode still running. Ends in
    // finished or failed, and the PCM is then complete (after a failure, with
    // what was decoded before it).
    virtual std::shared_ptr<const Pcm> start(const QString &path) = 0;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void finished();
    void failed(const QString &reason);
};

// A song decoder that reads a stream on a thread of its own. Pieces of PCM are
// published as they fill; the window's thread hears only the end, once, and
// reads the PCM's progress when it wants.
class StreamSongDecoder : public SongDecoder
{
    Q_OBJECT

public:
    explicit StreamSongDecoder(SongStreamOpener open, QObject *parent = nullptr);
    ~StreamSongDecoder() override;

    std::shared_ptr<const Pcm> start(const QString &path) override;
    void cancel() override;
    bool isRunning() const override { return m_running; }

    // Decodes a whole file on this thread: the PCM, or why not.
    Result<std::shared_ptr<const Pcm>> decodeFile(const QString &path) const;

private:
    void decode(QString path, std::shared_ptr<Pcm> pcm, int generation);

    SongStreamOpener m_open;
    std::thread m_worker;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_streamMutex; // guards m_stream
    SongStream *m_stream = nullptr; // the worker's stream while it reads
    int m_generation = 0; // of the decode whose end is awaited
    bool m_running = false;
};

} // namespace Voske
