/*
 * Writes 16-bit PCM WAV files piece by piece through ReplaceFileInPieces. A header with zero sizes
 * goes in first. Then each piece a WavPieceSource fills is byte-swapped to little-endian if needed
 * and appended. At the end the header is overwritten with the real frame count. WriteWavFile is
 * the source for a mix: it renders from firstFrame on until the requested span runs out.
 * MaxWavFrames keeps both 32-bit size fields of the header from overflowing.
 */
#include "audio/WavFile.h"

#include "audio/Mixer.h"

#include "base/FileWrite.h"

#include <QCoreApplication>
#include <QList>
#include <QtEndian>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::WavFile)
};
} // namespace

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

QString WavTooLong(const QString &path)
{
    return Texts::tr("%1 は書けません: WAV ファイルには長すぎます。").arg(path);
}

qint64 MaxWavFrames()
{
    // The RIFF size field holds 36 plus the data bytes, so that sum must fit in 32 bits. With 4
    // bytes per stereo 16-bit frame this gives (4294967295 - 36) / 4 = 1073741814 frames.
    return (qint64(0xFFFFFFFF) - (HeaderSize - 8)) / BytesPerFrame;
}

QByteArray WavHeader(qint64 frames)
{
    // Frames must not exceed MaxWavFrames, or this cast truncates and the header lies; both
    // writers check before calling.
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

Result<void> WriteWavFile(const QString &path, const Mixer &mix, qint64 firstFrame,
                          qint64 endFrame)
{
    const qint64 frames = std::max<qint64>(endFrame - firstFrame, 0);
    if (frames > MaxWavFrames())
        return Failed{WavTooLong(path)};
    return WriteWavInPieces(path, [&](qint64 at, qint16 *out, qint64 maxFrames) -> Result<qint64> {
        // Once `at` reaches `frames`, count is 0, which ends the writing loop. For example, 100000
        // frames with 65536-frame pieces give 65536, then 34464, then 0.
        const qint64 count = std::min(maxFrames, frames - at);
        mix.render(firstFrame + at, out, count);
        return count;
    });
}

Result<void> WriteWavInPieces(const QString &path, const WavPieceSource &next)
{
    QList<qint16> piece(FramesPerPiece * ChannelCount);
    qint64 frames = 0;
    return ReplaceFileInPieces(path, [&](FilePieces &file) -> Result<void> {
        // The placeholder has to be appended first, because overwrite refuses to write past what
        // has already been appended.
        if (Result<void> header = file.append(WavHeader(0)); !header)
            return header;
        for (;;) {
            const Result<qint64> made = next(frames, piece.data(), FramesPerPiece);
            if (!made)
                return Result<void>::from(made);
            if (made.value() <= 0)
                break;
            // This is checked before appending, so an over-long sound fails the whole write and
            // the old file stays as it was.
            if (frames + made.value() > MaxWavFrames())
                return Failed{WavTooLong(path)};
            // The piece is swapped in place, since the source fills native-order samples and WAV
            // data is little-endian.
            if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
                qToLittleEndian<qint16>(piece.data(), made.value() * ChannelCount, piece.data());
            Result<void> appended = file.append(QByteArrayView(
                reinterpret_cast<const char *>(piece.constData()), made.value() * BytesPerFrame));
            if (!appended)
                return appended;
            frames += made.value();
        }
        // The sizes in the header are known only now.
        return file.overwrite(0, WavHeader(frames));
    });
}

} // namespace Voske
