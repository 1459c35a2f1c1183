// export-sm, charts and import-sm: charts to and from the StepMania format.

#include "Commands.h"

#include "session/SmSongFiles.h"
#include "session/SongForSm.h"
#include "settings/SongSettings.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Voske::Tool {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // The macro gives this struct a static tr() that looks texts up under the translation context
    // Voske::Tool.
    Q_DECLARE_TR_FUNCTIONS(Voske::Tool)
};
} // namespace

namespace {

// Declared ahead so the registration table can name the handlers.
int runExportSm(const QStringList &args, ToolContext &context);
int runCharts(const QStringList &args, ToolContext &context);
int runImportSm(const QStringList &args, ToolContext &context);

// Three commands; the help texts describe the warnings on standard error and the naming rules for
// --all.
const CommandRegistration registration{
    {QStringLiteral("export-sm"), QStringLiteral("export-sm IN [IN2 ...] OUT.sm|OUT.ssc"),
     QStringLiteral("write IN as a StepMania .sm chart, with the song the editor keeps for IN "
                    "(what it cannot say: standard error); the charts of one song, given "
                    "together, become one file"),
     runExportSm,
     QStringLiteral("The song's tags come from the first chart; charts of another title or "
                    "another song are refused. Modes become difficulties: Basic Easy, Normal "
                    "Medium, Hard Hard, Another and Maniac Challenge; a second chart of one "
                    "style and difficulty is written as Edit. Charts whose tempos or offsets "
                    "differ need OUT.ssc, where each chart keeps its own timing.")},
    {QStringLiteral("charts"), QStringLiteral("charts IN"),
     QStringLiteral("list the charts of an .sm or .ssc file, a tab-separated line each"),
     runCharts},
    {QStringLiteral("import-sm"), QStringLiteral("import-sm [--chart N] IN OUT | import-sm --all IN DIR"),
     QStringLiteral("make chart N of an .sm or .ssc file a chart file (what it cannot hold: "
                    "standard error); with --all, every chart a chart file of its own in DIR"),
     runImportSm,
     QStringLiteral("--all names each file by the title and the mode (\"Title Maniac.JUV\") "
                    "and never overwrites: a name taken gets a number (\"Title Maniac 2.JUV\"). "
                    "It prints the path of each file written, a line each; on a failure it "
                    "removes the files it wrote.")},
};

// Each loss line becomes a warning on standard error; an empty loss list prints nothing.
void printReport(const QList<SmLoss> &losses, ToolContext &context)
{
    for (const QString &line : SmReportLines(losses))
        context.err << "juvtool: warning: " << line << '\n';
}

// An .sm or .ssc file, or standard input for "-"; on failure says why.
std::optional<SmSong> readSong(const QString &path, ToolContext &context)
{
    // A failed read has already reported itself, so nullopt is returned quietly. A parse failure
    // from ReadSm is reported here against the path.
    const std::optional<QByteArray> bytes = ReadInputForTool(path, context);
    if (!bytes)
        return std::nullopt;
    Result<SmSong> read = ReadSm(*bytes);
    if (!read) {
        FileError(context, path, read.reason());
        return std::nullopt;
    }
    return std::move(read).value();
}

// Every chart as one tab-separated line; why a chart cannot be read goes to
// standard error, so that the list keeps its columns.
void printCharts(const SmSong &song, QTextStream &stream, ToolContext &context)
{
    // Charts are numbered from 1, the numbering --chart N takes. A line is printed even for a
    // chart with an error, with the step count SmStepCount gives.
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        const SmChart &chart = song.charts[i];
        const QStringList fields{QString::number(i + 1), chart.style, chart.difficulty,
                                 chart.meter, chart.author, chart.description,
                                 QString::number(SmStepCount(chart))};
        stream << fields.join(u'\t') << '\n';
    }
    // A second pass, so that all warnings follow the whole list; each one names the chart by its
    // 1-based number.
    for (qsizetype i = 0; i < song.charts.size(); ++i)
        if (!song.charts[i].error.isEmpty())
            context.err << "juvtool: warning: "
                        << Texts::tr("譜面 %1: 読み込めない譜面: %2").arg(i + 1).arg(song.charts[i].error)
                        << '\n';
}

