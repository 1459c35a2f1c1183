/*
 * Plays a FrameSource on the system's default output device. SourceDevice makes the source look
 * like a read-only QIODevice, and a QAudioSink pulls bytes from it. start() checks the device and
 * the format before it opens anything. The sink's processed time is converted into the frames
 * played. The sink holds a raw pointer to the device, so stop() stops and frees the sink before it
 * frees the device.
 */
#include "media/QtSoundOutput.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives tr() the QtSoundOutput translation context inside this file.
    Q_DECLARE_TR_FUNCTIONS(Voske::QtSoundOutput)
};
} // namespace

// The stream's side of a frame source: the sink reads bytes, the source gives frames.
class QtSoundOutput::SourceDevice final : public QIODevice
{
public:
    explicit SourceDevice(FrameSource *source) : m_source(source) {}
    bool isSequential() const override { return true; }
    // A fixed 64 KiB, so the sink always sees data to pull; how much is really given is decided by
    // readFrames().
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Whole frames only: a maxSize of 4098 reads 1024 frames (4096 bytes), and the odd 2 bytes
        // wait for the next read.
        const qint64 frames = maxSize / BytesPerFrame;
        if (frames <= 0)
            return 0;
        return m_source->readFrames(reinterpret_cast<qint16 *>(data), frames) * BytesPerFrame;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Two channels of 16-bit samples: 4 bytes per frame.
    static constexpr qint64 BytesPerFrame = ChannelCount * 2;
    FrameSource *m_source;
};

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput()
{
    stop();
}

Result<void> QtSoundOutput::start(FrameSource *source)
{
    // Any previous stream is released first; each early return leaves nothing open.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return Failed{Texts::tr("音声出力装置がありません")};
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(ChannelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return Failed{Texts::tr("音声出力装置「%1」は 44.1 kHz 16 ビット ステレオを再生できません")
                          .arg(device.description())};
    m_device = std::make_unique<SourceDevice>(source);
    // Opened before the sink starts pulling from it.
    m_device->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(m_device.get());
    if (m_sink->error() != QAudio::NoError) {
        // Frees the sink and device just created, so a failed start leaves no stream behind.
        stop();
        return Failed{Texts::tr("音声出力装置「%1」を開けません").arg(device.description())};
    }
    return {};
}

void QtSoundOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_device.reset();
}

qint64 QtSoundOutput::playedFrames() const
{
    // Microseconds to frames: 500000 µs gives 500000 × 44100 / 1000000 = 22050 frames.
    return m_sink ? m_sink->processedUSecs() * SampleRate / 1000000 : 0;
}

} // namespace Voske
