/*
 * Keeps the table of juvtool commands and the helpers they share. Each command adds itself through
 * a CommandRegistration object at static initialisation, and lookups and the help texts read that
 * table later. Help is printed by greedy word wrapping to 80 columns, with list items indented to
 * a fixed text column. Command arguments go through SplitArguments, while files and charts go
 * through the read and write helpers. Every failure is printed to standard error through
 * UsageError or FileError, which give the exit status the command returns.
 */
#include "Commands.h"

#include "base/FileWrite.h"
#include "base/TextLines.h"
#include "formats/juv/ChartFile.h"
#include "session/ChartFiles.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace Voske::Tool {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives Texts a static tr() whose translation context is "Voske::Tool", used for the messages
    // translated from Japanese.
    Q_DECLARE_TR_FUNCTIONS(Voske::Tool)
};
} // namespace

namespace {

// A function-local static is built on first use, so registrations running during static
// initialisation in other files always find the list already constructed, whatever order those
// files initialise in.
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

// Returns a sorted copy, because the registry's order depends on the initialisation order of the
// command files. Two commands with the same name would come out in no fixed order.
QList<Command> RegisteredCommands()
{
    QList<Command> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    return commands;
}

// Searches in registration order, so with duplicate names the first one registered wins. The
// pointer points into the registry and is meant for use after static initialisation, when nothing
// more is appended.
const Command *FindCommand(const QString &name)
{
    for (const Command &command : registry())
        if (command.name == name)
            return &command;
    return nullptr;
}

namespace {

constexpr qsizetype HelpWidth = 80;
// Where the text of a list entry starts. Entries laid out this way (the item,
// then its text from this column, on the item's line when there is room) are
// what help2man turns into tagged paragraphs of the manual page.
constexpr qsizetype TextColumn = 22;

// The words of `text` in lines of at most `width` characters.
QStringList wrapped(const QString &text, qsizetype width)
{
    // Greedy fill: a word goes on the current line unless the line plus one space plus the word
    // would pass `width`. With width 10, "aaa bbb cccc" gives "aaa bbb" and "cccc". A word longer
    // than `width` stands alone, unbroken. Empty text gives no lines.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        if (!line.isEmpty())
            line += u' ';
        line += word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// All paragraphs are wrapped to 58 columns and run on with no blank line between them.
void printEntry(QTextStream &stream, const QString &item, const QStringList &paragraphs)
{
    QStringList lines;
    for (const QString &paragraph : paragraphs)
        lines += wrapped(paragraph, HelpWidth - TextColumn);
    const QString head = QStringLiteral("  ") + item;
    const QString indent(TextColumn, u' ');
    qsizetype i = 0;
    // The first line joins the item only when the indented item plus two spaces fits the 22
    // columns. "  --help" is padded to column 22 and followed by its text. The settings path is
    // longer, so it gets its own line and all its text lines are indented.
    if (head.size() + 2 <= TextColumn && !lines.isEmpty())
        stream << head.leftJustified(TextColumn) << lines[i++] << '\n';
    else
        stream << head << '\n';
    for (; i < lines.size(); ++i)
        stream << indent << lines[i] << '\n';
}

void printParagraph(QTextStream &stream, const QString &text)
{
    for (const QString &line : wrapped(text, HelpWidth))
        stream << line << '\n';
}

// Without details, the description is used as it stands, with no full stop added.
QStringList paragraphsOf(const Command &command)
{
    if (command.details.isEmpty())
        return {command.description};
    // The manual page runs an entry's lines together: the description needs
    // its full stop before the details follow.
    QString description = command.description;
    if (!description.endsWith(u'.'))
        description += u'.';
    // Blank lines in the details are skipped, so doubled newlines give no empty paragraphs.
    return QStringList{description} + command.details.split(u'\n', Qt::SkipEmptyParts);
}

// A core error text names the path first ("PATH: what: reason"); the message
// names it once.
QString withoutPath(const QString &errorString, const QString &path)
{
    // Only a leading "PATH: " is removed: with path "a.juv", "a.juv: cannot open" becomes "cannot
    // open". Any other text is returned unchanged.
    const QString prefix = path + QStringLiteral(": ");
    return errorString.startsWith(prefix) ? errorString.mid(prefix.size()) : errorString;
}

int readFailure(ToolContext &context, const QString &path, const QString &reason)
{
    return FileError(context, path,
                     Texts::tr("ファイル読み込みに失敗しました。 (%1)").arg(reason));
}

int writeFailure(ToolContext &context, const QString &path, const QString &reason)
{
    return FileError(context, path, WriteFailureLine(reason));
}

} // namespace

// Sections in order: usage, commands sorted by name, operand rules, tempo, language, exit
// statuses, options, files. As the header says, this text is also the source of the manual page,
// so entries keep the item-then-column layout.
void PrintUsage(QTextStream &stream)
{
    stream << "Usage: juvtool COMMAND [ARGUMENT]...\n"
              "  or:  juvtool COMMAND --help\n"
              "  or:  juvtool --help | --version\n";
    printParagraph(stream, QStringLiteral(
        "Batch work on QUIV chart files (.JUV), read and written exactly as the editor "
        "reads and writes them."));
    stream << "\nCommands:\n";
    for (const Command &command : RegisteredCommands())
        printEntry(stream, command.usage, paragraphsOf(command));
    stream << '\n';
    printParagraph(stream, QStringLiteral(
        "A file name of \"-\" means standard input or standard output; \"./-\" is a file of "
        "that name. \"--\" ends the options, so a file name may begin with \"-\". Numbers are "
        "whole numbers in decimal, with an optional sign."));
    stream << "\nTempo:\n";
    printParagraph(stream, QStringLiteral(
        "A chart's tempo is kept as written, but the commands that time a chart by it "
        "(render, sync --chart, export-sm) need a number from 1 to 2000 beats per minute, "
        "the tempos a song can have; another is refused with a message that names it. "
        "import-sm takes the first #BPMS tempo in that range."));
    stream << "\nLanguage:\n";
    printParagraph(stream, QStringLiteral(
        "The editor's messages juvtool prints (the reason a file failed, what an .sm file "
        "and a chart file cannot hold of each other) are English, or Japanese when the "
        "environment's language is Japanese or none (the C or POSIX locale), as LANGUAGE, "
        "LC_ALL, LC_MESSAGES and LANG say. "
        "A script that matches them under a Japanese or C locale looks for the Japanese texts: "
        "\"ファイル読み込みに失敗しました。\" (the file could not be read), "
        "\"ファイル書き込みに失敗しました\" (the file could not be written). What lines and "
        "charts print, the chart files and the exit statuses are the same in every language."));
    stream << "\nExit status:\n";
    printEntry(stream, QStringLiteral("0"), {QStringLiteral("done")});
    printEntry(stream, QStringLiteral("1"),
               {QStringLiteral("a file could not be read or written; standard error says "
                               "\"juvtool: PATH: reason\", with the editor's message")});
    printEntry(stream, QStringLiteral("2"),
               {QStringLiteral("wrong arguments, such as an unknown option or a number that "
                               "is not one; nothing is written")});
    stream << "\nOptions:\n";
    printEntry(stream, QStringLiteral("--help"),
               {QStringLiteral("show this text, or after a command, what the command does")});
    printEntry(stream, QStringLiteral("--version"), {QStringLiteral("show the version")});
    stream << "\nFiles:\n";
    printEntry(stream, QStringLiteral("~/.local/share/voske/VOSKE.INI"),
               {QStringLiteral("the editor's settings file; its artist/tempo memory fills in "
                               "the artist and tempo a chart read lacks, as the editor does. "
                               "Run from a build folder, juvtool uses the one beside itself.")});
}

// Each paragraph is followed by a blank line, unlike the tool's list entries, which run their
// paragraphs together.
void PrintCommandHelp(QTextStream &stream, const Command &command)
{
    stream << "Usage: juvtool " << command.usage << '\n';
    for (const QString &paragraph : paragraphsOf(command)) {
        printParagraph(stream, paragraph);
        stream << '\n';
    }
    printParagraph(stream, QStringLiteral(
        "A file name of \"-\" means standard input or standard output. Exit status 0 when "
        "done, 1 when a file could not be read or written, 2 for wrong arguments."));
}

// With a command, its usage line and a pointer to its own help are added. Without one, for example
// when FindCommand finds no such name, only the general hint is printed.
int UsageError(ToolContext &context, const QString &problem, const Command *command)
{
    context.err << "juvtool: " << problem << '\n';
    if (command)
        context.err << "Usage: juvtool " << command->usage << '\n'
                    << "Try: juvtool " << command->name << " --help\n";
    else
        context.err << "Try: juvtool --help\n";
    return ExitUsage;
}

int FileError(ToolContext &context, const QString &path, const QString &reason)
{
    // A reason that already names the path does not name it twice.
    context.err << "juvtool: " << path << ": " << withoutPath(reason, path) << '\n';
    return ExitFailed;
}

bool IsWholeNumber(const QString &text)
{
    // Built once and shared between calls. "+5" and "-12" match; "1.5", "1e3" and an empty string
    // do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    return number.match(text).hasMatch();
}

namespace {

// The operands, flags and values, or Failed with what is wrong.
Result<Arguments> splitArguments(const QStringList &args, const QList<OptionSpec> &options)
{
    const auto find = [&options](QStringView name) -> const OptionSpec * {
        for (const OptionSpec &option : options)
            if (option.name == name)
                return &option;
        return nullptr;
    };
    Arguments split;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // "-" alone, negative numbers such as "-3", and forms like "-.5" are operands, not
        // options. "--" counts as option-like here, so the check below can end option parsing.
        const bool optionLike = arg.size() > 1 && arg.startsWith(u'-') && !arg[1].isDigit()
                                && arg[1] != u'.';
        // After "--", every argument, even "--msd", is an operand.
        if (optionsEnded || !optionLike) {
            split.operands << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        // "--chart=2" is looked up as "--chart". An '=' can never be at index 0, because
        // option-like arguments start with '-'.
        const OptionSpec *option = find(equals > 0 ? QStringView(arg).left(equals) : QStringView(arg));
        // A flag given with a value, such as "--msd=1", is refused as an unknown option.
        if (!option || (option->value.isEmpty() && equals > 0))
            return Failed{QStringLiteral("unknown option %1").arg(arg)};
        if (option->value.isEmpty()) {
            // Flags are kept as typed, and repeats are appended again.
            split.flags << arg;
        } else if (equals > 0) {
            // QHash::insert replaces an earlier value, so the last value given counts.
            split.values.insert(option->name, arg.mid(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it looks like an option: "--chart
            // --msd" makes "--msd" the value.
            split.values.insert(option->name, args[++i]);
        } else {
            return Failed{QStringLiteral("%1 needs %2").arg(arg, option->value)};
        }
    }
    return split;
}

} // namespace

std::optional<Arguments> SplitArguments(const QString &command, const QStringList &args,
                                        const QList<OptionSpec> &options, qsizetype operands,
                                        const QString &countProblem, ToolContext &context)
{
    Result<Arguments> split = splitArguments(args, options);
    if (!split) {
        UsageError(context, split.reason(), FindCommand(command));
        return std::nullopt;
    }
    const qsizetype count = split->operands.size();
    // A non-negative `operands` demands exactly that many; a negative one demands at least its
    // magnitude, so -1 refuses zero operands and accepts any more.
    if (operands >= 0 ? count != operands : count < -operands) {
        UsageError(context, countProblem, FindCommand(command));
        return std::nullopt;
    }
    return std::move(split).value();
}

std::optional<QByteArray> ReadInputForTool(const QString &path, ToolContext &context)
{
    QFile file;
    if (IsStandardStream(path)) {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            readFailure(context, path, file.errorString());
            return std::nullopt;
        }
    } else {
        // Devices and pipes may never end; only plain files are read by name.
        const QFileInfo info(path);
        // A path that does not exist passes this check and fails at open below, with the system's
        // reason.
        if (info.exists() && !info.isFile()) {
            readFailure(context, path, QStringLiteral("not a plain file"));
            return std::nullopt;
        }
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            readFailure(context, path, QStringLiteral("cannot open for reading: ")
                                           + file.errorString());
            return std::nullopt;
        }
    }
    // Charts and StepMania files stay far below the limit; more is refused
    // before it fills the memory. A pipe gives what it holds at each read, so
    // the reading goes on to its end.
    const QByteArray bytes = ReadUpTo(file, MaxChartFileBytes);
    // A read error is checked before the size, so a failed read is reported as a read failure even
    // if some bytes arrived.
    if (file.error() != QFileDevice::NoError) {
        readFailure(context, path, QStringLiteral("cannot read: ") + file.errorString());
        return std::nullopt;
    }
    // More than MaxChartFileBytes is refused. The message gives the limit in whole megabytes by
    // integer division.
    if (bytes.size() > MaxChartFileBytes) {
        readFailure(context, path, QStringLiteral("larger than %1 MB, which no chart is")
                                       .arg(MaxChartFileBytes / (1024 * 1024)));
        return std::nullopt;
    }
    return bytes;
}

bool WriteOutputForTool(const QString &path, const QByteArray &bytes, ToolContext &context)
{
    if (IsStandardStream(path)) {
        // Without this flush, text the command queued in context.out could appear after the bytes
        // written directly to stdout.
        context.out.flush(); // what the command printed before comes first
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size()
            || !out.flush()) {
            writeFailure(context, path, QStringLiteral("cannot write: ") + out.errorString());
            // Records that the failure on standard output has already been reported.
            context.standardOutputFailed = true;
            return false;
        }
        return true;
    }
    // The old file stays until the new one has reached the disk whole.
    const Result<void> written = ReplaceFile(path, bytes);
    if (!written) {
        writeFailure(context, path, withoutPath(written.reason(), path));
        return false;
    }
    return true;
}

std::optional<Chart> ReadChartForTool(const QString &path, ToolContext &context)
{
    NullProgress progress;
    if (IsStandardStream(path)) {
        std::optional<QByteArray> bytes = ReadInputForTool(path, context);
        if (!bytes)
            return std::nullopt;
        // The buffer reads the QByteArray held inside `bytes`, which lives until the function
        // returns, after OpenChartFrom has finished with it.
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        // An empty ChartHeader is what a fresh editor passes as the previous chart, and missing
        // artist and tempo come from the settings file.
        return OpenChartFrom(buffer, ChartHeader{}, context.settingsFile, progress);
    }
    Result<Chart> read = OpenChartFile(path, ChartHeader{}, context.settingsFile, progress);
    if (!read) {
        readFailure(context, path, withoutPath(read.reason(), path));
        return std::nullopt;
    }
    return std::move(read).value();
}

bool WriteChartForTool(const QString &path, const Chart &chart, bool msdStyle,
                       ToolContext &context)
{
    // Warnings are printed before writing and never stop the write. A line is named by the first
    // four characters of its text.
    if (msdStyle) {
        for (const BarLine &line : chart.lines)
            if (HasRowsMsdCannotHold(line.text()))
                context.err << "juvtool: warning: " << line.text().left(4)
                            << ": rows of three or four panels are written as empty rows"
                               " in MSD-Style\n";
    }
    // Characters code page 932 cannot hold are listed in one warning per write, and the chart is
    // still written.
    if (const QString lost = CharactersLostInChartFile(chart); !lost.isEmpty())
        context.err << "juvtool: warning: " << path
                    << ": characters code page 932 lacks are written as \"?\": " << lost << '\n';
    if (IsStandardStream(path))
        return WriteOutputForTool(path, ChartFileBytes(chart, msdStyle, context.clock), context);
    NullProgress progress;
    const Result<void> written = SaveChartFile(path, chart, msdStyle, context.clock, progress);
    if (!written) {
        writeFailure(context, path, withoutPath(written.reason(), path));
        return false;
    }
    return true;
}

} // namespace Voske::Tool
