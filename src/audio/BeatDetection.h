#pragma once

#include "audio/OnsetStrength.h"

#include <QList>

namespace Voske {

// One reading of a song's pulse.
struct BeatCandidate
{
    double tempo = 0;      // beats per minute
    double offsetMs = 0;   // the time in the song at which bar 1 begins
    double confidence = 0; // 0 (a guess) to 1 (beyond doubt)
    // Fitted to a chart's steps: the confidence weighs the offset against
    // other offsets at the chart's tempo, not against other tempos.
    bool chartFit = false;
};

// The readings of a song's pulse, best first: the tempo that best explains
// its onsets, to a thousandth of a beat per minute, on the beat rather than
// between (the kick and the bass mark the beat, hats and off-beat bass lines
// fall between), with bar 1 where the bass, a change of harmony or a section
// starting marks the bars. After it come that tempo's other bar lines and,
// where the music leaves it open, the beat half a beat away, each as likely
// as the music says, and the related tempos (half, double, three against
// two). The offset is the first bar line at or after the start of the song.
// Failed, with the reason, for a silent song, one too short to tell, or one
// without a steady beat; no tempo is ever made up.
Result<QList<BeatCandidate>> DetectBeat(const Pcm &pcm, const WorkProgress &progress);
Result<QList<BeatCandidate>> DetectBeat(const OnsetStrength &onsets, const WorkProgress &progress);

// The offset that best lines a chart's stepped rows (row indexes from bar 1,
// sixteen to a four-beat bar) up with the song's onsets, the tempo kept; the
// candidate carries that tempo, the offset and how sure the fit is. Only
// offsets that put the first step within the song's length of its start are
// tried. Failed for a tempo outside MinTempo to MaxTempo.
Result<BeatCandidate> FitChartOffset(const Pcm &pcm, double tempo, const QList<qint64> &rows,
                                     const WorkProgress &progress);
Result<BeatCandidate> FitChartOffset(const OnsetStrength &onsets, double tempo,
                                     const QList<qint64> &rows, const WorkProgress &progress);

// Why a reading puts a chart outside its song, or empty: at the reading's
// tempo and offset bar 1 lies more than the song's length from its start, or
// fewer than half of the stepped rows fall inside the song.
QString ReadingOutsideSong(const BeatCandidate &reading, const QList<qint64> &rows,
                           double songSeconds);

// The same fit near the chart's current offset: the best offset within a bar
// of `nearMs` first, then, when the best of the whole song lies farther and
// fits better, that one.
Result<QList<BeatCandidate>> FitChartOffsetNear(const Pcm &pcm, double tempo,
                                                const QList<qint64> &rows, double nearMs,
                                                const WorkProgress &progress);
Result<QList<BeatCandidate>> FitChartOffsetNear(const OnsetStrength &onsets, double tempo,
                                                const QList<qint64> &rows, double nearMs,
                                                const WorkProgress &progress);

// The tempo of a chart's tempo text for fitting its steps, or why the chart
// needs a tempo first.
Result<double> ChartTempoForFit(const QString &tempoText);

// The shortest song whose tempo is told.
constexpr double MinBeatSongSeconds = 10.0;
// The range of tempos looked for.
constexpr double MinDetectedTempo = 60.0;
constexpr double MaxDetectedTempo = 260.0;

} // namespace Voske
