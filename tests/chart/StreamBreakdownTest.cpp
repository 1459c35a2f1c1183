/*
 * Checks the stream breakdown of one side of a chart. SteppedRows collects the stepped rows of
 * each bar, and StreamsOf groups them at a given tempo into runs of sixteenth or eighth bars, the
 * breaks between them, and densities. BreakdownText writes the runs at one of three levels of
 * detail, and FitBreakdown picks a level by the room available.
 */
#include "chart/feet/StreamBreakdown.h"

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// A side written bar by bar: "S" a bar of sixteenths, "E" of eighths, "b" a
// bar with one step, "." no line at all.
BarLines barsOf(const QString &bars, int side = Side1P)
{
    // Bars are numbered from 1 at the first letter, so a '.' leaves a gap in the numbering instead
    // of shifting later bars.
    BarLines lines;
    for (int i = 0; i < bars.size(); ++i) {
        const QChar c = bars[i];
        const QString codes = c == u'S' ? QString(16, u'1')
            : c == u'E'                 ? QString(8, u'2')
            : c == u'b'                 ? QStringLiteral("1000")
                                        : QString();
        if (!codes.isEmpty())
            lines << BarLine(i + 1, side, false, codes);
    }
    return lines;
}

QString repeat(const char *bar, int times) { return QString::fromLatin1(bar).repeated(times); }

} // namespace

TEST(StreamBreakdownTest, RunsAndBreaksAtEachLevel)
{
    struct Case
    {
        const char *name;
        QString bars;
        QStringList levels; // 0, 1, 2
        int sixteenths, eighths, breaks;
    };
    // Level 0 writes sixteenth runs as bar counts, breaks in parentheses and eighth runs between
    // slashes. Level 1 joins runs split by a one-bar break with a dash, as in 16-16. Level 2 adds
    // runs across the 4-bar and 2-bar breaks and marks the sum with '*' (16 + 32 gives 48*), while
    // an 8-bar break stays. breakBars sums the breaks, 1 + 8 = 9 in the second case.
    const Case cases[] = {
        {"runs, a break and eighths", repeat("S", 16) + repeat("b", 4) + repeat("S", 32)
                                          + repeat("E", 8) + repeat("S", 16),
         {"16 (4) 32 /8/ 16", "16 (4) 32 /8/ 16", "48* /8/ 16"}, 64, 8, 4},
        {"short breaks fold", repeat("S", 16) + "b" + repeat("S", 16) + repeat("b", 8)
                                  + repeat("S", 16),
         {"16 (1) 16 (8) 16", "16-16 (8) 16", "32* (8) 16"}, 48, 0, 9},
        // Bars before the first run and after the last are no breaks; a
        // missing bar between runs is.
        {"edges and missing bars", "bSS..SSb", {"2 (2) 2", "2 (2) 2", "4*"}, 4, 0, 2},
        {"eighths next to sixteenths", "EEEESSSSSSSS", {"/4/ 8", "/4/ 8", "/4/ 8"}, 8, 4, 0},
        {"no run", "bbb.b", {"", "", ""}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // False keeps the 1P side alone rather than merging both halves.
        const StreamStats stats = StreamsOf(SteppedRows(barsOf(c.bars), Side1P, false), 150);
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(BreakdownText(stats.runs, level), c.levels[level]) << c.name << level;
        EXPECT_EQ(stats.sixteenthBars, c.sixteenths) << c.name;
        EXPECT_EQ(stats.eighthBars, c.eighths) << c.name;
        EXPECT_EQ(stats.breakBars, c.breaks) << c.name;
    }
}

TEST(StreamBreakdownTest, LongChartsTakeTheShorterForms)
{
    const StreamStats stats = StreamsOf(
        SteppedRows(barsOf(repeat("SSSSb", 40) + repeat("b", 8) + "SS"), Side1P, false), 150);
    // Here the level 0 text is 241 characters and level 1 is 85. So 1000 takes level 0, 200 takes
    // level 1, and 20 leaves only the folded form: 40 runs of 4 summed to 160, with the last
    // group's break and the eight more merged into 9.
    EXPECT_EQ(FitBreakdown(stats.runs, 1000), BreakdownText(stats.runs, 0));
    EXPECT_EQ(FitBreakdown(stats.runs, 200), BreakdownText(stats.runs, 1));
    EXPECT_EQ(FitBreakdown(stats.runs, 20), "160* (9) 2");
}

TEST(StreamBreakdownTest, DensityPerSecondOverABarAndTheChart)
{
    // At 150 bpm a bar lasts 1.6 s.
    const StreamStats stats = StreamsOf(SteppedRows(barsOf(".bSEb."), Side1P, false), 150);
    // Bar 3 is the densest, with sixteen steps in one bar. The average divides all 26 steps over
    // four bars, bars 2 to 5, leaving out the empty bars 1 and 6.
    EXPECT_DOUBLE_EQ(stats.peakDensity, 16 / 1.6);
    EXPECT_EQ(stats.peakBar, 3);
    EXPECT_DOUBLE_EQ(stats.averageDensity, (1 + 16 + 8 + 1) / (4 * 1.6));

    // A Double chart's halves stream together.
    BarLines both = BarLines{BarLine(1, Side1P, false, QStringLiteral("1010101010101010")),
                             BarLine(1, Side2P, false, QStringLiteral("0101010101010101"))};
    // Merged, the odd and even rows fill all sixteen and make a sixteenth bar. 1P alone steps
    // every other row, an eighth bar.
    EXPECT_EQ(StreamsOf(SteppedRows(both, Side1P, true), 150).sixteenthBars, 1);
    EXPECT_EQ(StreamsOf(SteppedRows(both, Side1P, false), 150).eighthBars, 1);
}
