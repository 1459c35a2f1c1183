/*
 * Serves the tempo-and-offset finding with the open chart's song, tempo and stepped rows, reading
 * them from the session's playback and document at each call rather than keeping them. An offset
 * move goes to the playback first and only then into the undo stack as an OffsetMove. If the stack
 * was clean it is set clean again, so a moved offset leaves a saved chart saved. apply writes the
 * tempo through the document's recorded history and the offset straight into the playback's song,
 * outside the history.
 */
#include "session/SongSync.h"

#include "audio/ClickSchedule.h"
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"

#include "chart/model/Tempo.h"
#include <QUndoCommand>

#include <cmath>
#include <limits>

namespace Voske {

namespace {

// A move of the offset in the history: undone and redone by moving it to
// where it was or went, through the playback so that what plays follows.
class OffsetMove final : public QUndoCommand
{
public:
    OffsetMove(ChartPlayback &playback, const QString &text, qint32 from, qint32 to)
        : QUndoCommand(text), m_playback(playback), m_from(from), m_to(to)
    {
    }

    // The move was made before the command was pushed.
    void redo() override
    {
        // Pushing the command calls redo once at once; m_made is true only for that call, which
        // does nothing because moveOffset has already moved the playback. Every later redo moves
        // it again.
        if (std::exchange(m_made, false))
            return;
        moveTo(m_to);
    }
    void undo() override { moveTo(m_from); }

private:
    // The target is turned into a change from the song's current offset, because moveOffset takes
    // a delta: undoing a move from 100 to 140 with the song at 140 moves it by -40.
    void moveTo(qint32 offsetMs)
    {
        // The song may be gone or another since; then there is nothing to move.
        if (!m_playback.song().musicFile.isEmpty())
            (void)m_playback.moveOffset(offsetMs - m_playback.song().offsetMs);
    }

