// convert and lines: a chart file through the editor's Open and Save.

#include "Commands.h"

namespace Voske::Tool {

namespace {

// Declared here so that the registration below can name them before their definitions.
int runConvert(const QStringList &args, ToolContext &context);
int runLines(const QStringList &args, ToolContext &context);

// Built during static initialisation, this adds both commands to the registry. "lines" has no
// details, so its help is the description alone.
const CommandRegistration registration{
    {QStringLiteral("convert"), QStringLiteral("convert [--msd] IN OUT"),
     QStringLiteral("read IN as the editor opens it and write OUT as it saves"), runConvert,
     QStringLiteral("An empty artist or tempo is filled in from the editor's artist/tempo "
                    "memory, and the date becomes today's.\n"
                    "--msd: write the steps in MSD-Style, which has no rows of three or four "
                    "panels; the bars that lose such rows are named on standard error.")},
    {QStringLiteral("lines"), QStringLiteral("lines IN"),
     QStringLiteral("print the bar lines of IN in list order, as the editor holds them"),
     runLines},
};

// Exactly two operands are needed; "--msd" is the only option, taken as a flag.
int runConvert(const QStringList &args, ToolContext &context)
{
    const std::optional<Arguments> split =
        SplitArguments(QStringLiteral("convert"), args, {{QStringLiteral("--msd")}}, 2,
                       QStringLiteral("convert needs IN and OUT"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;

    // When the read fails, the error has already been reported and OUT is never touched.
    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;
    const bool msdStyle = split->flags.contains(QStringLiteral("--msd"));
    // Writing goes through the editor's Save path, so the date and any filled-in artist and tempo
    // are written out.
    return WriteChartForTool(paths[1], *chart, msdStyle, context) ? ExitOk : ExitFailed;
}

int runLines(const QStringList &args, ToolContext &context)
{
    // With no options allowed, any option-like argument is an unknown option and gives exit status
    // 2.
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("lines"), args, {}, 1, QStringLiteral("lines needs one file"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;

    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;
    // One bar line per output line, in list order; nothing is written back.
    for (const BarLine &line : chart->lines)
        context.out << line.text() << '\n';
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
