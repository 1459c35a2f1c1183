#pragma once

#include "audio/Mixer.h"
#include "base/Result.h"

#include <functional>
#include <vector>

namespace Voske {

// Called now and then with the part done, 0 to 1; returning false stops the
// work, which then ends Cancelled. May be empty.
using WorkProgress = std::function<bool(double fraction)>;

// How strongly new sound starts at each moment of a song: the spectral flux of
// its log-compressed magnitude spectrum, at a fixed frame rate, in six bands
// from the bass (band 0, below about 190 Hz: kick drums, which mostly fall on
// the bar's strong beats) to the cymbals (above 6 kHz), as the mean rise of
// a bin. Kept apart so that a
// band with many bins, where a hi-hat sounds, does not drown the bass.
struct OnsetStrength
{
    double frameRate = 0;     // values per second
    double firstSeconds = 0;  // the time in the song of value 0
    double songSeconds = 0;   // the length of the song
    double peakLevel = 0;     // the loudest sample, 0 to 1
    static constexpr int BandCount = 6;
    std::vector<float> bands[BandCount];
    // What sounds rather than what starts, for telling where bars begin: the
    // pitch classes heard in each frame (ChromaSize values a frame, from A,
    // of the log-compressed magnitudes between 500 Hz and 4 kHz, where the
    // bins are narrower than a semitone's spacing or near it) and the frame's
    // mean log-compressed magnitude.
    static constexpr int ChromaSize = 12;
    std::vector<float> chroma;
    std::vector<float> loudness;
    qsizetype size() const { return qsizetype(bands[0].size()); }

    double secondsAt(double index) const { return firstSeconds + index / frameRate; }
    double indexAt(double seconds) const { return (seconds - firstSeconds) * frameRate; }
};

// The onset strength of a decoded song; never fails, only stops when cancelled.
Result<OnsetStrength> ComputeOnsetStrength(const Pcm &pcm, const WorkProgress &progress);

} // namespace Voske
