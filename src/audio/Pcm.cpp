#include "audio/Pcm.h"

#include <algorithm>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Voske {

namespace {

constexpr qint64 SamplesPerPiece = Pcm::FramesPerPiece * ChannelCount;
// Blocks after a song's first come sixteen at a time, 2 MiB aligned to 2 MiB,
// so that the system can back them with huge pages. Measured in a virtual
// machine, keeping a five-minute song in 128 KiB blocks cost 190 ms of page
// faults as it was decoded and 260 ms to give back (a flush of every core's
// page tables per block); in huge pages, 6 ms and 2 ms.
constexpr qint64 PiecesPerGroup = 16;
constexpr size_t GroupBytes = size_t(PiecesPerGroup * SamplesPerPiece) * sizeof(qint16);

std::shared_ptr<qint16> newGroup()
{
    auto *block = static_cast<qint16 *>(::operator new(GroupBytes, std::align_val_t(GroupBytes)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, GroupBytes, MADV_HUGEPAGE); // a hint: without huge pages it works as well
#endif
    return std::shared_ptr<qint16>(block, [](qint16 *group) {
        ::operator delete(group, std::align_val_t(GroupBytes));
    });
}

} // namespace

Pcm::Piece Pcm::newPiece()
{
    // A short sound (a tick, a test's song) takes one block of its own.
    if (m_pieces.empty())
        return Piece(new qint16[SamplesPerPiece], std::default_delete<qint16[]>());
    if (!m_group || m_groupTaken == PiecesPerGroup) {
        m_group = newGroup();
        m_groupTaken = 0;
    }
    return Piece(m_group, m_group.get() + m_groupTaken++ * SamplesPerPiece);
}

Pcm::Pcm(const QList<qint16> &samples)
{
    append(samples.constData(), samples.size() / ChannelCount);
    finish();
}

std::span<qint16> Pcm::space()
{
    const qint64 within = m_written % FramesPerPiece;
    if (within == 0 && qint64(m_pieces.size()) * FramesPerPiece == m_written) {
        Piece piece = newPiece();
        m_writing = piece.get();
        const std::lock_guard lock(m_mutex);
        m_pieces.push_back(std::move(piece));
    }
    return {m_writing + within * ChannelCount, size_t((FramesPerPiece - within) * ChannelCount)};
}

void Pcm::commit(qint64 frames)
{
    m_written += frames;
    if (m_written - m_frames.load(std::memory_order_relaxed) >= FramesPerStep)
        publish();
}

void Pcm::append(const qint16 *samples, qint64 frames)
{
    while (frames > 0) {
        const std::span<qint16> room = space();
        const qint64 count = std::min<qint64>(frames, qint64(room.size()) / ChannelCount);
        std::memcpy(room.data(), samples, count * ChannelCount * sizeof(qint16));
        commit(count);
        samples += count * ChannelCount;
        frames -= count;
    }
}

void Pcm::startAt(qint64 frame)
{
    if (m_written != 0 || frame <= 0)
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.resize(size_t(frame / FramesPerPiece));
    }
    // A block begun in the middle: its first part is silence.
    if (frame % FramesPerPiece != 0) {
        Piece piece = newPiece();
        std::fill_n(piece.get(), SamplesPerPiece, qint16(0));
        m_writing = piece.get();
        const std::lock_guard lock(m_mutex);
        m_pieces.push_back(std::move(piece));
    }
    m_written = frame;
    publish();
}

void Pcm::publish()
{
    // Readers read below this count only, the writer writes above it.
    m_frames.store(m_written, std::memory_order_release);
}

void Pcm::finish()
{
    if (isComplete())
        return;
    publish();
    m_group.reset(); // what is left of it goes with its blocks
    m_complete.store(true, std::memory_order_release);
}

void Pcm::discardBefore(qint64 frame)
{
    const std::lock_guard lock(m_mutex);
    const qint64 whole = std::min<qint64>(frame / FramesPerPiece, qint64(m_pieces.size()));
    for (qint64 p = 0; p < whole; ++p)
        m_pieces[p].reset();
}

qint64 Pcm::read(qint64 firstFrame, qint16 *out, qint64 count) const
{
    const qint64 end = std::min(firstFrame + count, frames());
    const qint64 from = std::max<qint64>(firstFrame, 0);
    if (end <= firstFrame)
        return 0;
    const std::lock_guard lock(m_mutex);
    for (qint64 at = from; at < end;) {
        const qint64 piece = at / FramesPerPiece;
        const qint64 within = at % FramesPerPiece;
        const qint64 n = std::min(FramesPerPiece - within, end - at);
        qint16 *target = out + (at - firstFrame) * ChannelCount;
        if (const Piece &p = m_pieces[piece])
            std::memcpy(target, p.get() + within * ChannelCount, n * ChannelCount * sizeof(qint16));
        else
            std::fill_n(target, n * ChannelCount, qint16(0));
        at += n;
    }
    return end - firstFrame;
}

QList<qint16> Pcm::samples() const
{
    QList<qint16> all(frames() * ChannelCount);
    read(0, all.data(), frames());
    return all;
}

} // namespace Voske
