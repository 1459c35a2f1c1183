// draft: a first chart drafted from a song, to be reworked in the editor.

#include "Commands.h"

#include "audio/StepDraft.h"

#include <cmath>

namespace Voske::Tool {

namespace {

// Declared ahead so that the registration below can name the handler before its body appears.
int runDraft(const QStringList &args, ToolContext &context);

// One entry gives the command's name, usage line, one-line summary, handler and long help; the
// help text is what users read, so a change to the options in runDraft has to be mirrored here.
const CommandRegistration registration{
    {QStringLiteral("draft"),
     QStringLiteral("draft SONG --tempo BPM --offset MS (--steps N | --per-bar D) [--double] "
                    "[--crossovers] [--footswitches] OUT"),
     QStringLiteral("draft a chart from a song at its tempo and offset, at a chosen density"),
     runDraft,
     QStringLiteral(
         "Writes OUT, a Single chart (a Double chart with --double) whose tempo is BPM, with "
         "steps from the first bar the song reaches to its end. The rows are the sixteenths "
         "where the music attacks, weighed with their place in the bar (the downbeat most, then "
         "the half bar, the beats, the eighths); below eight steps a bar the sixteenths between "
         "the eighths are seldom taken, and from "
         "six steps a bar on the melody (what rises above the groove the bars around repeat) "
         "counts more and more. A steady run of attacks is kept as one stream where the density "
         "holds it (a run of sixteenths at eight steps a bar or more, of eighths at four). "
         "The panels alternate feet as the foot-placement model reads them: no doublestep, no "
         "jack faster than eight steps a second, jumps only on the strongest accents at six "
         "steps a bar or more, and no panel pattern held for more than a bar unless the music "
         "repeats.\n"
         "--tempo BPM and --offset MS: the song's tempo and the time in milliseconds at which "
         "bar 1 begins, as `juvtool sync` finds them.\n"
         "--steps N: about N steps in all; --per-bar D: D steps a bar on average (a decimal). "
         "Never more steps than the song has attacks: a quiet song gives fewer, a silent one "
         "none.\n"
         "--double: one player on both pads.\n"
         "--crossovers: a foot may cross in front of the other where there is time; "
         "--footswitches: a foot may take the panel the other foot stands on. Without them the "
         "draft has neither.\n"
         "The same song and options always give the same chart.")},
};

// Parses the named option as a double and refuses text that does not parse, as well as any
// infinite or NaN result. The usage error is reported here, so callers only return ExitUsage when
// this gives nullopt. For example, "--tempo fast" fails the parse and prints "--tempo takes a
// number, not fast".
std::optional<double> number(const Arguments &split, const QString &name, ToolContext &context,
                             const Command *self)
{
    const QString text = split.values.value(name);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        UsageError(context, QStringLiteral("%1 takes a number, not %2").arg(name, text), self);
        return std::nullopt;
    }
    return value;
}

int runDraft(const QStringList &args, ToolContext &context)
{
    // Kept so that each usage error can point at this command's usage text.
    const Command *self = FindCommand(QStringLiteral("draft"));
    // Exactly two operands, SONG then OUT; the value options take text and the last three are bare
    // flags.
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("draft"), args,
        {{QStringLiteral("--tempo"), QStringLiteral("a tempo in beats per minute")},
         {QStringLiteral("--offset"), QStringLiteral("an offset in milliseconds")},
         {QStringLiteral("--steps"), QStringLiteral("a number of steps")},
         {QStringLiteral("--per-bar"), QStringLiteral("steps a bar")},
         {QStringLiteral("--double")},
         {QStringLiteral("--crossovers")},
         {QStringLiteral("--footswitches")}},
        2, QStringLiteral("draft needs SONG and OUT"), context);
    if (!split)
        return ExitUsage;
    // Tempo and offset have no defaults, and each absent one is named in its own message.
    for (const char *needed : {"--tempo", "--offset"})
        if (!split->values.contains(QLatin1String(needed)))
            return UsageError(context, QStringLiteral("draft needs %1").arg(QLatin1String(needed)), self);
    const bool bySteps = split->values.contains(QStringLiteral("--steps"));
    const bool byBar = split->values.contains(QStringLiteral("--per-bar"));
    // Equal means both were given or neither was, and either case is refused. So "--steps 200
    // --per-bar 4" fails here before anything is parsed.
    if (bySteps == byBar)
        return UsageError(context, QStringLiteral("draft needs one of --steps and --per-bar"), self);

