#pragma once

#include "audio/Pcm.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

namespace Voske {

// The slowest rate a song is played or rendered at, and the fastest (as is).
constexpr double MinPlayRate = 0.5;
constexpr double MaxPlayRate = 1.0;

// A song played slower with its pitch kept, as a stream: the song's frames go
// in in order and the stretched frames are appended to a PCM as they are
// made, so that the song's frame f comes out at the frame f / rate after
// where the output started. Memory stays the same however long the song is.
class TimeStretcher
{
public:
    // rate: MinPlayRate to MaxPlayRate.
    TimeStretcher(double rate, Pcm &out);
    ~TimeStretcher();
    TimeStretcher(const TimeStretcher &) = delete;
    TimeStretcher &operator=(const TimeStretcher &) = delete;

    // The next frames of the song (interleaved stereo).
    void process(const qint16 *samples, qint64 frames);
    // The song has ended: the rest comes out, exactly as long as the song
    // divided by the rate, and the PCM is finished.
    void finish();

private:
    void feed(const qint16 *samples, qint64 frames, bool last);
    // Moves what the stretcher has made into the PCM, at most up to `limit`
    // frames written in all.
    void drain(qint64 limit);

    std::unique_ptr<RubberBand::RubberBandStretcher> m_stretcher;
    Pcm &m_out;
    double m_rate;
    qint64 m_songFrames = 0;  // taken in
    qint64 m_delayLeft = 0;   // frames still to drop from the stretcher's start
    qint64 m_written = 0;     // frames appended to the PCM
    std::vector<float> m_left, m_right;      // one block, split by channel
    std::vector<qint16> m_interleaved;       // one block, as the PCM holds it
};

// The song of playback at a rate below 1, from a frame of the mix on: the
// song (which may still be decoding) is stretched on a thread of its own
// into PCM counted in the mix's frames, a few seconds ahead of where
// playback is and freed behind it, so that memory and work stay small
// however long the song is. Before the start frame the PCM is silent.
class StretchedSong
{
public:
    // How far ahead of the play position the stretched song is kept.
    static constexpr qint64 AheadFrames = 10 * SampleRate;

    StretchedSong(std::shared_ptr<const Pcm> song, double rate, qint64 fromFrame);
    ~StretchedSong();
    StretchedSong(const StretchedSong &) = delete;
    StretchedSong &operator=(const StretchedSong &) = delete;

    std::shared_ptr<const Pcm> pcm() const { return m_out; }
    // The frame of the mix that plays now.
    void setPlayPosition(qint64 frame);

private:
    void run(qint64 fromFrame);
    void stretch(qint64 fromFrame);

    std::shared_ptr<const Pcm> m_song;
    double m_rate;
    std::shared_ptr<Pcm> m_out;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_playPosition; // guarded by m_mutex
    bool m_cancelled = false; // guarded by m_mutex
    std::thread m_worker;
};

} // namespace Voske
