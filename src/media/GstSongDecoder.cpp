#include "media/GstSongDecoder.h"

#include "audio/SongLimits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

// Songs are decoded by GStreamer directly rather than through Qt's audio
// decoder: that one hands each small buffer of the decoder (about 13,000 for
// a five-minute song) to the thread that owns it as a queued signal and copies
// it twice, costing several times what decoding itself does. Here the
// decoder's buffers are queued as they are on its own thread, the reader is
// woken once per 100 ms of them, and they are copied once, into the reader's
// PCM.

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::GstSongDecoder)
};
} // namespace

namespace {

constexpr int BytesPerFrame = ChannelCount * 2;

QString cannotRead(const QString &path, const QString &reason)
{
    return Texts::tr("音声ファイル「%1」を読み込めません: %2").arg(path, reason);
}

// The decoder's streaming thread hands its buffers over in the appsink's
// callback, into a queue of its own: the reader is woken once per 100 ms of
// audio, not once per buffer.
class GstSongStream final : public SongStream
{
public:
    explicit GstSongStream(const QString &path) : m_path(path) {}

    ~GstSongStream() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_roomFree.notify_all();
        if (m_pipeline) {
            gst_element_set_state(m_pipeline, GST_STATE_NULL);
            gst_object_unref(m_pipeline);
        }
        for (Mapped &mapped : m_buffers)
            release(mapped);
        if (m_bus)
            gst_object_unref(m_bus);
    }

    bool open()
    {
        // Whatever the file holds is converted to the one format playback uses.
        const QByteArray description =
            QByteArrayLiteral("filesrc name=file ! decodebin ! audioconvert ! audioresample ! "
                              "audio/x-raw,format=")
            + (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "S16LE" : "S16BE")
            + ",rate=" + QByteArray::number(SampleRate) + ",channels="
            + QByteArray::number(ChannelCount)
            + ",layout=interleaved ! appsink name=sink sync=false enable-last-sample=false";
        GError *error = nullptr;
        m_pipeline = gst_parse_launch(description.constData(), &error);
        if (error || !m_pipeline) {
            m_error = cannotRead(m_path, error ? QString::fromUtf8(error->message) : QString());
            if (error)
                g_error_free(error);
            return false;
        }
        GstElement *file = gst_bin_get_by_name(GST_BIN(m_pipeline), "file");
        g_object_set(file, "location",
                     QFile::encodeName(QFileInfo(m_path).absoluteFilePath()).constData(), nullptr);
        gst_object_unref(file);
        GstElement *sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "sink");
        GstAppSinkCallbacks callbacks{};
        callbacks.eos = [](GstAppSink *, gpointer self) {
            static_cast<GstSongStream *>(self)->ended();
        };
        callbacks.new_sample = [](GstAppSink *appSink, gpointer self) {
            return static_cast<GstSongStream *>(self)->take(appSink);
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
        gst_object_unref(sink);
        m_bus = gst_element_get_bus(m_pipeline);
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        return true;
    }

    qint64 read(qint16 *out, qint64 maxFrames) override
    {
        qint64 stalledMs = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // A song longer than any chart's would fill the memory of whoever
            // keeps it: the stream fails past the limit, whatever the format.
            if (m_delivered > MaxSongSeconds * SampleRate && !m_failed) {
                m_error = cannotRead(m_path, SongDurationProblem(m_delivered * 1000 / SampleRate));
                m_failed = true;
            }
            if (m_failed || m_interrupted)
                return 0;
            if (m_queued >= BytesPerFrame && (m_eos || m_queued >= StepBytes)) {
                // Straight from the decoder's buffers into out.
                qint64 frames = 0;
                while (frames < maxFrames && !m_buffers.empty()) {
                    Mapped &front = m_buffers.front();
                    const qint64 n = std::min<qint64>(
                        maxFrames - frames, qint64(front.map.size - front.taken) / BytesPerFrame);
                    std::memcpy(out + frames * ChannelCount, front.map.data + front.taken,
                                n * BytesPerFrame);
                    front.taken += n * BytesPerFrame;
                    m_queued -= n * BytesPerFrame;
                    frames += n;
                    if (front.map.size - front.taken < BytesPerFrame) {
                        m_queued -= qsizetype(front.map.size - front.taken);
                        release(front);
                        m_buffers.pop_front();
                    }
                }
                m_delivered += frames;
                lock.unlock();
                m_roomFree.notify_one();
                return frames;
            }
            if (m_eos || m_failed)
                return 0;
            lock.unlock();
            if (failedOnBus()) {
                lock.lock();
                m_failed = true;
                return 0;
            }
            lock.lock();
            constexpr int WaitMs = 100;
            const qsizetype before = m_queued;
            m_dataReady.wait_for(lock, std::chrono::milliseconds(WaitMs));
            if (m_queued != before || m_eos) {
                stalledMs = 0;
            } else if ((stalledMs += WaitMs) >= GstSongDecoder::StallTimeoutMs) {
                m_error = cannotRead(m_path, Texts::tr("デコーダーが応答しません。"));
                m_failed = true;
                return 0;
            }
        }
    }

    QString error() const override { return m_error; }

    void interrupt() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_interrupted = true;
        }
        m_dataReady.notify_all();
    }

