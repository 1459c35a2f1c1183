// slide, copy, compress, couple and stats: the editor's whole-chart commands
// on a chart file.

#include "Commands.h"

#include "base/LeadingNumber.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/ops/StepStatistics.h"

namespace Voske::Tool {

namespace {

// Declared ahead for the registration table.
int runSlide(const QStringList &args, ToolContext &context);
int runCopy(const QStringList &args, ToolContext &context);
int runCompress(const QStringList &args, ToolContext &context);
int runCouple(const QStringList &args, ToolContext &context);
int runStats(const QStringList &args, ToolContext &context);

// compress and couple have no long help; their summary line is all they show.
const CommandRegistration registration{
    {QStringLiteral("slide"), QStringLiteral("slide N IN OUT"),
     QStringLiteral("renumber every bar by N (bars leaving 1 to 999 are dropped)"), runSlide,
     QStringLiteral("N is a whole number and may be negative: slide -2 moves bar 3 to bar 1 and "
                    "drops bars 1 and 2.")},
    {QStringLiteral("copy"), QStringLiteral("copy START END TARGET [--1p] [--2p] IN OUT"),
     QStringLiteral("make bars TARGET on a copy of bars START to END (sides as the editor "
                    "offers them unless given)"),
     runCopy,
     QStringLiteral("START, END and TARGET are bar numbers from 1 to 999, START not after "
                    "END.\n"
                    "--1p, --2p: copy the steps of that side; both may be given. Without them "
                    "1P is copied, and 2P too when the chart has a second side.")},
    {QStringLiteral("compress"), QStringLiteral("compress IN OUT"),
     QStringLiteral("remove every bar without a step"), runCompress},
    {QStringLiteral("couple"), QStringLiteral("couple IN OUT"),
     QStringLiteral("give 2P the steps of 1P and make the chart a Couple chart"), runCouple},
    {QStringLiteral("stats"), QStringLiteral("stats IN"),
     QStringLiteral("print the step statistics as the editor's window shows them"), runStats,
     QStringLiteral("The lines are the player kind, mode and level, then the longest combo and "
                    "its score for each side, labelled \"通常\" (\"Normal\" in English) for every row "
                    "and \"Little\" for the rows on the beats; 2P lines only for a Couple chart.")},
};

// Parses the arguments, reads IN, applies `edit` and writes OUT.
template <typename Edit>
int editChart(const QString &name, const QStringList &args, int numbers,
              const QList<OptionSpec> &known, ToolContext &context, Edit edit)
{
    // Expects `numbers` leading whole-number operands, then IN and OUT. For copy that is 3 + 2 = 5
    // operands: rest[3] is IN and rest[4] is OUT.
    const Command *self = FindCommand(name);
    const std::optional<Arguments> split =
        SplitArguments(name, args, known, numbers + 2,
                       QStringLiteral("%1 needs %2 arguments").arg(name).arg(numbers + 2), context);
    if (!split)
        return ExitUsage;
    const QStringList &rest = split->operands;
    // The numbers are checked before any file is read, so a bad number never touches IN or OUT.
    for (const QString &number : rest.mid(0, numbers))
        if (!IsWholeNumber(number))
            return UsageError(context, QStringLiteral("not a whole number: %1").arg(number), self);
    std::optional<Chart> chart = ReadChartForTool(rest[numbers], context);
    if (!chart)
        return ExitFailed;
    // The edit works on the chart in place. A refusal text becomes a usage error, and OUT is then
    // never written.
    const std::optional<QString> refusal = edit(*chart, rest.mid(0, numbers), split->flags);
    if (refusal)
        return UsageError(context, *refusal, self);
    // OUT is written only after the edit accepted, with the same helper the other commands use.
    return WriteChartForTool(rest[numbers + 1], *chart, false, context) ? ExitOk : ExitFailed;
}

int runSlide(const QStringList &args, ToolContext &context)
{
    return editChart(QStringLiteral("slide"), args, 1, {}, context,
                     [](Chart &chart, const QStringList &numbers, const QStringList &)
                         -> std::optional<QString> {
        // Even a whole number can be refused by SlideAmountFromText, which gives nullopt and this
        // message.
        const std::optional<qint16> amount = SlideAmountFromText(numbers[0]);
        if (!amount)
            return QStringLiteral("slide needs an amount");
        // The chart operations take a progress object, and the command line passes one that stays
        // silent.
        NullProgress progress;
        chart.lines = SlideBars(chart.lines, *amount, progress);
        return std::nullopt;
    });
}

int runCopy(const QStringList &args, ToolContext &context)
{
    // Bare flags that take no value.
    const QList<OptionSpec> sides{{QStringLiteral("--1p")}, {QStringLiteral("--2p")}};
    return editChart(QStringLiteral("copy"), args, 3, sides, context,
                     [](Chart &chart, const QStringList &numbers, const QStringList &options)
                         -> std::optional<QString> {
        CopyBarsFields f;
        // The operands already passed IsWholeNumber in editChart, so LeadingInt32 reads them as
        // they are.
        f.SourceStart = LeadingInt32(numbers[0]);
        f.SourceEnd = LeadingInt32(numbers[1]);
        f.Target = LeadingInt32(numbers[2]);
        if (options.isEmpty()) {
            // As the dialog opens: 1P, and 2P when the chart has a second side.
            f.Copy1PSide = true;
            // Any kind but Single counts as having a second side, so Double charts copy 2P by
            // default as Couple charts do.
            f.Copy2PSide = chart.header.playerKind != PlayerSingle;
        } else {
            // Once any side flag is given, only the flagged sides are copied, so "--2p" alone
            // leaves 1P untouched.
            f.Copy1PSide = options.contains(QStringLiteral("--1p"));
            f.Copy2PSide = options.contains(QStringLiteral("--2p"));
        }
        // Refused ranges come back as a usage error, and the chart is not written.
        if (!CanCopyBars(f.SourceStart, f.SourceEnd, f.Target, f.Copy1PSide, f.Copy2PSide))
            return QStringLiteral("copy needs 1 <= START <= END <= 999 and 1 <= TARGET <= 999");
        NullProgress progress;
        chart.lines = CopyBars(chart.lines, f, progress);
        return std::nullopt;
    });
}

int runCompress(const QStringList &args, ToolContext &context)
{
    return editChart(QStringLiteral("compress"), args, 0, {}, context,
                     [](Chart &chart, const QStringList &, const QStringList &)
                         -> std::optional<QString> {
        NullProgress progress;
        chart.lines = CompressBars(chart.lines, progress);
        return std::nullopt;
    });
}

int runCouple(const QStringList &args, ToolContext &context)
{
    return editChart(QStringLiteral("couple"), args, 0, {}, context,
                     [](Chart &chart, const QStringList &, const QStringList &)
                         -> std::optional<QString> {
        NullProgress progress;
        chart.lines = ConvertSingleToCouple(chart.lines, progress);
        // The header is changed along with the lines, so the file written says Couple and its 2P
        // steps are read as a second side.
        chart.header.playerKind = PlayerCouple;
        return std::nullopt;
    });
}

int runStats(const QStringList &args, ToolContext &context)
{
    // Only reads and prints, so it does not go through editChart and takes one operand.
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("stats"), args, {}, 1, QStringLiteral("stats needs one file"), context);
    if (!split)
        return ExitUsage;
    const QStringList &rest = split->operands;
    const std::optional<Chart> chart = ReadChartForTool(rest[0], context);
    if (!chart)
        return ExitFailed;
    NullProgress progress;
    // Counting depends on the player kind, which decides which sides are counted.
    const StepCounts counts = CountSteps(chart->lines, chart->header.playerKind, progress);
    // The report lines are printed as they come, one per line.
    for (const QString &line : StatisticsReport(chart->header, counts))
        context.out << line << '\n';
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
