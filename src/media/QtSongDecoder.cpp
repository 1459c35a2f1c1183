/*
 * Decodes one file at a time with a QAudioDecoder asked for 44.1 kHz 16-bit stereo, appending each
 * buffer it delivers to a shared Pcm until the decoder reports finished or an error. start() drops
 * any earlier decode, builds the decoder and wires its signals. takeBuffers() drains whatever is
 * ready and rearms the stall timer. finish() and fail() both call cancel() before they emit, so
 * the decoder is cut loose and released before receivers react. decodeFile() runs the same path
 * inside a local event loop for callers that must wait.
 */
#include "media/QtSongDecoder.h"

#include <QAudioDecoder>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

namespace Voske {

QtSongDecoder::QtSongDecoder(QObject *parent) : SongDecoder(parent)
{
    // Single-shot, and restarted by every buffer taken, so it fires only after StallTimeoutMs with
    // no buffer at all.
    m_stall.setSingleShot(true);
    m_stall.setInterval(StallTimeoutMs);
    connect(&m_stall, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("デコーダーが応答しません。")); });
}

QtSongDecoder::~QtSongDecoder()
{
    cancel();
}

void QtSongDecoder::start(const QString &path)
{
    // Drops a running decoder first, so its late buffers or signals cannot land in the new
    // decode's Pcm.
    cancel();
    m_path = path;
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        // Said at once: the decoder would not say it in every backend.
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                Q_EMIT failed(QStringLiteral("音声ファイル「%1」が見つかりません。").arg(path));
            },
            Qt::QueuedConnection);
        return;
    }

    m_pcm = std::make_shared<Pcm>();
    m_decoder = new QAudioDecoder(this);
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(ChannelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    m_decoder->setAudioFormat(format);
    m_decoder->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    connect(m_decoder, &QAudioDecoder::bufferReady, this, &QtSongDecoder::takeBuffers);
    // Adds one second of slack to the reported duration. For example, 180000 ms reserves (181000 ×
    // 44100 / 1000) × 2 = 15,964,200 samples.
    connect(m_decoder, &QAudioDecoder::durationChanged, this, [this](qint64 ms) {
        // Room for the whole song at once, so a long song is not copied while growing.
        if (ms > 0)
            m_pcm->samples.reserve((ms + 1000) * SampleRate / 1000 * ChannelCount);
    });
    connect(m_decoder, &QAudioDecoder::finished, this, &QtSongDecoder::finish);
    // qOverload picks the error signal over the error() getter of the same name.
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { fail(m_decoder->errorString()); });
    m_stall.start();
    m_decoder->start();
}

void QtSongDecoder::cancel()
{
    m_stall.stop();
    if (!m_decoder)
        return;
    // Disconnecting before stop() keeps the stopping decoder from calling finish or fail again.
    // deleteLater() is used because cancel() can run inside one of this decoder's own signals,
    // where deleting the sender at once is not allowed.
    m_decoder->disconnect(this);
    m_decoder->stop();
    m_decoder->deleteLater();
    m_decoder = nullptr;
    m_pcm.reset();
}

void QtSongDecoder::takeBuffers()
{
    // Re-checks m_decoder on every pass, because fail() inside the loop clears it.
    while (m_decoder && m_decoder->bufferAvailable()) {
        const QAudioBuffer buffer = m_decoder->read();
        const QAudioFormat format = buffer.format();
        // A buffer in any other format fails the whole decode; nothing here converts it.
        if (format.sampleFormat() != QAudioFormat::Int16 || format.channelCount() != ChannelCount
            || format.sampleRate() != SampleRate) {
            fail(QStringLiteral("デコーダーが 44.1 kHz 16 ビット ステレオに変換できません。"));
            return;
        }
        const qint16 *data = buffer.constData<qint16>();
        // Interleaved samples, two per frame: a buffer of 1024 frames adds 2048 values.
        m_pcm->samples.append(QList<qint16>(data, data + buffer.frameCount() * ChannelCount));
        m_stall.start();
    }
}

void QtSongDecoder::finish()
{
    // Reads buffers still queued when finished arrives; if one fails the format check, m_decoder
    // is null and nothing is emitted here.
    takeBuffers();
    if (!m_decoder)
        return;
    // Taken out before cancel(), which would otherwise drop the only reference.
    std::shared_ptr<const Pcm> pcm = std::move(m_pcm);
    cancel();
    Q_EMIT finished(pcm);
}

void QtSongDecoder::fail(const QString &reason)
{
    cancel();
    Q_EMIT failed(QStringLiteral("音声ファイル「%1」を読み込めません: %2").arg(m_path, reason));
}

std::shared_ptr<const Pcm> QtSongDecoder::decodeFile(const QString &path, QString *error)
{
    // The stall timer ends a decoder that stops producing, so the loop cannot wait forever. On
    // failure the result stays null and *error (when given) holds the reason.
    QtSongDecoder decoder;
    QEventLoop loop;
    std::shared_ptr<const Pcm> result;
    connect(&decoder, &SongDecoder::finished, &loop, [&](std::shared_ptr<const Pcm> pcm) {
        result = std::move(pcm);
        loop.quit();
    });
    connect(&decoder, &SongDecoder::failed, &loop, [&](const QString &reason) {
        if (error)
            *error = reason;
        loop.quit();
    });
    decoder.start(path);
    loop.exec();
    return result;
}

} // namespace Voske
