#pragma once

#include <QByteArray>
#include <QString>

namespace Voske {

class Mixer;

// The most frames a WAV file can hold: its sizes are 32-bit.
qint64 MaxWavFrames();

// The 44-byte header of a 44.1 kHz, 16-bit, stereo PCM WAV file of that many frames.
QByteArray WavHeader(qint64 frames);

// Writes frames [firstFrame, endFrame) of the mix as such a WAV file, replacing
// the file only when all of it was written. Empty text, or why it failed.
QString WriteWavFile(const QString &path, const Mixer &mix, qint64 firstFrame, qint64 endFrame);

} // namespace Voske
