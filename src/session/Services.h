#pragma once

#include "base/Platform.h"

#include <QString>
#include <QStringList>

namespace Voske {

class SoundOutput;
class ElapsedClock;
class SongDecoder;

// Everything a window or routine needs from outside, handed down explicitly.
struct Services
{
    Prompt *prompt = nullptr;
    Beeper *beeper = nullptr;
    Launcher *launcher = nullptr;
    const Clock *clock = nullptr;
    QString programDirectory;
    // Where the recovery files lie; empty: the program directory.
    QString recoveryDirectory = {};
    // Playback: the sound device and the clock it falls back on without one.
    SoundOutput *soundOutput = nullptr;
    const ElapsedClock *elapsedClock = nullptr;
    // Decodes the chart's song for playback.
    SongDecoder *songDecoder = nullptr;
    // Where the translations are looked for, in order.
    QStringList translationDirectories = {};
};

} // namespace Voske