private:
    // 100 ms of audio, the least the reader is woken for, and a second, the
    // most the queue holds before the decoder waits for the reader.
    static constexpr qsizetype StepBytes = SampleRate / 10 * BytesPerFrame;
    static constexpr qsizetype MostQueued = SampleRate * BytesPerFrame;

    // A decoded buffer, mapped, and how much of it was read.
    struct Mapped
    {
        GstSample *sample;
        GstMapInfo map;
        gsize taken;
    };

    static void release(Mapped &mapped)
    {
        gst_buffer_unmap(gst_sample_get_buffer(mapped.sample), &mapped.map);
        gst_sample_unref(mapped.sample);
    }

    // On the streaming thread: the buffer is queued as it is, not copied.
    GstFlowReturn take(GstAppSink *sink)
    {
        GstSample *sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_EOS;
        Mapped mapped{sample, {}, 0};
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        if (!buffer || !gst_buffer_map(buffer, &mapped.map, GST_MAP_READ)) {
            gst_sample_unref(sample);
            return GST_FLOW_OK;
        }
        std::unique_lock lock(m_mutex);
        m_roomFree.wait(lock, [this] { return m_stopping || m_queued < MostQueued; });
        if (m_stopping) {
            lock.unlock();
            release(mapped);
            return GST_FLOW_FLUSHING;
        }
        m_buffers.push_back(mapped);
        m_queued += qsizetype(mapped.map.size);
        const bool wake = m_queued >= StepBytes;
        lock.unlock();
        if (wake)
            m_dataReady.notify_one();
        return GST_FLOW_OK;
    }

    void ended()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_eos = true;
        }
        m_dataReady.notify_one();
    }

    bool failedOnBus()
    {
        GstMessage *message = gst_bus_pop_filtered(m_bus, GST_MESSAGE_ERROR);
        if (!message)
            return false;
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        m_error = cannotRead(m_path, error ? QString::fromUtf8(error->message) : QString());
        if (error)
            g_error_free(error);
        gst_message_unref(message);
        return true;
    }

    QString m_path;
    QString m_error;
    GstElement *m_pipeline = nullptr;
    GstBus *m_bus = nullptr;
    std::mutex m_mutex; // guards what follows
    std::condition_variable m_dataReady;
    std::condition_variable m_roomFree;
    std::deque<Mapped> m_buffers;
    qsizetype m_queued = 0; // bytes in m_buffers not read yet
    qint64 m_delivered = 0; // frames read so far
    bool m_eos = false;
    bool m_failed = false;
    bool m_interrupted = false;
    bool m_stopping = false;
};

} // namespace

Result<std::unique_ptr<SongStream>> OpenGstSongStream(const QString &path)
{
    // What the path is when it is not a song: said as it is, since "not
    // found" about a folder or a pipe sends the user looking in vain.
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return Failed{Texts::tr("音声ファイル「%1」が見つかりません。").arg(path)};
    if (!file.exists())
        return Failed{Texts::tr("音声ファイル「%1」はリンク先のないリンクです。").arg(path)};
    if (file.isDir())
        return Failed{Texts::tr("音声ファイル「%1」はフォルダです。").arg(path)};
    if (!file.isFile())
        return Failed{Texts::tr("音声ファイル「%1」は通常のファイルではありません"
                                "（パイプやデバイスなど）。").arg(path)};
    if (!file.isReadable())
        return Failed{Texts::tr("音声ファイル「%1」を読む権限がありません。").arg(path)};
    // A rate far from 44.1 kHz would be resampled into more memory than there is.
    if (const QString problem = SongFileProblem(path); !problem.isEmpty())
        return Failed{cannotRead(path, problem)};
    static std::once_flag initialised;
    static QString initError;
    std::call_once(initialised, [] {
        GError *failure = nullptr;
        if (!gst_init_check(nullptr, nullptr, &failure)) {
            initError = failure ? QString::fromUtf8(failure->message) : QStringLiteral("GStreamer");
            if (failure)
                g_error_free(failure);
        }
    });
    if (!initError.isEmpty())
        return Failed{cannotRead(path, initError)};
    auto stream = std::make_unique<GstSongStream>(path);
    if (!stream->open())
        return Failed{stream->error()};
    return Result<std::unique_ptr<SongStream>>(std::move(stream));
}

} // namespace Voske
