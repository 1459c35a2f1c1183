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
class frmAboutStep : public QDialog
{
    Q_OBJECT

public:
    frmAboutStep(const ChartHeader &header, const StepCounts &counts, QWidget *parent = nullptr);

    // Shows the window modally until it is closed.
    static void run(const ChartHeader &header, const StepCounts &counts, QWidget *parent);

private:
    QLabel *imgBack;
    QLabel *lblTitleCaption;
    QLabel *lblTitle;
    QLabel *lblArtistCaption;
    QLabel *lblArtist;
    QLabel *lblProducerCaption;
    QLabel *lblProducer;
    QLabel *lblCommentCaption;
    QLabel *lblComment;
    LineControl *linSeparator;
    QLabel *lblPlayer;
    QLabel *lblMode;
    QLabel *lblDifficulity;
    QLabel *lblStandardCaption;
    QLabel *lblStandard1P;
    QLabel *lblStandard2P;
    QLabel *lblLittleCaption;
    QLabel *lblLittle1P;
    QLabel *lblLittle2P;
    QLabel *lblTempo;
    QPushButton *cmdClose;
};

} // namespace Voske
