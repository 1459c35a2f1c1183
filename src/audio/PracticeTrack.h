#pragma once

#include "audio/Mixer.h"

#include <QString>

#include <memory>

namespace Voske {

// A chart with its song as one stretch of sound, as the practice track holds
// it: from the start of the song (without a song, from the start of bar 1) to
// the end of the last bar or of the song, whichever is later. Rows before the
// start are left out. Without a song a soft metronome marks every beat.
struct PracticeTrack
{
    std::shared_ptr<const Mixer> mix;
    qint64 frames = 0;
};

// song may be null (no song); then the offset is not used. Failed, with the
// reason, when the chart's tempo cannot be played. At a rate below 1 the song
// is given already stretched (see TimeStretcher) and every tick and bar is at
// its time divided by the rate.
Result<PracticeTrack> MakePracticeTrack(const Chart &chart, std::shared_ptr<const Pcm> song,
                                        qint32 offsetMs, bool ticks, MixVolumes volumes,
                                        double rate = 1.0);

class SongStream;

// Writes the practice track MakePracticeTrack describes as a WAV file, with
// the song decoded from its stream while the file is written: memory does not
// grow with the song's length, and the samples are the same. song may be null
// (no song). At a rate below 1 (down to MinPlayRate) the song is slowed
// down with its pitch kept, also piece by piece, and the ticks are placed at
// their slowed times, unstretched. The file is replaced only once all of it
// is written. Fails with the reason MakePracticeTrack gives for the chart's
// tempo, the song's error() when decoding fails (the stream keeps it, so the
// caller can tell the song's failure from the file's), or the file's failure.
Result<void> WritePracticeTrack(const QString &path, const Chart &chart, SongStream *song,
                                qint32 offsetMs, bool ticks, MixVolumes volumes,
                                double rate = 1.0);

} // namespace Voske
