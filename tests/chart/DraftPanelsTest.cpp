#include "chart/feet/DraftPanels.h"

#include <gtest/gtest.h>

#include <bit>

using namespace Voske;

namespace {

// Rows of `bars` bars from bar 1 at the tempo, on the rows of a bar given by
// its pattern ('x' a step, 'J' a strong accent, '.' none).
std::vector<DraftRow> rowsOf(const char *pattern, int bars, double tempo)
{
    std::vector<DraftRow> rows;
    const QString p = QString::fromLatin1(pattern);
    for (int bar = 1; bar <= bars; ++bar)
        for (int r = 0; r < RowCount; ++r) {
            const QChar c = p[r % p.size()];
            if (c == u'.')
                continue;
            DraftRow row;
            row.bar = bar;
            row.row = r;
            row.seconds = RowSeconds(bar, r, tempo);
            row.jump = c == u'J';
            rows.push_back(row);
        }
    return rows;
}

std::vector<RowFeet> feetOf(const std::vector<DraftRow> &rows, const std::vector<quint8> &panels,
                            PadLayout layout)
{
    std::vector<StepRow> timed;
    for (size_t i = 0; i < rows.size(); ++i)
        if (panels[i])
            timed.push_back({rows[i].seconds, panels[i]});
    return PlaceFeet(timed, layout);
}

} // namespace

// Whatever the rows and options, the model reads the draft without a
// doublestep, without a jack faster than a player feels, and with crossovers
// and footswitches only when they were asked for.
TEST(DraftPanelsTest, TheFeetModelFindsNoDoublestepAndOnlyTheTechniqueAsked)
{
    struct Case
    {
        const char *name;
        const char *pattern;
        double tempo;
        PadLayout layout;
        bool crossovers, footswitches;
    };
    const Case cases[] = {
        {"sixteenth stream", "x", 150, PadLayout::Single, false, false},
        {"fast sixteenths", "x", 200, PadLayout::Single, false, false},
        {"eighths with accents", "J.x.x.x.J.x.x.x.", 140, PadLayout::Single, false, false},
        {"syncopated", "x..x..x.x.x..x..", 128, PadLayout::Single, false, false},
        {"crossovers asked", "x.x.x.x.", 110, PadLayout::Single, true, false},
        {"footswitches asked", "x...x...", 100, PadLayout::Single, false, true},
        {"both asked, stream", "x", 170, PadLayout::Single, true, true},
        {"double field", "x.x.xxx.J.x.x.xx", 150, PadLayout::Double, false, false},
        {"double field, technique", "x.x.", 120, PadLayout::Double, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DraftRow> rows = rowsOf(c.pattern, 16, c.tempo);
        DraftPanelOptions options;
        options.layout = c.layout;
        options.crossovers = c.crossovers;
        options.footswitches = c.footswitches;
        const std::vector<quint8> panels = ChooseDraftPanels(rows, options);
        ASSERT_EQ(panels.size(), rows.size());
        int stepped = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            stepped += panels[i] != 0;
            EXPECT_LT(int(panels[i]), 1 << PanelCountOf(c.layout)) << i;
            EXPECT_LE(std::popcount(panels[i]), rows[i].jump ? 2 : 1) << i;
        }
        // Rows are left out only as a last resort.
        EXPECT_GE(stepped, int(rows.size()) * 9 / 10);
        const std::vector<RowFeet> feet = feetOf(rows, panels, c.layout);
        const TechCounts tech = CountTech(feet);
        EXPECT_EQ(tech.doublesteps, 0);
        for (const RowFeet &f : feet)
            EXPECT_FALSE((f.tech & TechJack) && f.sinceLast < FastJackSeconds);
        if (!c.crossovers) {
            EXPECT_EQ(tech.crossovers, 0);
        }
        if (!c.footswitches) {
            EXPECT_EQ(tech.footswitches + tech.sideswitches, 0);
        }
    }
}

// Jumps come only on the rows marked as the strongest accents; at a pace
// with room for them, the technique asked for is used, not only allowed.
TEST(DraftPanelsTest, JumpsOnAccentsAndTheTechniqueAskedForAppears)
{
    const std::vector<DraftRow> rows = rowsOf("J.x.x.x.x.x.x.x.", 16, 110);
    DraftPanelOptions options;
    options.crossovers = true;
    const std::vector<quint8> panels = ChooseDraftPanels(rows, options);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::popcount(panels[i]) == 2, rows[i].jump) << i;
    EXPECT_GT(CountTech(feetOf(rows, panels, PadLayout::Single)).crossovers, 0);
}

// A stream does not settle into one pattern: no bar's panels repeat those of
// the bar before and the one before that, unless the music repeats.
TEST(DraftPanelsTest, NoPanelPatternHoldsForMoreThanABarUnlessTheMusicRepeats)
{
    // How many bars take the panels of the two bars before.
    const auto held = [](const std::vector<DraftRow> &rows, const std::vector<quint8> &panels) {
        std::vector<QByteArray> bars(size_t(rows.back().bar) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            bars[size_t(rows[i].bar)].append(char('0' + panels[i]));
        int count = 0;
        for (size_t bar = 3; bar < bars.size(); ++bar)
            count += bars[bar] == bars[bar - 1] && bars[bar - 1] == bars[bar - 2];
        return count;
    };
    // Two steps a bar, one for each foot: staying put is the easy choice.
    for (const char *pattern : {"x.x.x.x.", "x", "x..x..x.x.x..x..", "x.......x......."}) {
        SCOPED_TRACE(pattern);
        std::vector<DraftRow> rows = rowsOf(pattern, 64, 150);
        EXPECT_EQ(held(rows, ChooseDraftPanels(rows, {})), 0);
        if (std::string(pattern) != "x.......x.......")
            continue;
        // The same rows where every bar sounds as the one before: the
        // pattern may stay.
        for (DraftRow &row : rows)
            row.musicRepeats = true;
        EXPECT_GT(held(rows, ChooseDraftPanels(rows, {})), 0);
    }
}

// Kept steps stay as they are and the drafted rows around them fit them;
// the same rows and seed give the same panels, another seed others.
TEST(DraftPanelsTest, KeptStepsStayAndTheSameInputGivesTheSamePanels)
{
    std::vector<DraftRow> rows = rowsOf("x.x.x.x.x.x.x.x.", 8, 150);
    for (size_t i = 0; i < rows.size(); i += 5)
        rows[i].fixedPanels = quint8(1u << (i % 4));
    const std::vector<quint8> panels = ChooseDraftPanels(rows, {});
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].fixedPanels) {
            EXPECT_EQ(panels[i], rows[i].fixedPanels) << i;
        }
    EXPECT_EQ(ChooseDraftPanels(rows, {}), panels);
    DraftPanelOptions other;
    other.seed = 7;
    EXPECT_NE(ChooseDraftPanels(rows, other), panels);
    EXPECT_TRUE(ChooseDraftPanels({}, {}).empty());
}
