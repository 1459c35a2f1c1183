// sync: a song's tempo and offset, or the offset that fits a chart to it.

#include "Commands.h"

#include "audio/BeatDetection.h"
#include "audio/ClickSchedule.h"
#include "audio/SongDecoder.h"

#include <QCoreApplication>

#include <cmath>

namespace Voske::Tool {

namespace {

// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives Texts a static tr() whose translation context is Voske::Tool, so the error text for a
    // chart without steps is shown in the interface's language.
    Q_DECLARE_TR_FUNCTIONS(Voske::Tool)
};

// Declared ahead so that the registration below can name runSync as the command's handler before
// its body appears.
int runSync(const QStringList &args, ToolContext &context);

// Sets up the sync command with its name, its usage line, a one-line summary, runSync as the
// handler and the long help, which also spells out the output format that Line produces.
const CommandRegistration registration{
    {QStringLiteral("sync"),
     QStringLiteral("sync SONG [--candidates N] | sync SONG --chart IN [--near MS]"),
     QStringLiteral("find a song's tempo and offset, or the offset that lines a chart up with it"),
     runSync,
     QStringLiteral(
         "Prints one line per reading of the song, best first: the tempo in beats per minute "
         "(three decimals), the offset in milliseconds (one decimal) and the confidence from "
         "0 to 1 (two decimals), separated by tabs. The offset is the time in the song at which "
         "bar 1 begins, as the editor keeps it with the chart's song: the first bar line at or "
         "after the start of the song, on the beat rather than between beats, where the bass, a "
         "change of harmony or a section starting marks the bars. After the best reading come "
         "its other bar lines and the beat half a beat away, each with how likely the music "
         "makes it, and the half, double or three-to-two tempos where the music leaves them "
         "open.\n"
         "--candidates N: print at most N readings (3 unless given).\n"
         "--chart IN: keep the tempo of chart IN and print the one line whose offset best lines "
         "its steps up with the song, as after the song was re-encoded or cut.\n"
         "--near MS: with --chart, look within a bar of the offset MS (the chart's offset now) "
         "first. The line gets a fourth field, how far its offset is from MS in milliseconds "
         "(one decimal, signed); when the best offset of the whole song lies more than a bar "
         "from MS and fits better, it follows on a second line of the same form.\n"
         "A chart without a tempo, or whose tempo is not a positive number, cannot be fitted.\n"
         "A song that cannot be read, is silent, too short (under 10 seconds) or has no steady "
         "beat fails; no tempo is made up. MP3 files are read with their encoder delay, as the "
         "editor plays them.")},
};

// Prints tempo, offset and confidence to three, one and two decimals, separated by tabs; tempo
// 120, offset 85.27 and confidence 0.9 print as "120.000\t85.3\t0.90".
QString Line(const BeatCandidate &c)
{
    return QStringLiteral("%1\t%2\t%3")
        .arg(c.tempo, 0, 'f', 3)
        .arg(c.offsetMs, 0, 'f', 1)
        .arg(c.confidence, 0, 'f', 2);
}

// Checks the options, reads the chart when --chart is given, and decodes the whole song into
// memory. It then takes exactly one of three paths: a fit near an offset, a plain fit, or beat
// detection.
int runSync(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("sync"));
    // Exactly one operand, the song, is expected; each of the three options takes a value.
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("sync"), args,
        {{QStringLiteral("--candidates"), QStringLiteral("a number")},
         {QStringLiteral("--chart"), QStringLiteral("a chart file")},
         {QStringLiteral("--near"), QStringLiteral("an offset in milliseconds")}},
        1, QStringLiteral("sync needs one SONG"), context);
    if (!split)
        return ExitUsage;
    const QString songPath = split->operands[0];
    // Whether --chart is present alone decides fit mode; the tempo then comes from the chart
    // instead of being detected.
    const bool fit = split->values.contains(QStringLiteral("--chart"));
    int candidates = 3;
    if (split->values.contains(QStringLiteral("--candidates"))) {
        // A fit prints a single line, so a count of readings has no meaning there.
        if (fit)
            return UsageError(context, QStringLiteral("--candidates and --chart do not go together"),
                              self);
        const QString text = split->values.value(QStringLiteral("--candidates"));
        bool ok = false;
        candidates = text.toInt(&ok);
        // All three checks must pass: toInt clears ok on overflow, and candidates < 1 rejects "0"
        // and negative counts.
        if (!IsWholeNumber(text) || !ok || candidates < 1)
            return UsageError(
                context, QStringLiteral("--candidates takes a whole number from 1, not %1").arg(text),
                self);
    }
    std::optional<double> nearMs;
    if (split->values.contains(QStringLiteral("--near"))) {
        if (!fit)
            return UsageError(context, QStringLiteral("--near needs --chart"), self);
        const QString text = split->values.value(QStringLiteral("--near"));
        bool ok = false;
        nearMs = text.toDouble(&ok);
        if (!ok || !std::isfinite(*nearMs))
            return UsageError(
                context, QStringLiteral("--near takes an offset in milliseconds, not %1").arg(text),
                self);
    }
    // The song is opened through the plugin by its path, so a standard stream cannot stand in for
    // it.
    if (IsStandardStream(songPath))
        return UsageError(context, QStringLiteral("SONG must be a file"), self);

    std::optional<Chart> chart;
    QList<qint64> rows;
    double tempo = 0;
    const QString chartPath = split->values.value(QStringLiteral("--chart"));
    if (fit) {
        chart = ReadChartForTool(chartPath, context);
        if (!chart)
            return ExitFailed;
        // A chart with no tempo, or a tempo that is not positive, fails here before the song is
        // decoded.
        const Result<double> chartTempo = ChartTempoForFit(chart->header.tempo);
        if (!chartTempo)
            return FileError(context, chartPath, chartTempo.reason());
        tempo = chartTempo.value();
        // These rows are the only part of the chart the fit uses; with none of them there is
        // nothing to line up.
        rows = SteppedRows(*chart);
        if (rows.isEmpty())
            return FileError(context, chartPath,
                             Texts::tr("譜面にステップがないため、曲に合わせられません。"));
    }

    const std::unique_ptr<SongStream> stream = OpenSongForTool(songPath, context);
    if (!stream)
        return ExitFailed;
    // The whole song is needed: the fits go over it many times.
    auto song = std::make_shared<Pcm>();
    // Each pass reads whole frames into the free space of the buffer and commits them. The loop
    // stops at the first return of zero or less, so a read that failed only shows up in the
    // error() check after finish().
    for (;;) {
        const std::span<qint16> room = song->space();
        const qint64 frames = stream->read(room.data(), qint64(room.size()) / ChannelCount);
        if (frames <= 0)
            break;
        song->commit(frames);
    }
    song->finish();
    if (!stream->error().isEmpty())
        return FileError(context, songPath, stream->error());

    // Each line gets the signed distance from MS as a fourth field; an offset of 512.3 with --near
    // 500 prints 12.3. The fit may return a second line.
    if (nearMs) {
        const Result<QList<BeatCandidate>> found = FitChartOffsetNear(*song, tempo, rows, *nearMs, {});
        if (!found)
            return FileError(context, songPath, found.reason());
        for (const BeatCandidate &c : found.value())
            context.out << Line(c) << '\t' << QString::number(c.offsetMs - *nearMs, 'f', 1) << '\n';
        return ExitOk;
    }
    if (fit) {
        const Result<BeatCandidate> found = FitChartOffset(*song, tempo, rows, {});
        if (!found)
            return FileError(context, songPath, found.reason());
        // Printed as found, but not passed off as a fit that holds.
        const QString outside = ReadingOutsideSong(found.value(), rows,
                                                   double(song->frames()) / SampleRate);
        if (!outside.isEmpty())
            context.err << "juvtool: warning: " << chartPath << ": " << outside << '\n';
        context.out << Line(found.value()) << '\n';
        return ExitOk;
    }
    const Result<QList<BeatCandidate>> found = DetectBeat(*song, {});
    if (!found)
        return FileError(context, songPath, found.reason());
    // No more than the requested count is printed; with --candidates 3 and only two readings
    // found, two lines come out.
    for (const BeatCandidate &c : found->first(std::min<qsizetype>(candidates, found->size())))
        context.out << Line(c) << '\n';
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
