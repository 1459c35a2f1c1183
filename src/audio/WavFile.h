#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Voske {

class Mixer;

// The most frames a WAV file can hold: its sizes are 32-bit.
qint64 MaxWavFrames();
// Why a track longer than MaxWavFrames is not written.
QString WavTooLong(const QString &path);

// The 44-byte header of a 44.1 kHz, 16-bit, stereo PCM WAV file of that many frames.
QByteArray WavHeader(qint64 frames);

// Writes frames [firstFrame, endFrame) of the mix as such a WAV file, replacing
// the file only when all of it was written. A failure names the file.
Result<void> WriteWavFile(const QString &path, const Mixer &mix, qint64 firstFrame,
                          qint64 endFrame);

// Makes a piece of sound for a WAV file: the frames from `at` on (counted from
// the file's first frame) into out, at most maxFrames of them. How many it
// made (0: the sound has ended), or why none can be.
using WavPieceSource = std::function<Result<qint64>(qint64 at, qint16 *out, qint64 maxFrames)>;

// Writes a WAV file of the frames a source makes piece by piece until it ends,
// so that a long sound is never held whole; the file is replaced only when all
// of it was written. A failure of the file names it; a source's failure is
// the result as the source gave it.
Result<void> WriteWavInPieces(const QString &path, const WavPieceSource &next);

} // namespace Voske
