#pragma once

#include "chart/model/ChartDocument.h"
#include "chart/ops/StepStatistics.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace Voske {

class LineControl;

// The statistics window: the song information, the player kind, mode and
// level, the longest combo with its score for each side and way of play, and
// for each side the techniques its feet take and how it streams.
class StepStatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    StepStatisticsDialog(const ChartHeader &header, const StepCounts &counts, QWidget *parent = nullptr);

    // The techniques, the stream breakdown and the densities of each side
    // the chart's kind plays.
    void showFlow(const Chart &chart);

    // Shows the window modally until it is closed.
    static void run(const Chart &chart, const StepCounts &counts, QWidget *parent);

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
    QLabel *m_techCaptionLabel;
    QLabel *m_tech1PLabel;
    QLabel *m_tech2PLabel;
    QLabel *m_streamCaptionLabel;
    QLabel *m_stream1PLabel;
    QLabel *m_stream2PLabel;
    QPushButton *m_closeButton;
};

} // namespace Voske
