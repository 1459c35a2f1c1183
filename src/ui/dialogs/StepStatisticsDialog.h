#pragma once

#include "chart/model/ChartDocument.h"
#include "chart/ops/StepStatistics.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace Voske {

class LineControl;

// The statistics window: the song information, the player kind, mode and
// level, and the longest combo with its score for each side and way of play.
class StepStatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    StepStatisticsDialog(const ChartHeader &header, const StepCounts &counts, QWidget *parent = nullptr);

    // Shows the window modally until it is closed.
    static void run(const ChartHeader &header, const StepCounts &counts, QWidget *parent);

private:
    QLabel *m_backImage;
    QLabel *m_titleCaptionLabel;
    QLabel *m_titleLabel;
    QLabel *m_artistCaptionLabel;
    QLabel *m_artistLabel;
    QLabel *m_producerCaptionLabel;
    QLabel *m_producerLabel;
    QLabel *m_commentCaptionLabel;
    QLabel *m_commentLabel;
    LineControl *m_separatorLine;
    QLabel *m_playerLabel;
    QLabel *m_modeLabel;
    QLabel *m_difficultyLabel;
    QLabel *m_standardCaptionLabel;
    QLabel *m_standard1PLabel;
    QLabel *m_standard2PLabel;
    QLabel *m_littleCaptionLabel;
    QLabel *m_little1PLabel;
    QLabel *m_little2PLabel;
    QLabel *m_tempoLabel;
    QPushButton *m_closeButton;
};

} // namespace Voske
