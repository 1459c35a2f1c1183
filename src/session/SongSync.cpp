#include "session/SongSync.h"

#include "audio/ClickSchedule.h"
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"

#include <cmath>

namespace Voske {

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

QString SongSync::songProblem() const
{
    const ChartPlayback &playback = m_session.playback();
    if (playback.song().musicFile.isEmpty())
        return tr("曲が設定されていません。「曲(S)」→「音声ファイルの設定(M)...」で曲を設定してください。");
    if (!playback.isDecoding() && !playback.decodedSong()) {
        return playback.songProblem().isEmpty()
            ? tr("曲を読めませんでした: %1").arg(playback.song().musicFile)
            : playback.songProblem();
    }
    return QString();
}

Result<SongSync::ChartSteps> SongSync::chartSteps() const
{
    const Chart &chart = m_session.document().chart();
    const Result<double> tempo = ChartTempoForFit(chart.header.Tempo);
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

QString SongSync::tempoText(double tempo)
{
    QString text = QString::number(tempo, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

Result<void> SongSync::apply(double tempo, double offsetMs)
{
    UndoableChartDocument &document = m_session.document();
    const QString text = tempoText(tempo);
    document.record(tr("テンポの適用"), [&] {
        ChartHeader header = document.header();
        header.Tempo = text;
        document.setHeader(header);
        return true;
    });
    ChartPlayback &playback = m_session.playback();
    ChartSong song = playback.song();
    song.offsetMs = qint32(std::lround(offsetMs));
    if (song == playback.song())
        return {};
    return playback.setSong(song);
}

} // namespace Voske