int runExportSm(const QStringList &args, ToolContext &context)
{
    // The last operand is always OUT, and every operand before it is a chart to export.
    const std::optional<Arguments> split =
        SplitArguments(QStringLiteral("export-sm"), args, {}, -2,
                       QStringLiteral("export-sm needs IN and OUT"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const QString out = paths.last();
    // The format is chosen by extension regardless of case, so "song.SSC" writes .ssc.
    const bool ssc = out.endsWith(QLatin1String(".ssc"), Qt::CaseInsensitive);
    // One chart takes the direct path: its song comes from the settings the editor keeps for IN,
    // and the text is written through WriteOutputForTool.
    if (paths.size() == 2) {
        const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
        if (!chart)
            return ExitFailed;
        const ChartSong song = ReadChartSong(context.settingsFile, paths[0]);
        const Result<SmExport> result =
            ExportSmSong({SmExportPart{QString(), *chart, SmOptionsForSong(song, out)}}, ssc);
        if (!result)
            return FileError(context, paths[0], result.reason());
        if (!WriteOutputForTool(out, result->text, context))
            return ExitFailed;
        // A single part gives a single loss list. Warnings are printed only after the write
        // succeeded.
        printReport(result->losses.first(), context);
        return ExitOk;
    }
    // Several charts go through WriteSmSong, which is given OUT's path rather than text to write,
    // so "-" is refused.
    if (IsStandardStream(out))
        return UsageError(context, QStringLiteral("the charts of a song need OUT as a file"),
                          FindCommand(QStringLiteral("export-sm")));
    // Every operand but the last is read as one part of the song; a failure is reported against
    // OUT.
    const Result<QList<SmExportPart>> parts =
        ReadSongParts(paths.first(paths.size() - 1), out, context.settingsFile);
    if (!parts)
        return FileError(context, out, parts.reason());
    const Result<SmExport> result = WriteSmSong(out, parts.value());
    if (!result)
        return FileError(context, out, result.reason());
    // The loss lists are indexed like the parts. Each warning is prefixed with the file of the
    // chart it belongs to.
    for (qsizetype i = 0; i < parts->size(); ++i)
        for (const QString &line : SmReportLines(result->losses[i]))
            context.err << "juvtool: warning: " << parts.value()[i].file << ": " << line << '\n';
    return ExitOk;
}

// Every chart of the song into a chart file of its own in `folder`.
int importAll(const QString &in, const QString &folder, ToolContext &context)
{
    // The song is looked for beside IN, so IN must be a real path and not "-".
    if (IsStandardStream(in))
        return UsageError(context, QStringLiteral("--all needs IN as a file: the song is looked "
                                                  "for beside it"),
                          FindCommand(QStringLiteral("import-sm")));
    // The folder is never created here; a path that is not an existing directory is refused before
    // IN is read.
    if (!QFileInfo(folder).isDir())
        return FileError(context, folder, Texts::tr("フォルダがありません"));
    const std::optional<SmSong> song = readSong(in, context);
    if (!song)
        return ExitFailed;
    const Result<QList<SmImportedFile>> files =
        ImportSmSongFiles(*song, in, folder, context.clock, QString());
    if (!files)
        return FileError(context, in, files.reason());
    // Standard output carries only the written paths, one per line, so another program can read
    // it; warnings go to standard error.
    for (const SmImportedFile &file : files.value()) {
        context.out << file.path << '\n';
        for (const QString &line : SmReportLines(file.losses))
            context.err << "juvtool: warning: " << file.path << ": " << line << '\n';
    }
    return ExitOk;
}

int runCharts(const QStringList &args, ToolContext &context)
{
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("charts"), args, {}, 1, QStringLiteral("charts needs one file"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const std::optional<SmSong> song = readSong(paths[0], context);
    if (!song)
        return ExitFailed;
    printCharts(*song, context.out, context);
    return ExitOk;
}

int runImportSm(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("import-sm"));
    const std::optional<Arguments> split =
        SplitArguments(QStringLiteral("import-sm"), args,
                       {{QStringLiteral("--chart"), QStringLiteral("a number")},
                        {QStringLiteral("--all")}},
                       2, QStringLiteral("import-sm needs IN and OUT"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const QString chartText = split->values.value(QStringLiteral("--chart"));
    // With --all the two operands are IN and the folder.
    if (split->flags.contains(QStringLiteral("--all"))) {
        // isNull tells an absent --chart from one that was given, because value() on a missing key
        // gives a null string.
        if (!chartText.isNull())
            return UsageError(context, QStringLiteral("--all and --chart cannot go together"), self);
        return importAll(paths[0], paths[1], context);
    }

    // The number is checked before IN is read.
    if (!chartText.isNull() && !IsWholeNumber(chartText))
        return UsageError(context, QStringLiteral("not a whole number: %1").arg(chartText), self);
    const std::optional<SmSong> read = readSong(paths[0], context);
    if (!read)
        return ExitFailed;
    const SmSong &song = *read;

    int index = -1;
    // Without --chart, SoleImportableSmChart must pick the chart. A negative index means it
    // cannot, so the charts are listed on standard error and the command ends with ExitUsage.
    if (chartText.isNull()) {
        index = SoleImportableSmChart(song);
        if (index < 0) {
            context.err << "juvtool: " << paths[0]
                        << ": choose a chart with --chart N; the file has these:\n";
            printCharts(song, context.err, context);
            return ExitUsage;
        }
    } else {
        bool ok = false;
        // Converts from 1-based to 0-based, so "--chart 3" becomes index 2. With four charts,
        // "--chart 5" gives index 4, which is refused, and "--chart 0" gives -1, which is refused
        // too.
        index = chartText.toInt(&ok) - 1;
        if (!ok || index < 0 || index >= song.charts.size())
            return UsageError(context,
                              QStringLiteral("--chart needs a number from 1 to %1")
                                  .arg(song.charts.size()),
                              self);
    }

    // Import failures are reported against IN.
    const Result<SmImport> imported = ImportSmChart(song, index);
    if (!imported.isOk())
        return FileError(context, paths[0], imported.reason());
    if (!WriteChartForTool(paths[1], imported->chart, false, context))
        return ExitFailed;
    // Losses are reported only once the chart file was written.
    printReport(imported->losses, context);
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
