#pragma once

// The command table of juvtool. Each command lives in a file of its own and
// registers itself with a CommandRegistration at namespace scope, so adding a
// command never touches the others:
//
//     namespace { int runFoo(const QStringList &args, ToolContext &context); }
//     static const CommandRegistration registration{
//         {"foo", "foo IN", "what foo does", runFoo}};

#include "app/Platform.h"
#include "chart/ChartDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <initializer_list>
#include <optional>

namespace Voske::Tool {

// Exit statuses.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // a file could not be read or written
constexpr int ExitUsage = 2;   // wrong arguments

struct ToolContext
{
    QTextStream &out;
    QTextStream &err;
    QString settingsFile; // the editor's artist/tempo memory
    const Clock &clock;
};

struct Command
{
    QString name;
    QString usage;       // the arguments, as "convert [--msd] IN OUT"
    QString description; // one line for --help
    int (*run)(const QStringList &args, ToolContext &context);
};

struct CommandRegistration
{
    CommandRegistration(std::initializer_list<Command> commands);
};

// Every registered command, by name.
QList<Command> RegisteredCommands();
const Command *FindCommand(const QString &name);

void PrintUsage(QTextStream &stream);
// A usage error: says what is wrong and how the command is called.
int UsageError(ToolContext &context, const QString &problem, const Command *command = nullptr);

// Reads a chart as the editor's Open does (a fresh editor's chart as the
// previous one); on failure says so with the editor's message.
std::optional<Chart> ReadChartForTool(const QString &path, ToolContext &context);

// Writes a chart as the editor's Save does, in MSD-Style or not. In MSD-Style, every bar line whose rows of three or four panels
// become empty is named in a warning first. On failure says so with the
// editor's message, then names the file and the system's reason.
bool WriteChartForTool(const QString &path, const Chart &chart, bool msdStyle,
                       ToolContext &context);

} // namespace Voske::Tool
