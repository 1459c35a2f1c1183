#include "Commands.h"

#include "chart/ChartFile.h"
#include "songinfo/ArtistTempoMemory.h"

#include <algorithm>

namespace Voske::Tool {

namespace {

QList<Command> &registry()
{
    static QList<Command> commands;
    return commands;
}

} // namespace

CommandRegistration::CommandRegistration(std::initializer_list<Command> commands)
{
    for (const Command &command : commands)
        registry().append(command);
}

QList<Command> RegisteredCommands()
{
    QList<Command> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    return commands;
}

const Command *FindCommand(const QString &name)
{
    for (const Command &command : registry())
        if (command.name == name)
            return &command;
    return nullptr;
}

void PrintUsage(QTextStream &stream)
{
    stream << "Usage: juvtool COMMAND [ARGUMENTS]\n"
              "Batch work on QUIV chart files, read and written exactly as the editor does.\n\n";
    const QList<Command> commands = RegisteredCommands();
    qsizetype width = 0;
    for (const Command &command : commands)
        width = std::max(width, command.usage.size());
    for (const Command &command : commands)
        stream << "  " << command.usage.leftJustified(width + 2) << command.description << '\n';
    stream << "  " << QStringLiteral("--help").leftJustified(width + 2) << "show this text\n";
    stream << "  " << QStringLiteral("--version").leftJustified(width + 2) << "show the version\n";
}

int UsageError(ToolContext &context, const QString &problem, const Command *command)
{
    context.err << "juvtool: " << problem << '\n';
    if (command)
        context.err << "Usage: juvtool " << command->usage << '\n';
    else
        context.err << "Try: juvtool --help\n";
    return ExitUsage;
}

std::optional<Chart> ReadChartForTool(const QString &path, ToolContext &context)
{
    NullProgress progress;
    ChartReadResult read = ReadChartFile(path, ChartHeader{}, progress);
    if (!read.chart) {
        context.err << QStringLiteral("ファイル読み込みに失敗しました。") << '\n';
        return std::nullopt;
    }
    FillInArtistTempo(read.chart->header, context.settingsFile);
    return read.chart;
}

bool WriteChartForTool(const QString &path, const Chart &chart, bool msdStyle,
                       ToolContext &context)
{
    if (msdStyle) {
        for (const QString &line : chart.lines)
            if (HasRowsMsdCannotHold(line))
                context.err << "juvtool: warning: " << line.left(4)
                            << ": rows of three or four panels are written as empty rows"
                               " in MSD-Style\n";
    }
    NullProgress progress;
    const ChartWriteResult result = WriteChartFile(path, chart, msdStyle, context.clock, progress);
    if (!result.written) {
        context.err << QStringLiteral("ファイル書き込みに失敗しました") << '\n'
                    << "juvtool: " << result.errorString << '\n';
        return false;
    }
    return true;
}

} // namespace Voske::Tool
