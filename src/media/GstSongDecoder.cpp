#include "media/GstSongDecoder.h"

#include <QFileInfo>
#include <QSysInfo>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <mutex>

// Songs are decoded by GStreamer directly rather than through Qt's audio
// decoder: that one hands each small buffer of the decoder (about 13,000 for
// a five-minute song) to the thread that owns it as a queued signal and copies
// it twice, costing several times what decoding itself does. Here the decoded
// buffers are pulled on the reading thread and copied once, straight into the
// caller's PCM.

namespace Voske {

namespace {

constexpr int BytesPerFrame = ChannelCount * 2;

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("音声ファイル「%1」を読み込めません: %2").arg(path, reason);
}

class GstSongStream final : public SongStream
{
public:
    explicit GstSongStream(const QString &path) : m_path(path) {}

    ~GstSongStream() override
    {
        releaseSample();
        if (m_pipeline) {
            gst_element_set_state(m_pipeline, GST_STATE_NULL);
            gst_object_unref(m_pipeline);
        }
        if (m_sink)
            gst_object_unref(m_sink);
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
            + ",layout=interleaved ! appsink name=sink sync=false max-buffers=32";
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
        m_sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "sink");
        m_bus = gst_element_get_bus(m_pipeline);
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        return true;
    }

    qint64 read(qint16 *out, qint64 maxFrames) override
    {
        qint64 stalledMs = 0;
        for (;;) {
            if (m_sample && m_offset < qint64(m_map.size)) {
                const qint64 frames =
                    std::min<qint64>(maxFrames, (qint64(m_map.size) - m_offset) / BytesPerFrame);
                std::memcpy(out, m_map.data + m_offset, frames * BytesPerFrame);
                m_offset += frames * BytesPerFrame;
                return frames;
            }
            releaseSample();
            if (m_ended || failedOnBus())
                return 0;
            constexpr int WaitMs = 100;
            GstSample *sample =
                gst_app_sink_try_pull_sample(GST_APP_SINK(m_sink), WaitMs * GST_MSECOND);
            if (!sample) {
                if (gst_app_sink_is_eos(GST_APP_SINK(m_sink))) {
                    m_ended = true;
                } else if ((stalledMs += WaitMs) >= GstSongDecoder::StallTimeoutMs) {
                    m_error = cannotRead(m_path, QStringLiteral("デコーダーが応答しません。"));
                    m_ended = true;
                }
                continue;
            }
            stalledMs = 0;
            m_sample = sample;
            if (!gst_buffer_map(gst_sample_get_buffer(sample), &m_map, GST_MAP_READ)) {
                gst_sample_unref(sample);
                m_sample = nullptr;
                continue;
            }
            m_offset = 0;
        }
    }

    QString error() const override { return m_error; }

private:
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
        m_ended = true;
        return true;
    }

    void releaseSample()
    {
        if (!m_sample)
            return;
        gst_buffer_unmap(gst_sample_get_buffer(m_sample), &m_map);
        gst_sample_unref(m_sample);
        m_sample = nullptr;
    }

    QString m_path;
    QString m_error;
    GstElement *m_pipeline = nullptr;
    GstElement *m_sink = nullptr;
    GstBus *m_bus = nullptr;
    GstSample *m_sample = nullptr;
    GstMapInfo m_map{};
    qint64 m_offset = 0;
    bool m_ended = false;
};

} // namespace

std::unique_ptr<SongStream> OpenGstSongStream(const QString &path, QString *error)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        if (error)
            *error = QStringLiteral("音声ファイル「%1」が見つかりません。").arg(path);
        return nullptr;
    }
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
    if (!initError.isEmpty()) {
        if (error)
            *error = cannotRead(path, initError);
        return nullptr;
    }
    auto stream = std::make_unique<GstSongStream>(path);
    if (!stream->open()) {
        if (error)
            *error = stream->error();
        return nullptr;
    }
    return stream;
}

} // namespace Voske
