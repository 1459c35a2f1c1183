#pragma once

#include "audio/ClickSchedule.h"
#include "audio/Pcm.h"

#include <QList>

#include <memory>

namespace Voske {

// Loudness of the song and of the clicks, 0 (silent) to 1 (as decoded or made).
struct MixVolumes
{
    double song = 1.0;
    double clicks = 1.0;
};

// The mix that is played and rendered: the song, with the clicks added at
// their exact frames. Frames count from the start of the song; frames before
// it or after its end hold the clicks alone.
class Mixer
{
public:
    Mixer(std::shared_ptr<const Pcm> song, QList<Click> clicks, MixVolumes volumes);

    // Writes frames [firstFrame, firstFrame + frameCount) of the mix into out
    // (frameCount * 2 samples). Any range gives the same samples, so the mix can
    // be made in pieces of any size; song frames not yet decoded are silent.
    void render(qint64 firstFrame, qint16 *out, qint64 frameCount) const;

    // The song's frames decoded so far.
    qint64 songFrames() const { return m_song ? m_song->frames() : 0; }
    // The mix is final before this frame: the song is decoded up to it (or
    // all of it, or there is none), so nothing rendered there changes later.
    qint64 readyFrames() const;
    // The frame after the last click has died away; 0 without clicks.
    qint64 clicksEndFrame() const;
    const QList<Click> &clicks() const { return m_clicks; }

    // Length of the longest click, in frames: short enough that ticks one row
    // apart at 300 beats per minute (2205 frames) never touch.
    static qint64 longestClickFrames();

private:
    std::shared_ptr<const Pcm> m_song;
    QList<Click> m_clicks;
    MixVolumes m_volumes;
};

} // namespace Voske
