#pragma once

#include "audio/BeatDetection.h"
#include "base/Result.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Voske {

class ChartSession;

// What finding the tempo and offset needs of the open chart and gives back to
// it, and nothing more: the chart's song, decoded, the chart's tempo and
// steps for fitting the offset to them, and applying a reading.
class SongSync final : public QObject
{
    Q_OBJECT

public:
    explicit SongSync(ChartSession &session, QObject *parent = nullptr);

    // The chart's audio file; empty when it has none.
    QString songFile() const;
    // The whole song, decoded; nothing while it is still being decoded or
    // when it could not be read.
    std::shared_ptr<const Pcm> decodedSong() const;
    // Why the song cannot be used, or empty: none is set, or it failed.
    QString songProblem() const;
    // The time in the song at which the chart's bar 1 begins now.
    double offsetMs() const;

    // The chart's tempo and its stepped rows (from bar 1, sixteen a bar), or
    // why the chart cannot be fitted: it has no tempo, its tempo is not a
    // positive number, it has no steps.
    struct ChartSteps
    {
        double tempo = 0;
        QList<qint64> rows;
    };
    Result<ChartSteps> chartSteps() const;

    // Why a reading puts the chart's steps outside the song
    // (ReadingOutsideSong), or empty, also while the song is not decoded.
    QString outsideSong(const BeatCandidate &reading) const;

    // Why a reading should not be applied without a second look, or empty:
    // it puts the chart's steps outside the song (ReadingOutsideSong); or it
    // does not stand above its rivals (the other readings of the
    // song; none for a fit to the chart, whose confidence already weighs the
    // other offsets), or how sure it is is not known.
    QString doubtAbout(const BeatCandidate &reading, const QList<BeatCandidate> &rivals) const;

    // Writes the tempo into the chart as one step of the history and the
    // offset, rounded to the millisecond, into the chart's song. Fails with
    // why the song could not be kept; the tempo is written all the same.
    // A tempo outside MinTempo to MaxTempo is refused, and nothing written.
    Result<void> apply(double tempo, double offsetMs);

    // Moves the time at which bar 1 begins by a number of beats of the
    // chart's tempo (1 later, -1 earlier, 0.5 half a beat later), to the
    // millisecond, as one step of the history that leaves a saved chart
    // saved (the offset is kept with the chart's song, not in it). While
    // playing, the ticks and the play line follow at once. Fails with why:
    // the chart has no song or no tempo, or the song could not be kept.
    Result<void> moveOffsetByBeats(double beats);
    // Moves it by milliseconds, the same way, under the history's name
    // "オフセットに反映" (a test play's median error taken into the chart).
    Result<void> moveOffsetByMs(qint32 deltaMs);

    // The tempo as it is written into the chart: up to three decimals, no
    // trailing zeros ("128.3", "150").
    static QString tempoText(double tempo);

Q_SIGNALS:
    // The song is decoded now, or could not be.
    void songChanged();

private:
    // What every command that needs the chart's song says without one.
    static QString noSongReason();
    Result<void> moveOffset(qint32 deltaMs, const QString &historyText);

    ChartSession &m_session;
};

} // namespace Voske
