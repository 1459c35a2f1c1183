#pragma once

// What a song may be before it is decoded: decoding resamples every song to
// 44.1 kHz, so a file that says 1 Hz would grow 44,100-fold, and a song of
// days would fill the memory. Such files are refused with a message.

#include <QByteArray>
#include <QString>

namespace Voske {

constexpr int MinSongSampleRate = 8000;
constexpr int MaxSongSampleRate = 192000;
constexpr qint64 MaxSongSeconds = 30 * 60;

// Why the song cannot be decoded, from its first bytes, or empty. Only WAV
// files say their sample rate where it can be read before decoding; other
// formats are left to the decoder.
QString SongHeaderProblem(const QByteArray &head);

// The same for a file: its first bytes.
QString SongFileProblem(const QString &path);

// Why a song of this length cannot be kept, or empty.
QString SongDurationProblem(qint64 milliseconds);

} // namespace Voske