    DraftRequest request;
    // Both values are parsed before the check, so a command line with two bad numbers reports both
    // of them.
    const std::optional<double> tempo = number(*split, QStringLiteral("--tempo"), context, self);
    const std::optional<double> offset = number(*split, QStringLiteral("--offset"), context, self);
    if (!tempo || !offset)
        return ExitUsage;
    request.tempo = *tempo;
    request.offsetMs = *offset;
    if (bySteps) {
        const QString text = split->values.value(QStringLiteral("--steps"));
        bool ok = false;
        // toInt's flag also fails when the text overflows an int. The lower bound keeps zero and
        // negatives out, so "--steps 0" is refused.
        request.steps = text.toInt(&ok);
        if (!IsWholeNumber(text) || !ok || request.steps < 1)
            return UsageError(
                context, QStringLiteral("--steps takes a whole number from 1, not %1").arg(text), self);
    } else {
        const std::optional<double> perBar = number(*split, QStringLiteral("--per-bar"), context, self);
        if (!perBar)
            return ExitUsage;
        // Written as "not above 0" so that zero and negatives fail. The cap is RowCount steps a
        // bar.
        if (!(*perBar > 0) || *perBar > RowCount)
            return UsageError(context, QStringLiteral("--per-bar takes a number above 0 and up to 16"),
                              self);
        request.perBar = *perBar;
    }
    request.doubleField = split->flags.contains(QStringLiteral("--double"));
    request.crossovers = split->flags.contains(QStringLiteral("--crossovers"));
    request.footswitches = split->flags.contains(QStringLiteral("--footswitches"));
    request.replace = true;

    const QString songPath = split->operands[0];
    // The song is decoded from a path, so "-" for standard input is refused.
    if (IsStandardStream(songPath))
        return UsageError(context, QStringLiteral("SONG must be a file"), self);
    const std::unique_ptr<SongStream> stream = OpenSongForTool(songPath, context);
    if (!stream)
        return ExitFailed;
    // The song is decoded into one Pcm buffer. Each pass asks the buffer for free room, which is
    // counted in samples, and divides it by ChannelCount to get whole frames to read. The loop
    // stops on zero frames (the end) or on a negative count. finish() is called after the last
    // commit.
    Pcm song;
    for (;;) {
        const std::span<qint16> room = song.space();
        const qint64 frames = stream->read(room.data(), qint64(room.size()) / ChannelCount);
        if (frames <= 0)
            break;
        song.commit(frames);
    }
    song.finish();
    // A read that stopped the loop may have been a failure rather than the end, and only the
    // stream's error text tells the two apart.
    if (!stream->error().isEmpty())
        return FileError(context, songPath, stream->error());

    // Onset strength is computed with default options, and its failure is reported against the
    // song.
    const Result<OnsetStrength> onsets = ComputeOnsetStrength(song, {});
    if (!onsets)
        return FileError(context, songPath, onsets.reason());
    // The draft is built from the onsets alone, with default options and the request filled above.
    const Result<Draft> draft = DraftChart(onsets.value(), {}, request);
    if (!draft)
        return FileError(context, songPath, draft.reason());

    Chart chart;
    chart.header.playerKind = request.doubleField ? PlayerDouble : PlayerSingle;
    // Up to ten significant digits with no trailing zeros, so 150 is written as "150" and 128.5 as
    // "128.5".
    chart.header.tempo = QString::number(request.tempo, 'g', 10);
    chart.lines = draft->lines;
    // The chart's lines come only from the draft. The exit status follows whether the write
    // succeeded.
    return WriteChartForTool(split->operands[1], chart, false, context) ? ExitOk : ExitFailed;
}

} // namespace

} // namespace Voske::Tool
