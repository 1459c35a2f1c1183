// export-sm, charts and import-sm: charts to and from the StepMania format.

#include "Commands.h"

#include "session/SongForSm.h"
#include "settings/SongSettings.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"

#include <QCoreApplication>

namespace Voske::Tool {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::Tool)
};
} // namespace

namespace {

int runExportSm(const QStringList &args, ToolContext &context);
int runCharts(const QStringList &args, ToolContext &context);
int runImportSm(const QStringList &args, ToolContext &context);

const CommandRegistration registration{
    {QStringLiteral("export-sm"), QStringLiteral("export-sm IN OUT.sm"),
     QStringLiteral("write IN as a StepMania .sm chart, with the song the editor keeps for IN "
                    "(what it cannot say: standard error)"),
     runExportSm},
    {QStringLiteral("charts"), QStringLiteral("charts IN"),
     QStringLiteral("list the charts of an .sm or .ssc file, a tab-separated line each"),
     runCharts},
    {QStringLiteral("import-sm"), QStringLiteral("import-sm [--chart N] IN OUT"),
     QStringLiteral("make chart N of an .sm or .ssc file a chart file (what it cannot hold: "
                    "standard error)"),
     runImportSm},
};

void printReport(const QList<SmLoss> &losses, ToolContext &context)
{
    for (const QString &line : SmReportLines(losses))
        context.err << "juvtool: warning: " << line << '\n';
}

// An .sm or .ssc file, or standard input for "-"; on failure says why.
std::optional<SmSong> readSong(const QString &path, ToolContext &context)
{
    const std::optional<QByteArray> bytes = ReadInputForTool(path, context);
    if (!bytes)
        return std::nullopt;
    SmReadResult read = ReadSm(*bytes);
    if (!read.song)
        FileError(context, path, read.error);
    return read.song;
}

// Every chart as one tab-separated line; why a chart cannot be read goes to
// standard error, so that the list keeps its columns.
void printCharts(const SmSong &song, QTextStream &stream, ToolContext &context)
{
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        const SmChart &chart = song.charts[i];
        const QStringList fields{QString::number(i + 1), chart.style, chart.difficulty,
                                 chart.meter, chart.author, chart.description,
                                 QString::number(SmStepCount(chart))};
        stream << fields.join(u'\t') << '\n';
    }
    for (qsizetype i = 0; i < song.charts.size(); ++i)
        if (!song.charts[i].error.isEmpty())
            context.err << "juvtool: warning: "
                        << Texts::tr("譜面 %1: 読み込めない譜面: %2").arg(i + 1).arg(song.charts[i].error)
                        << '\n';
}

int runExportSm(const QStringList &args, ToolContext &context)
{
    const std::optional<Arguments> split =
        SplitArguments(QStringLiteral("export-sm"), args, {}, 2,
                       QStringLiteral("export-sm needs IN and OUT"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;
    const ChartSong song = ReadChartSong(context.settingsFile, paths[0]);
    const SmExportResult result = ExportSm(*chart, SmOptionsForSong(song, paths[1]));
    if (!result.error.isEmpty())
        return FileError(context, paths[0], result.error);
    if (!WriteOutputForTool(paths[1], result.text, context))
        return ExitFailed;
    printReport(result.losses, context);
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
        SplitArguments(QStringLiteral("import-sm"), args, {{QStringLiteral("--chart"), QStringLiteral("a number")}},
                       2, QStringLiteral("import-sm needs IN and OUT"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const QString chartText = split->values.value(QStringLiteral("--chart"));

    if (!chartText.isNull() && !IsWholeNumber(chartText))
        return UsageError(context, QStringLiteral("not a whole number: %1").arg(chartText), self);
    const std::optional<SmSong> read = readSong(paths[0], context);
    if (!read)
        return ExitFailed;
    const SmSong &song = *read;

    int index = -1;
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
        index = chartText.toInt(&ok) - 1;
        if (!ok || index < 0 || index >= song.charts.size())
            return UsageError(context,
                              QStringLiteral("--chart needs a number from 1 to %1")
                                  .arg(song.charts.size()),
                              self);
    }

    const SmImportResult imported = ImportSmChart(song, index);
    if (!imported.import)
        return FileError(context, paths[0], imported.error);
    if (!WriteChartForTool(paths[1], imported.import->chart, false, context))
        return ExitFailed;
    printReport(imported.import->losses, context);
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
