// render: a chart with its song and ticks as a WAV file to practise with.

#include "Commands.h"

#include "app/LeadingNumber.h"
#include "audio/PracticeTrack.h"
#include "audio/WavFile.h"
#include "media/SongDecoder.h"

#include <QRegularExpression>

namespace Voske::Tool {

namespace {

int runRender(const QStringList &args, ToolContext &context);

const CommandRegistration registration{
    {QStringLiteral("render"),
     QStringLiteral("render IN OUT.wav [--music FILE --offset MS] [--no-ticks]"),
     QStringLiteral("write IN with its song and a tick on every stepped row as a 44.1 kHz "
                    "16-bit stereo WAV (without --music: ticks and a metronome from bar 1; "
                    "--offset: where bar 1 begins in the song, in ms)"),
     runRender},
};

int runRender(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("render"));
    QStringList paths;
    QString music;
    std::optional<QString> offsetText;
    bool ticks = true;
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || !arg.startsWith(u'-') || arg.size() == 1) {
            paths << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--no-ticks")) {
            ticks = false;
        } else if (arg == QLatin1String("--music") || arg == QLatin1String("--offset")) {
            if (i + 1 >= args.size())
                return UsageError(context, QStringLiteral("%1 needs a value").arg(arg), self);
            (arg == QLatin1String("--music") ? music : offsetText.emplace()) = args[++i];
        } else {
            return UsageError(context, QStringLiteral("unknown option %1").arg(arg), self);
        }
    }
    if (paths.size() != 2)
        return UsageError(context, QStringLiteral("render needs IN and OUT.wav"), self);
    if (offsetText && music.isEmpty())
        return UsageError(context, QStringLiteral("--offset needs --music"), self);
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (offsetText && !wholeNumber.match(*offsetText).hasMatch())
        return UsageError(context,
                          QStringLiteral("--offset takes whole milliseconds, not %1").arg(*offsetText),
                          self);

    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;

    std::shared_ptr<const Pcm> song;
    QString error;
    if (!music.isEmpty()) {
        song = SongDecoder::decodeFile(music, &error);
        if (!song) {
            context.err << error << '\n';
            return ExitFailed;
        }
    }
    const qint32 offset = offsetText ? LeadingInt32(*offsetText) : 0;
    const std::optional<PracticeTrack> track =
        MakePracticeTrack(*chart, song, offset, ticks, MixVolumes{}, &error);
    if (!track) {
        context.err << error << '\n';
        return ExitFailed;
    }
    error = WriteWavFile(paths[1], *track->mix, 0, track->frames);
    if (!error.isEmpty()) {
        context.err << error << '\n';
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
