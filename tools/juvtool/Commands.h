#pragma once

// The command table of juvtool. Each command lives in a file of its own and
// registers itself with a CommandRegistration at namespace scope, so adding a
// command never touches the others:
//
//     namespace { int runFoo(const QStringList &args, ToolContext &context); }
//     static const CommandRegistration registration{
//         {"foo", "foo IN", "what foo does", runFoo, "more about foo"}};
//
// What every command gets from here: `juvtool foo --help` and its part of
// `juvtool --help` and of the manual page, made from the registration; "-"
// for standard input and output through the reading and writing helpers
// below; failures said as "juvtool: PATH: reason" with exit status 1; usage
// errors with exit status 2.

#include "base/Platform.h"
#include "audio/SongDecoder.h"
#include "chart/model/ChartDocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <initializer_list>
#include <memory>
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
    // A failure to write standard output has been said: said once only.
    bool standardOutputFailed = false;
};

struct Command
{
    QString name;
    QString usage;       // the arguments, as "convert [--msd] IN OUT"
    QString description; // what it does, in a sentence or two, for --help
    int (*run)(const QStringList &args, ToolContext &context);
    QString details = {}; // options and particulars; paragraphs separated by '\n'
};

struct CommandRegistration
{
    CommandRegistration(std::initializer_list<Command> commands);
};

// Every registered command, by name.
QList<Command> RegisteredCommands();
const Command *FindCommand(const QString &name);

// The texts of --help: the tool's, listing every command, and one command's.
// The tool's is also the source of the manual page.
void PrintUsage(QTextStream &stream);
void PrintCommandHelp(QTextStream &stream, const Command &command);

// A usage error: says what is wrong and how the command is called.
int UsageError(ToolContext &context, const QString &problem, const Command *command = nullptr);

// A file that could not be read or written: "juvtool: PATH: reason" on
// standard error; gives ExitFailed.
int FileError(ToolContext &context, const QString &path, const QString &reason);

// The path that means standard input or output.
inline bool IsStandardStream(const QString &path) { return path == QLatin1String("-"); }

// A whole number as typed: an optional sign and decimal digits, nothing else.
bool IsWholeNumber(const QString &text);

// An option a command takes: a flag, or, with `value` set, one followed by a
// value ("--chart 2" or "--chart=2"); `value` says what it needs ("a number").
struct OptionSpec
{
    QString name;
    QString value = {};
};

// A command's arguments: the flags given, the value of each option given
// (the last one counts), and the other arguments in order.
struct Arguments
{
    QStringList flags;
    QHash<QString, QString> values;
    QStringList operands;
};

// Splits a command's arguments into options and operands. "--" ends the
// options, so a file may be called "-x"; "-" (standard input or output) and
// negative numbers such as -3 are operands. An unknown option, an option
// without its value, or other than `operands` operands (at least -`operands`
// when it is negative; `countProblem`) is
// said as a usage error of the command, and gives nothing.
std::optional<Arguments> SplitArguments(const QString &command, const QStringList &args,
                                        const QList<OptionSpec> &options, qsizetype operands,
                                        const QString &countProblem, ToolContext &context);

// The whole of a file, or of standard input for "-"; on failure says so.
std::optional<QByteArray> ReadInputForTool(const QString &path, ToolContext &context);

// Writes bytes to a file, replacing it only once every byte is written, or to
// standard output for "-"; on failure says so.
bool WriteOutputForTool(const QString &path, const QByteArray &bytes, ToolContext &context);

// Reads a chart as the editor's Open does (a fresh editor's chart as the
// previous one), from standard input for "-"; on failure says so with the
// editor's message, the path and the reason.
std::optional<Chart> ReadChartForTool(const QString &path, ToolContext &context);

// Writes a chart as the editor's Save does, in MSD-Style or not, to standard
// output for "-". In MSD-Style, every bar line whose rows of three or four
// panels become empty is named in a warning first, and so is every character
// that code page 932 lacks and that is written as "?". On failure says so
// with the editor's message, the path and the reason.
bool WriteChartForTool(const QString &path, const Chart &chart, bool msdStyle,
                       ToolContext &context);

// Opens a song as a stream through the media plugin, loaded on the first call
// so that commands without a song never load the system's decoders;
// on failure says so with the path and the reason.
std::unique_ptr<SongStream> OpenSongForTool(const QString &path, ToolContext &context);

} // namespace Voske::Tool
