// render: a chart with its song and ticks as a WAV file to practise with.

#include "Commands.h"

#include "base/LeadingNumber.h"
#include "audio/ChartTiming.h"
#include "audio/PracticeTrack.h"
#include "audio/TimeStretch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Voske::Tool {

namespace {

int runRender(const QStringList &args, ToolContext &context);

// Copies a finished track to standard output in pieces; false, having said
// why, when a write fails.
bool copyToStandardOutput(const QString &path, ToolContext &context)
{
    context.out.flush();
    QFile in(path);
    QFile out;
    const auto cannotWrite = [&] {
        FileError(context, QStringLiteral("standard output"),
                  QStringLiteral("cannot write: ") + out.errorString());
        context.standardOutputFailed = true;
        return false;
    };
    if (!in.open(QIODevice::ReadOnly)) {
        FileError(context, path, in.errorString());
        return false;
    }
    if (!out.open(stdout, QIODevice::WriteOnly))
        return cannotWrite();
    QByteArray piece;
    while (!(piece = in.read(1 << 20)).isEmpty()) {
        if (out.write(piece) != piece.size())
            return cannotWrite();
    }
    if (in.error() != QFileDevice::NoError) {
        FileError(context, path, in.errorString());
        return false;
    }
    return out.flush() || cannotWrite();
}

const CommandRegistration registration{
    {QStringLiteral("render"),
     QStringLiteral("render IN OUT.wav [--music FILE --offset MS] [--rate R] [--no-ticks]"),
     QStringLiteral("write IN with its song and a tick on every stepped row as a practice track"),
     runRender,
     QStringLiteral("The WAV file is 44.1 kHz, 16-bit stereo. It starts at the start of the song "
                    "and ends at the end of the last bar or of the song, whichever is later; rows "
                    "before the start are left out.\n"
                    "--music FILE: the song (Ogg Vorbis, MP3, FLAC, WAV). Without it the WAV "
                    "starts at bar 1 and a soft metronome marks every beat.\n"
                    "--offset MS: the time in the song at which bar 1 begins, in whole "
                    "milliseconds; may be negative.\n"
                    "--rate R: play slower, R from 0.5 to 1 (1, as is, by default). The song "
                    "keeps its pitch, and every tick is at its row's time divided by R.\n"
                    "--no-ticks: the song (or metronome) alone.")},
};

int runRender(const QStringList &args, ToolContext &context)
{
    const Command *self = FindCommand(QStringLiteral("render"));
    const QString value = QStringLiteral("a value");
    const std::optional<Arguments> split = SplitArguments(
        QStringLiteral("render"), args,
        {{QStringLiteral("--music"), value}, {QStringLiteral("--offset"), value},
         {QStringLiteral("--rate"), value}, {QStringLiteral("--no-ticks")}},
        2, QStringLiteral("render needs IN and OUT.wav"), context);
    if (!split)
        return ExitUsage;
    const QStringList &paths = split->operands;
    const QString music = split->values.value(QStringLiteral("--music"));
    std::optional<QString> offsetText;
    if (split->values.contains(QStringLiteral("--offset")))
        offsetText = split->values.value(QStringLiteral("--offset"));
    const bool ticks = !split->flags.contains(QStringLiteral("--no-ticks"));
    if (offsetText && music.isEmpty())
        return UsageError(context, QStringLiteral("--offset needs --music"), self);
    if (offsetText && (!IsWholeNumber(*offsetText) || offsetText->size() > 9))
        return UsageError(context,
                          QStringLiteral("--offset takes whole milliseconds, not %1").arg(*offsetText),
                          self);
    double rate = MaxPlayRate;
    if (split->values.contains(QStringLiteral("--rate"))) {
        const QString rateText = split->values.value(QStringLiteral("--rate"));
        bool isNumber = false;
        rate = rateText.toDouble(&isNumber);
        // Written as "not inside", so that a NaN is refused too.
        if (!isNumber || !(rate >= MinPlayRate && rate <= MaxPlayRate))
            return UsageError(context,
                              QStringLiteral("--rate takes a number from 0.5 to 1, not %1")
                                  .arg(rateText),
                              self);
    }

    const std::optional<Chart> chart = ReadChartForTool(paths[0], context);
    if (!chart)
        return ExitFailed;

    // The song is decoded while the track is written, never held whole.
    std::unique_ptr<SongStream> song;
    if (!music.isEmpty()) {
        song = OpenSongForTool(music, context);
        if (!song)
            return ExitFailed;
    }
    const qint32 offset = offsetText ? LeadingInt32(*offsetText) : 0;
    // A WAV's header holds its sizes, known only at the end: for standard
    // output the track is made in a temporary file first, then copied.
    const bool toStandardOutput = IsStandardStream(paths[1]);
    QTemporaryDir scratch;
    if (toStandardOutput && !scratch.isValid())
        return FileError(context, QDir::tempPath(), scratch.errorString());
    const QString target = toStandardOutput ? scratch.filePath(QStringLiteral("track.wav")) : paths[1];
    // A tempo that cannot be played is the chart's fault, and said about it.
    if (const Result<ChartTiming> timing = ChartTiming::fromTempoText(chart->header.tempo, 0);
        !timing)
        return FileError(context, paths[0], timing.reason());
    if (const Result<void> written =
            WritePracticeTrack(target, *chart, song.get(), offset, ticks, MixVolumes{}, rate);
        !written) {
        // The song keeps its own failure; any other is the track's file.
        const bool songFailed = song && !song->error().isEmpty();
        return FileError(context, songFailed ? music : target, written.reason());
    }
    if (toStandardOutput && !copyToStandardOutput(target, context))
        return ExitFailed;
    return ExitOk;
}

} // namespace

} // namespace Voske::Tool
