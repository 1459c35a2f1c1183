/*
 * Tests how a key press, given as a song frame, becomes a pattern row: the input latency is taken
 * off, then the row position is snapped to a multiple of the step, with halfway going to the
 * earlier row and anything before bar 1 going to row 0.
 */
#include "audio/RecordTiming.h"

#include <gtest/gtest.h>

using namespace Voske;

// At 150 beats a minute a row lasts 0.1 s, 4410 frames; bar 1 begins 1 s
// into the song, at frame 44100.
TEST(RecordTimingTest, PressSnapsToTheNearestPatternRowAfterTheLatency)
{
    const ChartTiming timing(150.0, 1000);
    // 150 beats a minute is 0.4 s a beat, and there are four rows a beat, so a row lasts 0.1 s,
    // which is SampleRate / 10 frames.
    const double row = SampleRate / 10.0;
    const double bar1 = SampleRate;
    struct Case { const char *what; double frame; int latencyMs; int step; qint64 expected; };
    // Each case gives a frame, a latency, a step and the expected row. For example, with latency
    // 40 and 4ths, row 10.5 counts as 10.1, which is past halfway from 8, so it goes to 12.
    const Case cases[] = {
        {"on a row", bar1 + 5 * row, 0, 1, 5},
        {"a little after", bar1 + 5.3 * row, 0, 1, 5},
        {"a little before", bar1 + 4.7 * row, 0, 1, 5},
        {"halfway takes the earlier", bar1 + 5.5 * row, 0, 1, 5},
        {"just past halfway", bar1 + 5.51 * row, 0, 1, 6},
        {"8ths: row 4.9 to 4", bar1 + 4.9 * row, 0, 2, 4},
        {"8ths: past halfway to 6", bar1 + 5.1 * row, 0, 2, 6},
        {"8ths: halfway between 4 and 6", bar1 + 5 * row, 0, 2, 4},
        {"4ths: row 6 halfway", bar1 + 6 * row, 0, 4, 4},
        {"4ths: row 7 to 8", bar1 + 7 * row, 0, 4, 8},
        {"4ths: row 17.9 to 16", bar1 + 17.9 * row, 0, 4, 16},
        // 40 ms is 0.4 of a row: the press counts 0.4 rows earlier.
        {"latency 40: on a row after it", bar1 + 5.4 * row, 40, 1, 5},
        {"latency 40: halfway after it", bar1 + 5.9 * row, 40, 1, 5},
        {"latency 40: past halfway", bar1 + 5.95 * row, 40, 1, 6},
        {"latency 40, 8ths", bar1 + 7.4 * row, 40, 2, 6},
        {"latency 40, 4ths", bar1 + 10.4 * row, 40, 4, 8},
        {"latency 40, 4ths past halfway", bar1 + 10.5 * row, 40, 4, 12},
        {"before bar 1 is row 0", bar1 - 3 * row, 0, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecordedRow(timing, c.frame, c.latencyMs, c.step), c.expected) << c.what;
}

TEST(RecordTimingTest, SnappingOfRowPositions)
{
    struct Case { double position; int step; qint64 expected; };
    // A step of 0 snaps as a step of 1, so 5.2 goes to 5; -0.7 goes to 0, not -1; and with step 2,
    // 3.0 is halfway and takes 2 while 3.0001 takes 4.
    for (const Case &c : {Case{0.5, 1, 0}, Case{1.5, 1, 1}, Case{2.0, 2, 2}, Case{3.0, 2, 2},
                          Case{3.0001, 2, 4}, Case{2.0, 4, 0}, Case{6.0, 4, 4}, Case{6.01, 4, 8},
                          Case{15999.4, 1, 15999}, Case{-0.7, 1, 0}, Case{5.2, 0, 5}})
        EXPECT_EQ(SnapToPatternRow(c.position, c.step), c.expected) << c.position << " " << c.step;
}
