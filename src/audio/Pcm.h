#pragma once

#include "audio/ChartTiming.h"

#include <QList>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Voske {

// Decoded audio: 44.1 kHz, 16-bit, stereo, left and right interleaved. It is
// filled in order by one writer (the decoder, on its own thread) while others
// read what is there. The writer publishes what it decoded in steps of at
// least 100 ms, so readers see the song grow in large pieces, and never see a
// published frame change. The samples lie in blocks that are never moved, so
// a growing song is never copied.
class Pcm
{
public:
    // About three quarters of a second per block.
    static constexpr qint64 FramesPerPiece = 32768;
    // The least the writer publishes at once: 100 ms.
    static constexpr qint64 FramesPerStep = SampleRate / 10;

    Pcm() = default;
    // A whole song at once, complete.
    explicit Pcm(const QList<qint16> &samples);
    Pcm(const Pcm &) = delete;
    Pcm &operator=(const Pcm &) = delete;

    // The writer's side. space() is the free rest of the block being filled;
    // the writer fills its start and commits that many frames, which readers
    // see once a step's worth has gathered (or at once after publish()).
    std::span<qint16> space();
    void commit(qint64 frames);
    void append(const qint16 *samples, qint64 frames);
    // Before anything is written: the sound begins at this frame, and the
    // frames before it read as silence without taking memory.
    void startAt(qint64 frame);
    void publish();
    // No more frames come: the song ends here (also after a failure or a cancel).
    void finish();
    // Frees the pieces wholly before a frame, for a reader that goes through
    // the song once; those frames then read as silence.
    void discardBefore(qint64 frame);

    // The reader's side, from any thread. The frames published so far.
    qint64 frames() const { return m_frames.load(std::memory_order_acquire); }
    // All frames are there: frames() is the song's length.
    bool isComplete() const { return m_complete.load(std::memory_order_acquire); }
    // Copies frames [firstFrame, firstFrame + count) that are published, each
    // frame to its place in out; returns how many frames from firstFrame on
    // were there. Frames before 0 are not copied.
    qint64 read(qint64 firstFrame, qint16 *out, qint64 count) const;
    // Every published sample, for checks and small songs.
    QList<qint16> samples() const;

private:
    // A block of samples; those of a long song share a larger allocation,
    // which goes when the last of its blocks does.
    using Piece = std::shared_ptr<qint16>;
    Piece newPiece();

    mutable std::mutex m_mutex;  // guards m_pieces against the writer adding one
    std::vector<Piece> m_pieces; // null once discarded
    qint16 *m_writing = nullptr; // the block the writer fills
    Piece m_group;               // the allocation new blocks are taken from
    qint64 m_groupTaken = 0;     // blocks of it taken
    qint64 m_written = 0;        // frames committed by the writer
    std::atomic<qint64> m_frames{0}; // frames published
    std::atomic<bool> m_complete{false};
};

} // namespace Voske
