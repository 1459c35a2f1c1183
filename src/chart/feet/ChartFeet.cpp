/*
 * Times a chart's stepped rows and places feet on them. SteppedRows collects the panels from the
 * first line of each bar. RowSeconds turns bar and row into seconds at the chart's tempo.
 * ChartFeet passes those times to PlaceFeet and CountTech for each side the chart's kind plays.
 */
#include "chart/feet/ChartFeet.h"

#include "base/LeadingNumber.h"

#include <cmath>

namespace Voske {

namespace {

// The first line of each bar of a side, by bar number.
std::vector<const BarLine *> firstLines(const BarLines &lines, int side)
{
    // Indexed by bar number directly, so slot 0 stays unused; a later line for a bar already seen
    // is ignored.
    std::vector<const BarLine *> byBar(size_t(LastBar + 1), nullptr);
    for (const BarLine &line : lines)
        if (line.side() == side && IsChartBar(line.bar()) && !byBar[size_t(line.bar())])
            byBar[size_t(line.bar())] = &line;
    return byBar;
}

} // namespace

double FeetTempo(const ChartHeader &header)
{
    return HasUsableTempo(header) ? LeadingNumber(header.tempo) : FallbackFeetTempo;
}

bool HasUsableTempo(const ChartHeader &header)
{
    const double tempo = LeadingNumber(header.tempo);
    // LeadingNumber gives 0 for text without a number, which fails tempo > 0.
    return tempo > 0 && std::isfinite(tempo);
}

double RowSeconds(qint32 bar, int row, double tempo)
{
    // A row is a sixteenth of a four-beat bar: a quarter of a beat.
    const double beat = double(qint64(bar - FirstBar) * RowCount + row) / 4;
    // Bar 2 row 4 lies (16 + 4) / 4 = 5 beats after bar 1 row 0; at 150 bpm that is 5 * 60 / 150 =
    // 2 seconds.
    return beat * 60 / tempo;
}

std::vector<ChartRow> SteppedRows(const BarLines &lines, int side, bool doubleSides)
{
    const std::vector<const BarLine *> first = firstLines(lines, side);
    const std::vector<const BarLine *> second =
        doubleSides ? firstLines(lines, Side2P) : std::vector<const BarLine *>(first.size());
    std::vector<ChartRow> rows;
    for (qint32 bar = FirstBar; bar <= LastBar; ++bar) {
        const BarLine *a = first[size_t(bar)];
        const BarLine *b = second[size_t(bar)];
        if (!a && !b)
            continue;
        for (int row = 0; row < RowCount; ++row) {
            // 2P's panels go four bits higher: 1P bit 0 together with 2P bit 0 gives 0x11.
            const int panels = (a ? a->rowPanels(row) : 0) | (b ? b->rowPanels(row) << 4 : 0);
            if (panels != 0)
                rows.push_back({bar, row, quint8(panels)});
        }
    }
    return rows;
}

std::vector<SideFeet> ChartFeet(const Chart &chart)
{
    const qint32 kind = chart.header.playerKind;
    const double tempo = FeetTempo(chart.header);
    std::vector<SideFeet> sides;
    // Couple plays both sides separately; Single and Double play one, and Double folds 2P into its
    // eight panels.
    const int count = kind == PlayerCouple ? 2 : 1;
    for (int side = Side1P; side < count; ++side) {
        SideFeet s;
        s.side = side;
        s.layout = kind == PlayerDouble ? PadLayout::Double : PadLayout::Single;
        s.rows = SteppedRows(chart.lines, side, kind == PlayerDouble);
        std::vector<StepRow> timed;
        timed.reserve(s.rows.size());
        for (const ChartRow &row : s.rows)
            timed.push_back({RowSeconds(row.bar, row.row, tempo), row.panels});
        s.feet = PlaceFeet(timed, s.layout);
        s.tech = CountTech(s.feet);
        sides.push_back(std::move(s));
    }
    return sides;
}

QString FeetText(const ChartRow &row, const RowFeet &feet, PadLayout layout)
{
    const int panels = PanelCountOf(layout);
    QString text(panels, u'.');
    for (int p = 0; p < panels; ++p) {
        if (!((row.panels >> p) & 1))
            continue;
        // A stepped panel of a row the model could not place shows '?' instead of a foot letter.
        text[p] = feet.placed ? QChar::fromLatin1(FootLetter(feet.feet[size_t(p)])) : u'?';
    }
    return text;
}

} // namespace Voske
