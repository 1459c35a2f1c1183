#include "audio/Pcm.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Voske;

namespace {

// Every frame told apart from its neighbours and from silence.
qint16 leftAt(qint64 frame) { return qint16(frame % 30011 + 1); }
qint16 rightAt(qint64 frame) { return qint16(-(frame % 29989) - 1); }

// Writes frames [from, to) as a decoder does: into the space it is given, in
// uneven amounts.
void write(Pcm &pcm, qint64 from, qint64 to)
{
    qint64 frame = from;
    for (qint64 chunk = 1; frame < to; chunk = chunk * 7 % 5003 + 1) {
        const std::span<qint16> room = pcm.space();
        const qint64 n = std::min({chunk, qint64(room.size()) / ChannelCount, to - frame});
        for (qint64 i = 0; i < n; ++i) {
            room[size_t(2 * i)] = leftAt(frame + i);
            room[size_t(2 * i + 1)] = rightAt(frame + i);
        }
        pcm.commit(n);
        frame += n;
    }
    pcm.finish();
}

// The frames [first, first + count) read back: each as written, or silence.
void expectFrames(const Pcm &pcm, qint64 first, qint64 count, qint64 silentBefore)
{
    std::vector<qint16> out(size_t(count * ChannelCount), qint16(123));
    ASSERT_EQ(pcm.read(first, out.data(), count), count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 frame = first + i;
        const bool silent = frame < silentBefore;
        ASSERT_EQ(out[size_t(2 * i)], silent ? 0 : leftAt(frame)) << frame;
        ASSERT_EQ(out[size_t(2 * i + 1)], silent ? 0 : rightAt(frame)) << frame;
    }
}

} // namespace

// A long song lies in many blocks taken from shared allocations: every frame
// reads back as written across every boundary, and what is discarded reads as
// silence while the rest stays.
TEST(PcmTest, ALongSongReadsBackExactlyAcrossItsBlocksAndAfterDiscarding)
{
    const qint64 length = 40 * Pcm::FramesPerPiece + 777;
    Pcm pcm;
    write(pcm, 0, length);
    ASSERT_EQ(pcm.frames(), length);
    ASSERT_TRUE(pcm.isComplete());
    expectFrames(pcm, 0, length, 0);
    // Reads that straddle block boundaries and the end.
    for (const qint64 first : {Pcm::FramesPerPiece - 3, 16 * Pcm::FramesPerPiece - 5,
                               17 * Pcm::FramesPerPiece - 1})
        expectFrames(pcm, first, 10, 0);
    EXPECT_EQ(pcm.read(length - 4, std::vector<qint16>(20).data(), 10), 4);

    const qint64 discarded = 20 * Pcm::FramesPerPiece;
    pcm.discardBefore(discarded + 100);
    expectFrames(pcm, discarded - 50, 20 * Pcm::FramesPerPiece, discarded);
}

// A song begun at a frame inside a block: silence before it, the song after.
TEST(PcmTest, ASongBegunInsideABlockIsSilentBeforeItsStart)
{
    const qint64 start = 3 * Pcm::FramesPerPiece + 1234;
    Pcm pcm;
    pcm.startAt(start);
    write(pcm, start, start + 2 * Pcm::FramesPerPiece);
    expectFrames(pcm, 0, start + 2 * Pcm::FramesPerPiece, start);
}
