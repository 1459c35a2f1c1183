/*
 * Decodes a song on a worker thread into a Pcm that readers can follow as it fills, or decodes it
 * synchronously with decodeFile. A generation counter ties each worker to the decode whose end is
 * still awaited. cancel raises the cancel flag, interrupts the stream the worker has published
 * under the mutex, joins the worker and bumps the generation. The worker always finishes the Pcm
 * and, unless cancelled, posts one queued call that joins it and emits finished or failed, but
 * only if its generation is still current.
 */
#include "audio/SongDecoder.h"

#include <exception>

namespace Voske {

StreamSongDecoder::StreamSongDecoder(SongStreamOpener open, QObject *parent)
    : SongDecoder(parent), m_open(std::move(open))
{
}

StreamSongDecoder::~StreamSongDecoder()
{
    // Joins any worker, so the thread never runs on after this object is gone.
    cancel();
}

std::shared_ptr<const Pcm> StreamSongDecoder::start(const QString &path)
{
    // Joins the previous worker first: assigning to a joinable std::thread would call
    // std::terminate.
    cancel();
    auto pcm = std::make_shared<Pcm>();
    m_cancelled = false;
    m_running = true;
    // cancel has already bumped the counter, so this decode's generation differs from every
    // earlier one.
    m_worker = std::thread(&StreamSongDecoder::decode, this, path, pcm, ++m_generation);
    return pcm;
}

void StreamSongDecoder::cancel()
{
    m_cancelled = true;
    {
        std::lock_guard lock(m_streamMutex);
        // Held under the same lock the worker uses to clear the pointer, so the stream cannot be
        // destroyed between the check and the call.
        if (m_stream)
            m_stream->interrupt();
    }
    if (m_worker.joinable())
        m_worker.join();
    // An end already on its way belongs to the old decode.
    ++m_generation;
    m_running = false;
}

void StreamSongDecoder::decode(QString path, std::shared_ptr<Pcm> pcm, int generation)
{
    Result<std::unique_ptr<SongStream>> opened = m_open(path);
    // Starts as the open failure's reason; after a successful open it is replaced by the stream's
    // error, which is empty at a normal end.
    QString error = opened.reason();
    if (opened) {
        const std::unique_ptr<SongStream> stream = std::move(opened).value();
        {
            std::lock_guard lock(m_streamMutex);
            m_stream = stream.get();
        }
        // What the decoding throws ends it as a failure, not the program.
        try {
            while (!m_cancelled) {
                const std::span<qint16> room = pcm->space();
                const qint64 frames = stream->read(room.data(), qint64(room.size()) / ChannelCount);
                if (frames <= 0) {
                    error = stream->error();
                    break;
                }
                pcm->commit(frames);
            }
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // Cleared while the stream is still alive, since the stream is destroyed at the end of
        // this block.
        std::lock_guard lock(m_streamMutex);
        m_stream = nullptr;
    }
    // Finished in every case, even after a failure or a cancel, so that readers see the Pcm as
    // complete.
    pcm->finish();
    if (m_cancelled)
        return;
    // The one word to the window's thread; it is dropped if the decoder has
    // gone or started another song meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, generation, error] {
            if (generation != m_generation)
                return;
            m_running = false;
            // The worker has posted this call and is returning, so the join waits at most for
            // that.
            if (m_worker.joinable())
                m_worker.join();
            if (error.isEmpty())
                Q_EMIT finished();
            else
                Q_EMIT failed(error);
        },
        Qt::QueuedConnection);
}

Result<std::shared_ptr<const Pcm>> StreamSongDecoder::decodeFile(const QString &path) const
{
    Result<std::unique_ptr<SongStream>> opened = m_open(path);
    if (!opened)
        return Result<std::shared_ptr<const Pcm>>::from(opened);
    const std::unique_ptr<SongStream> stream = std::move(opened).value();
    auto pcm = std::make_shared<Pcm>();
    for (;;) {
        const std::span<qint16> room = pcm->space();
        const qint64 frames = stream->read(room.data(), qint64(room.size()) / ChannelCount);
        if (frames <= 0)
            break;
        pcm->commit(frames);
    }
    pcm->finish();
    if (const QString reason = stream->error(); !reason.isEmpty())
        return Failed{reason};
    return std::shared_ptr<const Pcm>(std::move(pcm));
}

} // namespace Voske