    ChartPlayback &m_playback;
    qint32 m_from;
    qint32 m_to;
    bool m_made = true;
};

} // namespace

SongSync::SongSync(ChartSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    // Decoding says nothing but the waveform; it ends with its last piece.
    connect(&session.playback(), &ChartPlayback::waveformChanged, this, &SongSync::songChanged);
}

QString SongSync::songFile() const
{
    return m_session.playback().song().musicFile;
}

std::shared_ptr<const Pcm> SongSync::decodedSong() const
{
    return m_session.playback().decodedSong();
}

QString SongSync::noSongReason()
{
    return tr("曲が設定されていません。「曲(S)」→「音声ファイルの設定(M)...」で曲を設定してください。");
}

QString SongSync::songProblem() const
{
    const ChartPlayback &playback = m_session.playback();
    if (playback.song().musicFile.isEmpty())
        return noSongReason();
    // Only a finished decode that left no song is a problem; while decoding goes on, the result is
    // empty, so callers still have to check decodedSong, as SongDraft::problem does.
    if (!playback.isDecoding() && !playback.decodedSong()) {
        // Without a reason from the playback, the message names the file instead.
        return playback.songProblem().isEmpty()
            ? tr("曲を読めませんでした: %1").arg(playback.song().musicFile)
            : playback.songProblem();
    }
    return QString();
}

Result<SongSync::ChartSteps> SongSync::chartSteps() const
{
    const Chart &chart = m_session.document().chart();
    const Result<double> tempo = ChartTempoForFit(chart.header.tempo);
    if (!tempo)
        return Result<ChartSteps>::from(tempo);
    ChartSteps steps{tempo.value(), SteppedRows(chart)};
    if (steps.rows.isEmpty())
        return Failed{tr("譜面にステップがないため、曲に合わせられません。")};
    return steps;
}

double SongSync::offsetMs() const
{
    return m_session.playback().song().offsetMs;
}

Result<void> SongSync::moveOffsetByBeats(double beats)
{
    if (m_session.playback().song().musicFile.isEmpty())
        return Failed{noSongReason()};
    const QString tempoText = m_session.document().header().tempo;
    const Result<ChartTiming> timing = ChartTiming::fromTempoText(tempoText, 0);
    if (!timing) {
        return Failed{tempoText.trimmed().isEmpty()
                          ? tr("譜面にテンポがないため、1拍の長さがわかりません。")
                          : tr("譜面のテンポ「%1」が正の数ではないため、1拍の長さがわかりません。")
                                .arg(tempoText)};
    }
    const QString text = beats == 1.0    ? tr("オフセットを1拍後へ")
                         : beats == -1.0 ? tr("オフセットを1拍前へ")
                                         : tr("オフセットを%1拍動かす").arg(beats);
    // One beat lasts 60000 / tempo ms, so at tempo 120 one beat is 500 ms and 0.5 beats 250 ms,
    // rounded to the nearest millisecond.
    return moveOffset(qint32(std::lround(beats * 60000.0 / timing->tempo())), text);
}

Result<void> SongSync::moveOffsetByMs(qint32 deltaMs)
{
    if (m_session.playback().song().musicFile.isEmpty())
        return Failed{noSongReason()};
    return moveOffset(deltaMs, tr("オフセットに反映"));
}

Result<void> SongSync::moveOffset(qint32 deltaMs, const QString &historyText)
{
    ChartPlayback &playback = m_session.playback();
    const qint32 from = playback.song().offsetMs;
    if (const Result<void> moved = playback.moveOffset(deltaMs); !moved)
        return moved;
    QUndoStack *history = m_session.document().undoStack();
    // The stack's clean state is the chart's unsaved flag, and the offset belongs to the song, so
    // a clean stack is set clean again after the push; a stack that was not clean stays that way.
    const bool wasClean = history->isClean();
    // The `to` side is read back from the playback after the move rather than from + deltaMs, so
    // redo returns to where the playback put it.
    history->push(new OffsetMove(playback, historyText, from, playback.song().offsetMs));
    if (wasClean)
        history->setClean();
    return {};
}

QString SongSync::tempoText(double tempo)
{
    QString text = QString::number(tempo, 'f', 3);
    // Zeros are chopped only while the text ends in one, so "150.000" stops at "150." before the
    // integer's own zero; the dot goes next, giving "150".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

namespace {

// How far a reading's confidence must stand above every rival's to be taken
// as the one the song says, and the least a chart fit must reach.
constexpr double StandsAbove = 0.1;
constexpr double DoubtfulFit = 0.05;

} // namespace

QString SongSync::outsideSong(const BeatCandidate &reading) const
{
    const std::shared_ptr<const Pcm> song = decodedSong();
    // With no decoded song or a tempo out of range there is no finding at all; the song's length
    // in seconds is its frames over SampleRate.
    if (!song || !IsTempoInRange(reading.tempo))
        return QString();
    return ReadingOutsideSong(reading, SteppedRows(m_session.document().chart()),
                              double(song->frames()) / SampleRate);
}

QString SongSync::doubtAbout(const BeatCandidate &reading,
                             const QList<BeatCandidate> &rivals) const
{
    if (const QString outside = outsideSong(reading); !outside.isEmpty())
        return outside;
    // A negative confidence marks a reading whose sureness is unknown.
    if (reading.confidence < 0)
        return tr("この読み方がどれだけ確かかはわかりません。");
    if (reading.chartFit && reading.confidence < DoubtfulFit)
        return tr("譜面のステップが曲とほとんど合いません。");
    // A rival within 0.1 of the reading counts as just as likely: against 0.60 a rival at 0.55
    // raises the doubt, one at 0.49 does not. Only the first such rival is named.
    for (const BeatCandidate &rival : rivals)
        if (rival.confidence > reading.confidence - StandsAbove)
            return tr("ほかの読み方（テンポ %1、確からしさ %2）と同じくらいの確からしさです。")
                .arg(tempoText(rival.tempo))
                .arg(rival.confidence, 0, 'f', 2);
    return QString();
}

Result<void> SongSync::apply(double tempo, double offsetMs)
{
    if (const Result<double> checked = CheckedTempo(tempo); !checked)
        return Result<void>::from(checked);
    // The offset must fit a qint32 before it is rounded into the song's offsetMs.
    if (!std::isfinite(offsetMs) || std::abs(offsetMs) > double(std::numeric_limits<qint32>::max()))
        return Failed{tr("オフセット %1 ms は使えません。").arg(offsetMs)};
    UndoableChartDocument &document = m_session.document();
    const QString text = tempoText(tempo);
    // The edit always counts, so even an unchanged tempo is recorded as a step when it is the
    // first since a save, marking the chart changed.
    document.record(tr("テンポの適用"), [&] {
        ChartHeader header = document.header();
        header.tempo = text;
        document.setHeader(header);
        return true;
    });
    ChartPlayback &playback = m_session.playback();
    ChartSong song = playback.song();
    song.offsetMs = qint32(std::lround(offsetMs));
    // An unchanged offset skips setSong, so applying only a tempo cannot fail on the song.
    if (song == playback.song())
        return {};
    return playback.setSong(song);
}

} // namespace Voske
