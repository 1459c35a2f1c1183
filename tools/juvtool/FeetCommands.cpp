// feet, tech and stream: which foot takes each arrow, the technique a chart
// holds and how it streams, one value a line for other programs.

#include "Commands.h"

#include "chart/feet/ChartFeet.h"
#include "chart/feet/StreamBreakdown.h"

namespace Voske::Tool {

namespace {

// Declared ahead so the registration table can name these handlers.
int runFeet(const QStringList &args, ToolContext &context);
int runTech(const QStringList &args, ToolContext &context);
int runStream(const QStringList &args, ToolContext &context);

// Three commands share this table, and the long help texts describe the exact column layout each
// handler prints.
const CommandRegistration registration{
    {QStringLiteral("feet"), QStringLiteral("feet IN"),
     QStringLiteral("print the foot on every stepped panel of every row, one row a line"),
     runFeet,
     QStringLiteral(
         "Each line is SIDE, BAR, ROW and FEET separated by tabs, in time order, 1P first, then "
         "2P for a Couple chart; a Double chart is side 1 with eight panels. ROW is 0 to 15 on "
         "the sixteen rows of the bar. FEET has one character per panel in panel order (Left, "
         "Back, Front, Right; Double: 1P's four, then 2P's): \".\" no step, \"L\" or \"R\" the "
         "left or right foot, \"l\" or \"r\" the toe of that foot in a bracket, \"?\" a panel "
         "of a row that no two feet can take (more than four panels, or panels that two feet, "
         "each on one panel or on two neighbouring ones, cannot cover), which is left out and the rows around it placed "
         "as if it were not there.\n"
         "The feet are the cheapest way through the rows by the community's foot-placement "
         "model, with the rows timed by the chart's tempo (150 bpm when it has none), so the "
         "same steps at another tempo may take other feet.")},
    {QStringLiteral("tech"), QStringLiteral("tech IN"),
     QStringLiteral("print how many rows of each side carry each technique"), runTech,
     QStringLiteral(
         "Lines SIDE, CATEGORY and COUNT separated by tabs, for crossovers, footswitches, "
         "sideswitches, jacks, brackets and doublesteps, in that order, for each side. A row "
         "may count in several categories; a row counts as a crossover while the right foot "
         "stands left of the left foot, a footswitch (a sideswitch on Left or Right) when a "
         "foot lands where the other foot stood on a row that is no jump, a jack or a "
         "doublestep when one foot steps on consecutive rows on the same or on another "
         "panel, a bracket when one foot takes two panels. The first row counts nowhere.")},
    {QStringLiteral("stream"), QStringLiteral("stream IN"),
     QStringLiteral("print each side's stream breakdown, totals and step densities"), runStream,
     QStringLiteral(
         "Lines SIDE, KEY and VALUE separated by tabs, for each side:\n"
         "breakdown: the runs of bars stepped on every sixteenth as their number of bars, "
         "runs of eighths between slashes and the breaks between runs in parentheses, as "
         "\"16 (4) 32 /8/ 16\"; \"-\" when there is no run.\n"
         "folded: the same, with runs of sixteenths across breaks of up to four bars summed "
         "and starred, as \"48* /8/ 16\".\n"
         "sixteenths, eighths, breaks: the bars of each.\n"
         "peak: stepped rows per second over the densest bar; peak-bar: that bar; average: "
         "stepped rows per second from the first stepped bar to the last. \"-\" when the "
         "chart's tempo is no positive number.")},
};

// Reads the one chart a command takes; on failure, the exit status it ends with.
int readOne(const QString &name, const QStringList &args, ToolContext &context,
            std::optional<Chart> &chart)
{
    // No options and exactly one operand. A parse failure gives ExitUsage, and a chart that cannot
    // be read gives ExitFailed; the out-parameter is set only by the read.
    const std::optional<Arguments> split =
        SplitArguments(name, args, {}, 1, QStringLiteral("%1 needs one file").arg(name), context);
    if (!split)
        return ExitUsage;
    chart = ReadChartForTool(split->operands[0], context);
    // ReadChartForTool does the reporting when it fails, so the caller only passes the status on.
    return chart ? ExitOk : ExitFailed;
}

// Sides are numbered from zero inside and printed from one, so side 0 prints as "1".
QString sideText(const SideFeet &side) { return QString::number(side.side + 1); }

int runFeet(const QStringList &args, ToolContext &context)
{
    std::optional<Chart> chart;
    // Any status other than ExitOk is returned unchanged, and nothing is printed.
    if (const int status = readOne(QStringLiteral("feet"), args, context, chart); status != ExitOk)
        return status;
    // rows and feet are parallel lists indexed by r. Each printed line joins one row's bar and row
    // number with its feet text, which is built from the side's panel layout.
    for (const SideFeet &side : ChartFeet(*chart))
        for (size_t r = 0; r < side.rows.size(); ++r)
            context.out << sideText(side) << '\t' << side.rows[r].bar << '\t' << side.rows[r].row
                        << '\t' << FeetText(side.rows[r], side.feet[r], side.layout) << '\n';
    return ExitOk;
}

int runTech(const QStringList &args, ToolContext &context)
{
    std::optional<Chart> chart;
    if (const int status = readOne(QStringLiteral("tech"), args, context, chart); status != ExitOk)
        return status;
    for (const SideFeet &side : ChartFeet(*chart)) {
        const TechCounts &t = side.tech;
        // The array fixes both the printed order and the category names, matching the order the
        // help text promises.
        const std::pair<const char *, int> counts[] = {
            {"crossovers", t.crossovers}, {"footswitches", t.footswitches},
            {"sideswitches", t.sideswitches}, {"jacks", t.jacks},
            {"brackets", t.brackets},     {"doublesteps", t.doublesteps},
        };
        // Six lines per side, one per category, all printed even when the count is zero.
        for (const auto &[name, count] : counts)
            context.out << sideText(side) << '\t' << name << '\t' << count << '\n';
    }
    return ExitOk;
}

int runStream(const QStringList &args, ToolContext &context)
{
    std::optional<Chart> chart;
    if (const int status = readOne(QStringLiteral("stream"), args, context, chart); status != ExitOk)
        return status;
    // The player kind decides how many sides are printed and whether the rows are read as a Double
    // field.
    const qint32 kind = chart->header.playerKind;
    const bool timed = HasUsableTempo(chart->header);
    // Densities are printed with two decimals, so 7.5 prints as "7.50". Without a usable tempo
    // every density prints "-" instead.
    const auto density = [&](double value) {
        return timed ? QString::number(value, 'f', 2) : QStringLiteral("-");
    };
    // A Couple chart prints two sides; every other kind prints only the first.
    for (int side = Side1P; side < (kind == PlayerCouple ? 2 : 1); ++side) {
        // The rows of one side are timed with FeetTempo, the same tempo rule the feet command
        // uses.
        const StreamStats stats = StreamsOf(SteppedRows(chart->lines, side, kind == PlayerDouble),
                                            FeetTempo(chart->header));
        // The same runs are rendered twice, once plain and once folded as the help describes. An
        // empty text becomes "-".
        const QString breakdown = BreakdownText(stats.runs, 0);
        const QString folded = BreakdownText(stats.runs, 2);
        const std::pair<const char *, QString> values[] = {
            {"breakdown", breakdown.isEmpty() ? QStringLiteral("-") : breakdown},
            {"folded", folded.isEmpty() ? QStringLiteral("-") : folded},
            {"sixteenths", QString::number(stats.sixteenthBars)},
            {"eighths", QString::number(stats.eighthBars)},
            {"breaks", QString::number(stats.breakBars)},
            {"peak", density(stats.peakDensity)},
            {"peak-bar", stats.peakBar ? QString::number(stats.peakBar) : QStringLiteral("-")},
            {"average", density(stats.averageDensity)},
        };
        for (const auto &[key, value] : values)
            context.out << side + 1 << '\t' << key << '\t' << value << '\n';
    }
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
