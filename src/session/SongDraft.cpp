#include "session/SongDraft.h"

#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "session/SongSync.h"

#include "audio/ChartTiming.h"
#include "chart/ops/RowEdits.h"

#include <QUndoStack>

#include <algorithm>

#include <cmath>

namespace Voske {

SongDraft::SongDraft(ChartSession &session, QObject *parent) : QObject(parent), m_session(session)
{
}

SongDraft::~SongDraft()
{
    discard();
}

QString SongDraft::problem() const
{
    SongSync sync(m_session);
    if (const QString song = sync.songProblem(); !song.isEmpty())
        return song;
    if (!sync.decodedSong())
        return tr("曲を読み込んでいます。読み終わってからもう一度選んでください。");
    const QString tempoText = m_session.document().header().tempo;
    if (!ChartTiming::fromTempoText(tempoText, 0))
        return tempoText.trimmed().isEmpty()
            ? tr("譜面にテンポがないため、曲の行がわかりません。先にテンポとオフセットを設定してください。")
            : tr("譜面のテンポ「%1」が正の数ではないため、曲の行がわかりません。").arg(tempoText);
    return QString();
}

double SongDraft::tempo() const
{
    const Result<ChartTiming> timing =
        ChartTiming::fromTempoText(m_session.document().header().tempo, 0);
    return timing ? timing->tempo() : 0;
}

double SongDraft::offsetMs() const
{
    return m_session.playback().song().offsetMs;
}

int SongDraft::lastSongRow() const
{
    const std::shared_ptr<const Pcm> song = m_session.playback().decodedSong();
    const double t = tempo();
    if (!song || t <= 0)
        return -1;
    const double seconds = double(song->frames()) / SampleRate - offsetMs() / 1000;
    const double rows = std::floor(seconds * t / 15);
    return int(std::clamp(rows, -1.0, double(ChartRowCount - 1)));
}

Result<int> SongDraft::draft(DraftRequest request)
{
    if (const QString why = problem(); !why.isEmpty())
        return Failed{why};
    if (!m_onsets) {
        const Result<OnsetStrength> onsets =
            ComputeOnsetStrength(*m_session.playback().decodedSong(), {});
        if (!onsets)
            return Result<int>::from(onsets);
        m_onsets = onsets.value();
    }
    request.tempo = tempo();
    request.offsetMs = offsetMs();
    request.doubleField = m_session.document().header().playerKind == PlayerDouble;
    // The draft fits around the chart as it was, not around the draft before.
    discard();
    const Result<Draft> made = DraftChart(*m_onsets, m_session.document().lines(), request);
    if (!made)
        return Result<int>::from(made);
    UndoableChartDocument &document = m_session.document();
    const int before = document.undoStack()->index();
    document.record(tr("下書き"), [&] { return ReplaceChangedLines(document, made->lines); });
    m_drafted = document.undoStack()->index() != before;
    m_historyIndex = document.undoStack()->index();
    m_firstRow = made->firstStep;
    return made->steps;
}

void SongDraft::keep()
{
    m_drafted = false;
}

void SongDraft::discard()
{
    if (!m_drafted)
        return;
    m_drafted = false;
    QUndoStack *history = m_session.document().undoStack();
    // Only while the draft is the last step: what came after it is the user's.
    if (history->index() != m_historyIndex || !history->canUndo())
        return;
    history->undo();
    // Nor does a draft taken back stay to be redone: the history is as it was
    // before the draft. A command marked obsolete is dropped by the stack
    // instead of being done again.
    const_cast<QUndoCommand *>(history->command(history->index()))->setObsolete(true);
    history->redo();
}

} // namespace Voske
