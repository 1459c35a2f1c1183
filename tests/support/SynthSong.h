#pragma once

// Songs made for the beat detection tests: drum hits of a few kinds laid on a
// grid of sixteenths at an exact tempo, with what real songs add (a pad under
// them, silence before, fades, noise).

#include "audio/Mixer.h"

#include <QList>

#include <memory>

namespace Voske::Testing {

enum class Drum { Kick, Snare, HiHat, Click };

// One drum on some sixteenths of the bar (0 to 15), every bar.
struct DrumPart
{
    Drum drum;
    QList<int> sixteenths;
    double level = 1.0;
    double fromSeconds = 0; // the part is silent before this time (an intro without it)
};

struct SynthSong
{
    double tempo = 120;
    double firstBarSeconds = 0; // when bar 1 begins; bars start at every fourth beat from it
    double seconds = 30;
    QList<DrumPart> parts;
    double swing = 0;         // delay of the second eighth of each beat, in parts of a beat
    double padLevel = 0;      // a held chord (A, E, A) under the drums that never stops
    double silenceUntil = 0;  // nothing before this time
    double fadeSeconds = 0;   // fade in after the silence and out at the end
    double noiseLevel = 0;    // white noise over everything
    unsigned seed = 1;
    // With a pad: the chords (their notes in Hz) of the bars in turn, each
    // changing on the bar's first beat; empty keeps the one chord.
    QList<QList<double>> barChords = {};
};

std::shared_ptr<Pcm> MakeSong(const SynthSong &song);

// Exactly `seconds` of silence or of white noise at `level`.
std::shared_ptr<Pcm> MakeSilence(double seconds);
std::shared_ptr<Pcm> MakeNoise(double seconds, double level, unsigned seed = 7);

} // namespace Voske::Testing
