#include "audio/StepDraft.h"
#include "chart/feet/ChartFeet.h"
#include "support/SynthSong.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Voske;
using namespace Voske::Testing;

namespace {

OnsetStrength onsetsOf(const std::shared_ptr<Pcm> &pcm)
{
    Result<OnsetStrength> onsets = ComputeOnsetStrength(*pcm, {});
    EXPECT_TRUE(onsets.isOk());
    return onsets.isOk() ? onsets.value() : OnsetStrength{};
}

// The rows (0 to 15) stepped in each bar of the draft, bar by bar.
std::vector<std::set<int>> barRows(const BarLines &lines, qint32 firstBar, qint32 lastBar, int side = Side1P)
{
    std::vector<std::set<int>> out;
    for (qint32 bar = firstBar; bar <= lastBar; ++bar) {
        std::set<int> rows;
        for (const BarLine &line : lines)
            if (line.side() == side && line.bar() == bar)
                for (int r = 0; r < RowCount; ++r)
                    if (line.rowPanels(r))
                        rows.insert(r);
        out.push_back(rows);
    }
    return out;
}

DraftRequest requestFor(const SynthSong &song, double perBar)
{
    DraftRequest request;
    request.tempo = song.tempo;
    request.offsetMs = song.firstBarSeconds * 1000;
    request.perBar = perBar;
    return request;
}

} // namespace

// Drums on a known rhythm give the rows they sound on, also where those are
// not the rows the place in the bar favours, and never more rows than the
// music holds, however many are asked for.
TEST(StepDraftTest, DrumsOnAKnownRhythmGiveThoseRows)
{
    struct Case
    {
        const char *name;
        SynthSong song;
        double perBar;
        std::set<int> rows;
    };
    const Case cases[] = {
        {"four on the floor", {124, 0.40, 20, {{Drum::Kick, {0, 4, 8, 12}}}}, 4, {0, 4, 8, 12}},
        {"more asked than sounds", {124, 0.40, 20, {{Drum::Kick, {0, 8}}, {Drum::Snare, {4, 12}}}},
         12, {0, 4, 8, 12}},
        {"syncopated, between the beats",
         {132, 0.25, 20, {{Drum::Kick, {0, 3, 6, 10}}, {Drum::Snare, {4, 12}}, {Drum::HiHat, {14}, 0.7}}},
         7, {0, 3, 4, 6, 10, 12, 14}},
        {"sixteenths held as a stream",
         {110, 0.60, 20, {{Drum::HiHat, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0.8},
                          {Drum::Kick, {0, 8}}}},
         16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OnsetStrength onsets = onsetsOf(MakeSong(c.song));
        const Result<Draft> draft = DraftChart(onsets, {}, requestFor(c.song, c.perBar));
        ASSERT_TRUE(draft.isOk()) << draft.reason().toStdString();
        // The whole bars of the song: the last may be cut by its end.
        const qint32 lastWhole = qint32((c.song.seconds - c.song.firstBarSeconds) * c.song.tempo / 240);
        const auto bars = barRows(draft->lines, 1, lastWhole);
        for (size_t b = 0; b < bars.size(); ++b)
            EXPECT_EQ(bars[b], c.rows) << "bar " << b + 1;
    }
}

// A bar sounds as the bar before when the same rows hold attacks alike:
// not the first bar, nor the bar where a new part comes in; again the bar
// after it.
TEST(StepDraftTest, ABarThatSoundsAsTheBarBeforeIsMarked)
{
    // Bars of two seconds from 0.5 s; the hats come in with bar 5.
    const SynthSong song{120, 0.5, 20,
                         {{Drum::Kick, {0, 8}}, {Drum::Snare, {4, 12}}, {Drum::HiHat, {2, 6, 10, 14}, 0.8, 8.4}}};
    DraftRequest request = requestFor(song, 4);
    const std::vector<RowReading> readings = ReadRows(onsetsOf(MakeSong(song)), request);
    std::map<qint64, std::set<bool>> bars; // bar (from 1): what its rows say
    for (const RowReading &r : readings)
        bars[r.index / RowCount + 1].insert(r.barRepeats);
    const std::map<qint64, std::set<bool>> expected{
        {1, {false}}, {2, {true}}, {3, {true}}, {4, {true}}, {5, {false}}, {6, {true}}, {7, {true}}, {8, {true}}};
    for (const auto &[bar, marks] : expected)
        EXPECT_EQ(bars[bar], marks) << "bar " << bar;
}

// Silence gives no steps and leaves the chart as it was; a request without a
// density, without a tempo or for a span after the song's end is refused
// with its reason.
TEST(StepDraftTest, SilenceGivesNoStepsAndBadRequestsAreRefused)
{
    const BarLines lines{QStringList{"#002:1000"}};
    const OnsetStrength silence = onsetsOf(MakeSilence(20));
    DraftRequest request;
    request.tempo = 140;
    request.perBar = 8;
    const Result<Draft> quiet = DraftChart(silence, lines, request);
    ASSERT_TRUE(quiet.isOk()) << quiet.reason().toStdString();
    EXPECT_EQ(quiet->steps, 0);
    EXPECT_EQ(quiet->firstStep, -1);
    EXPECT_EQ(quiet->lines, lines);

    const SynthSong song{120, 0.5, 12, {{Drum::Kick, {0, 4, 8, 12}}}};
    const OnsetStrength drums = onsetsOf(MakeSong(song));
    DraftRequest noDensity = requestFor(song, 0);
    DraftRequest noTempo = requestFor(song, 4);
    noTempo.tempo = 0;
    DraftRequest pastTheEnd = requestFor(song, 4);
    pastTheEnd.span = {100 * RowCount, 110 * RowCount};
    for (const DraftRequest &bad : {noDensity, noTempo, pastTheEnd}) {
        const Result<Draft> refused = DraftChart(drums, lines, bad);
        EXPECT_TRUE(refused.isFailed());
        EXPECT_FALSE(refused.reason().isEmpty());
    }
}

// Drafts of a busy song, Single and Double, with and without technique: the
// model's feet hold no doublestep; a given number of steps is met; the same
// song and options give the same draft.
TEST(StepDraftTest, NoDoublestepAndTheSameSongGivesTheSameDraft)
{
    const SynthSong song{150, 0.3, 30,
                         {{Drum::Kick, {0, 3, 8, 11}}, {Drum::Snare, {4, 12}},
                          {Drum::HiHat, {0, 2, 4, 6, 7, 8, 10, 12, 14, 15}, 0.6}},
                         0, 0.3};
    const OnsetStrength onsets = onsetsOf(MakeSong(song));
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        DraftRequest request = requestFor(song, 0);
        request.steps = 150;
        request.doubleField = variant & 1;
        request.crossovers = request.footswitches = variant & 2;
        const Result<Draft> draft = DraftChart(onsets, {}, request);
        ASSERT_TRUE(draft.isOk()) << draft.reason().toStdString();
        EXPECT_EQ(draft->steps, 150);
        Chart chart;
        chart.header.tempo = QString::number(song.tempo);
        chart.header.playerKind = request.doubleField ? PlayerDouble : PlayerSingle;
        chart.lines = draft->lines;
        const std::vector<SideFeet> feet = ChartFeet(chart);
        ASSERT_EQ(feet.size(), 1u);
        EXPECT_EQ(feet[0].rows.size(), 150u);
        EXPECT_EQ(feet[0].tech.doublesteps, 0);
        if (!request.crossovers) {
            EXPECT_EQ(feet[0].tech.crossovers, 0);
        }
        EXPECT_EQ(DraftChart(onsets, {}, request)->lines, draft->lines);
    }
}

