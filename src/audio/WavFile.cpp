#include "audio/WavFile.h"

#include "audio/Mixer.h"

#include <QSaveFile>
#include <QtEndian>

namespace Voske {

namespace {

constexpr int BytesPerFrame = ChannelCount * 2;
constexpr qint64 HeaderSize = 44;
constexpr qint64 FramesPerPiece = 65536;

void appendLe32(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

} // namespace

qint64 MaxWavFrames()
{
    return (qint64(0xFFFFFFFF) - (HeaderSize - 8)) / BytesPerFrame;
}

QByteArray WavHeader(qint64 frames)
{
    const quint32 dataBytes = quint32(frames * BytesPerFrame);
    QByteArray header;
    header.reserve(HeaderSize);
    header.append("RIFF");
    appendLe32(header, quint32(HeaderSize - 8) + dataBytes);
    header.append("WAVEfmt ");
    appendLe32(header, 16);                       // size of the format chunk
    appendLe16(header, 1);                        // PCM
    appendLe16(header, ChannelCount);
    appendLe32(header, SampleRate);
    appendLe32(header, SampleRate * BytesPerFrame); // bytes per second
    appendLe16(header, BytesPerFrame);
    appendLe16(header, 16);                       // bits per sample
    header.append("data");
    appendLe32(header, dataBytes);
    return header;
}

QString WriteWavFile(const QString &path, const Mixer &mix, qint64 firstFrame, qint64 endFrame)
{
    const qint64 frames = std::max<qint64>(endFrame - firstFrame, 0);
    if (frames > MaxWavFrames())
        return QStringLiteral("%1 は書けません: WAV ファイルには長すぎます。").arg(path);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString());
    bool written = file.write(WavHeader(frames)) == HeaderSize;
    QList<qint16> piece;
    for (qint64 at = firstFrame; written && at < endFrame; at += FramesPerPiece) {
        const qint64 count = std::min(FramesPerPiece, endFrame - at);
        piece.resize(count * ChannelCount);
        mix.render(at, piece.data(), count);
        if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
            qToLittleEndian<qint16>(piece.data(), piece.size(), piece.data());
        const qint64 bytes = count * BytesPerFrame;
        written = file.write(reinterpret_cast<const char *>(piece.constData()), bytes) == bytes;
    }
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1 に書き込めません: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString());
    return {};
}

} // namespace Voske
