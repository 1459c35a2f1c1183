/*
 * Checks SongSync::moveOffsetByBeats on a session from SessionFixture. The shift is one beat at
 * the chart's tempo times the beat count, added to the song's offset and rounded to the nearest
 * millisecond, and it is pushed as a single undo step that leaves the chart's saved state alone. A
 * missing song or an unusable tempo fails with a reason and changes nothing.
 */
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "session/SongSync.h"
#include "settings/SettingsFile.h"

#include "support/Fakes.h"
#include "support/Files.h"
#include "support/SessionFixture.h"

#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class SongSyncTest : public SessionFixture
{
protected:
    // markSaved after the header change lets each case check that moving the offset does not dirty
    // the chart.
    void setTempo(const QString &tempo)
    {
        ChartHeader header = session->document().header();
        header.tempo = tempo;
        session->document().setHeader(header);
        session->document().markSaved();
    }

    void giveSong(qint32 offsetMs)
    {
        const QString file = dir.filePath(QStringLiteral("song.ogg"));
        WriteBytes(file, "scripted");
        ASSERT_TRUE(session->playback().setSong({file, offsetMs}).isOk());
    }

    qint32 offset() const { return session->playback().song().offsetMs; }
};

} // namespace

TEST_F(SongSyncTest, MovesTheOffsetByABeatOrHalfAsOneStepThatLeavesTheChartSaved)
{
    // At 172 beats per minute half a beat is 174.42 ms, and 224 - 174.42 = 49.58 comes out as 50,
    // so the result is rounded, not truncated.
    const struct
    {
        const char *tempo;
        qint32 from;
        double beats;
        qint32 to;
    } cases[] = {
        {"120", 256, -1, -244},  // a beat is 500 ms
        {"120", 256, 1, 756},
        {"120", 256, 0.5, 506},
        {"143", -449, 1, -29},   // 419.58 ms, to the millisecond
        {"172", 224, -0.5, 50},  // 174.42 ms
        {"87.5", 0, 1, 686},     // 685.71 ms
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tempo) + " " + std::to_string(c.beats));
        setTempo(QString::fromLatin1(c.tempo));
        giveSong(c.from);
        QUndoStack *history = session->document().undoStack();
        const int steps = history->count();
        SongSync sync(*session);
        ASSERT_TRUE(sync.moveOffsetByBeats(c.beats).isOk());
        EXPECT_EQ(offset(), c.to);
        EXPECT_EQ(history->count(), steps + 1);
        EXPECT_FALSE(session->document().isDirty());
        history->undo();
        EXPECT_EQ(offset(), c.from);
        history->redo();
        EXPECT_EQ(offset(), c.to);
    }
}

TEST_F(SongSyncTest, MovingByABeatNeedsASongAndATempo)
{
    const struct
    {
        const char *tempo;
        bool song;
        const char *says;
    } cases[] = {
        {"120", false, "曲が設定されていません"},
        {"", true, "譜面にテンポがないため"},
        {"fast", true, "正の数ではない"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        setTempo(QString::fromLatin1(c.tempo));
        if (c.song)
            giveSong(300);
        const int steps = session->document().undoStack()->count();
        const Result<void> moved = SongSync(*session).moveOffsetByBeats(1);
        ASSERT_TRUE(moved.isFailed());
        EXPECT_TRUE(moved.reason().contains(QString::fromUtf8(c.says))) << moved.reason().toStdString();
        // A failed move pushes no step and, when a song exists, leaves its 300 ms offset as it
        // was.
        EXPECT_EQ(session->document().undoStack()->count(), steps);
        if (c.song) {
            EXPECT_EQ(offset(), 300);
        }
    }
}