// Steps already in the span stay and count towards the density, the draft
// filling around them; replacing clears them first. Bars outside the span
// are never touched.
TEST(StepDraftTest, KeepsOrReplacesTheStepsInTheSpanOnly)
{
    const SynthSong song{120, 0.5, 20, {{Drum::Kick, {0, 8}}, {Drum::Snare, {4, 12}}}};
    const OnsetStrength onsets = onsetsOf(MakeSong(song));
    // Bar 3 has a step on row 2, where the music has none; bar 9 lies after the span.
    const BarLines lines{QStringList{"#003:0010000000000000", "#009:1111"}};
    DraftRequest request = requestFor(song, 4);
    request.span = {2 * RowCount, 6 * RowCount - 1}; // bars 3 to 6

    const Result<Draft> kept = DraftChart(onsets, lines, request);
    ASSERT_TRUE(kept.isOk());
    auto bars = barRows(kept->lines, 1, 9);
    EXPECT_TRUE(bars[0].empty() && bars[1].empty() && bars[6].empty());
    EXPECT_TRUE(bars[2].contains(2));
    size_t stepped = 0;
    for (int b = 2; b < 6; ++b) {
        stepped += bars[size_t(b)].size();
        for (int row : bars[size_t(b)])
            EXPECT_TRUE(row % 4 == 0 || (b == 2 && row == 2)) << b + 1 << ":" << row;
    }
    EXPECT_EQ(stepped, 16u);
    EXPECT_EQ(bars[8], (std::set<int>{0, 4, 8, 12}));
    EXPECT_EQ(kept->steps, 15); // 16 asked, one kept

    request.replace = true;
    const Result<Draft> replaced = DraftChart(onsets, lines, request);
    ASSERT_TRUE(replaced.isOk());
    bars = barRows(replaced->lines, 1, 9);
    EXPECT_EQ(bars[2], (std::set<int>{0, 4, 8, 12}));
    EXPECT_EQ(bars[8], (std::set<int>{0, 4, 8, 12}));
    EXPECT_EQ(replaced->steps, 16);
    EXPECT_EQ(replaced->firstStep, 2 * RowCount); // bar 3, row 0
}
