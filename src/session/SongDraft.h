#pragma once

#include "audio/StepDraft.h"
#include "base/Result.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Voske {

class ChartSession;

// Drafting the open chart from its song: what the draft window needs of the
// chart and gives back to it. A draft is written into the chart at once, as
// one step "下書き" of the history, so every view shows it; a new draft takes
// the place of the one before, and a draft that is not kept is taken back.
class SongDraft final : public QObject
{
    Q_OBJECT

public:
    explicit SongDraft(ChartSession &session, QObject *parent = nullptr);
    // A draft not kept is taken back.
    ~SongDraft() override;

    // Why no draft can be made now, or empty: the chart has no song, the
    // song is not decoded or could not be, the chart has no usable tempo.
    QString problem() const;

    // The chart's tempo and the time at which its bar 1 begins in the song.
    double tempo() const;
    double offsetMs() const;
    // The last row of the song at the chart's tempo and offset (from bar 1
    // row 0); -1 when there is no song.
    int lastSongRow() const;

    // Drafts the rows of the request (its tempo, offset and field are the
    // chart's, whatever it holds) into the chart, in place of the draft
    // before. The number of steps it wrote, or why it could not.
    Result<int> draft(DraftRequest request);
    bool hasDraft() const { return m_drafted; }
    // The first row the last draft stepped (from bar 1 row 0), -1 for none.
    int firstDraftedRow() const { return m_firstRow; }

    // The draft stays in the chart, as the one step of the history.
    void keep();
    // The draft is taken back; the chart and its history are as before, with
    // no step "下書き" left to redo.
    void discard();

private:
    ChartSession &m_session;
    std::optional<OnsetStrength> m_onsets;
    bool m_drafted = false;
    int m_firstRow = -1;
    int m_historyIndex = -1; // where the history stood after the draft
};

} // namespace Voske
