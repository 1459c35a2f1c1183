// convert and lines: a chart file through the editor's Open and Save.

#include "Commands.h"

namespace Voske::Tool {

namespace {

int runConvert(const QStringList &args, ToolContext &context);
int runLines(const QStringList &args, ToolContext &context);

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

// Options first; "--" ends them, so a file may be called "-x".
bool splitArguments(const QStringList &args, const QStringList &known, QStringList *options,
                    QStringList *paths, QString *unknown)
{
    bool optionsEnded = false;
    for (const QString &arg : args) {
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            if (!known.contains(arg)) {
                *unknown = arg;
                return false;
            }
            *options << arg;
        } else {
            *paths << arg;
        }
    }
    return true;
}

int runConvert(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("convert"));
    QStringList options, paths;
    QString unknown;
    if (!splitArguments(args, {QStringLiteral("--msd")}, &options, &paths, &unknown))
        return UsageError(context, QStringLiteral("unknown option %1").arg(unknown), self);
    if (paths.size() != 2)
        return UsageError(context, QStringLiteral("convert needs IN and OUT"), self);

    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;
    const bool msdStyle = options.contains(QStringLiteral("--msd"));
    return WriteChartForTool(paths[1], *chart, msdStyle, context) ? ExitOk : ExitFailed;
}

int runLines(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("lines"));
    QStringList options, paths;
    QString unknown;
    if (!splitArguments(args, {}, &options, &paths, &unknown))
        return UsageError(context, QStringLiteral("unknown option %1").arg(unknown), self);
    if (paths.size() != 1)
        return UsageError(context, QStringLiteral("lines needs one file"), self);

    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;
    for (const QString &line : chart->lines)
        context.out << line << '\n';
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
