#pragma once

#include "base/Result.h"
#include "chart/play/PlayJudge.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace Voske {

class Prompt;

// The results of a test play: the rows of each tier, the longest combo and
// the score, how early or late the presses were, a histogram of their
// errors, and the median error taken into the chart's offset on request.
class PlayResultDialog final : public QDialog
{
    Q_OBJECT

public:
    // Moves the chart's offset by milliseconds as one step of the history.
    using OffsetMover = std::function<Result<void>(qint32 deltaMs)>;

    PlayResultDialog(const PlayResults &results, OffsetMover moveOffset, Prompt &prompt,
                     QWidget *parent = nullptr);

    // The name of a tier as the play and its results show it.
    static QString tierName(Tier tier);
    // The offset move the results suggest: the median error, to the
    // millisecond (a player who hits 12 ms late moves the chart 12 ms later).
    static qint32 suggestedOffsetMove(const PlayResults &results);

private:
    void applyOffset();

    PlayResults m_results;
    OffsetMover m_moveOffset;
    Prompt &m_prompt;
    QListWidget *m_judgementList;
    QLabel *m_comboLabel;
    QLabel *m_scoreLabel;
    QLabel *m_errorLabel;
    QWidget *m_histogram;
    QPushButton *m_applyOffsetButton;
    QLabel *m_statusLabel;
    QPushButton *m_closeButton;
};

} // namespace Voske
