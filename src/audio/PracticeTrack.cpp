/*
 * Builds a practice track as one mix of song and clicks, and writes it to a WAV file piece by
 * piece. MakePracticeTrack takes the chart's tempo at the play rate, schedules the clicks, drops
 * those before frame 0, and sizes the track to the longest of chart, song and clicks.
 * WritePracticeTrack hands it an empty, growing Pcm. For each piece the writer asks for, it
 * decodes the song just far enough ahead, either through the stretcher or straight into the Pcm,
 * renders the piece, and discards the song frames behind it.
 */
#include "audio/PracticeTrack.h"

#include "audio/SongDecoder.h"
#include "audio/TimeStretch.h"
#include "audio/WavFile.h"

#include <algorithm>

namespace Voske {

Result<PracticeTrack> MakePracticeTrack(const Chart &chart, std::shared_ptr<const Pcm> song,
                                        qint32 offsetMs, bool ticks, MixVolumes volumes,
                                        double rate)
{
    // The offset only shifts the song, so without one the chart is timed from zero.
    const Result<ChartTiming> tempoTiming =
        ChartTiming::fromTempoText(chart.header.tempo, song ? offsetMs : 0);
    if (!tempoTiming)
        return Result<PracticeTrack>::from(tempoTiming);
    const ChartTiming timing = tempoTiming->atRate(rate);

    const int lastBar = LastStepBar(chart);
    QList<Click> clicks = ScheduleClicks(chart, timing, ticks, !song, lastBar);
    // Rows that fall before frame 0 (before the song starts) would be unreachable in the track.
    clicks.removeIf([](const Click &click) { return click.frame < 0; });

    auto mix = std::make_shared<Mixer>(song, std::move(clicks), volumes);
    const qint64 chartEnd = timing.frameAt(ChartTiming::rowIndex(lastBar + 1, 0));
    const qint64 frames = std::max({chartEnd, mix->songFrames(), mix->clicksEndFrame()});
    return PracticeTrack{mix, frames};
}

Result<void> WritePracticeTrack(const QString &path, const Chart &chart, SongStream *song,
                                qint32 offsetMs, bool ticks, MixVolumes volumes, double rate)
{
    // The track as a whole, with a song that is decoded (and slowed) as the
    // file is written and dropped behind it.
    const std::shared_ptr<Pcm> pcm = song ? std::make_shared<Pcm>() : nullptr;
    const Result<PracticeTrack> track = MakePracticeTrack(chart, pcm, offsetMs, ticks, volumes, rate);
    if (!track)
        return Result<void>::from(track);
    // A slow tempo with bars far apart makes a track of days: said before
    // gigabytes are written, not after.
    if (track->frames > MaxWavFrames())
        return Failed{WavTooLong(path)};
    std::unique_ptr<TimeStretcher> stretcher;
    QList<qint16> decoded;
    if (pcm && rate != 1.0) {
        stretcher = std::make_unique<TimeStretcher>(rate, *pcm);
        // One step of interleaved stereo samples, the most a single read below asks for.
        decoded.resize(Pcm::FramesPerStep * ChannelCount);
    }

    return WriteWavInPieces(path, [&](qint64 at, qint16 *out, qint64 maxFrames) -> Result<qint64> {
        // Decodes until the Pcm holds the whole requested piece [at, at + maxFrames) or the song
        // has ended.
        while (pcm && !pcm->isComplete() && pcm->frames() < at + maxFrames) {
            if (stretcher) {
                const qint64 frames = song->read(decoded.data(), Pcm::FramesPerStep);
                if (frames > 0) {
                    stretcher->process(decoded.data(), frames);
                    continue;
                }
                // A read of 0 means the stream is at its end or failed: the stretcher is finished,
                // and the error check below tells which.
                stretcher->finish();
            } else {
                const std::span<qint16> room = pcm->space();
                const qint64 frames = song->read(room.data(), qint64(room.size()) / ChannelCount);
                if (frames > 0) {
                    pcm->commit(frames);
                    continue;
                }
                pcm->finish();
            }
            if (!song->error().isEmpty())
                return Failed{song->error()};
        }
        // The end, as the whole track has it, once the song's length is known.
        const qint64 end = std::max({track->frames, pcm ? pcm->frames() : 0,
                                     pcm && !pcm->isComplete() ? at + maxFrames : 0});
        const qint64 frames = std::clamp<qint64>(end - at, 0, maxFrames);
        track->mix->render(at, out, frames);
        // The next piece starts at at + frames, so earlier song frames are no longer needed and
        // memory stays bounded.
        if (pcm)
            pcm->discardBefore(at + frames);
        return frames;
    });
}

} // namespace Voske
