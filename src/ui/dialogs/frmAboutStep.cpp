/*
 * Builds the modal statistics window from a chart header and step counts. Header fields go
 * straight into plain-text labels. The player, mode, level, score and tempo texts come ready-made
 * from MakeStatisticsTexts. Every widget is placed at fixed twip coordinates advanced through a
 * running top, and the window is fixed to the size that results. run creates the dialog on the
 * stack and blocks in exec until Close accepts it.
 */
#include "ui/dialogs/frmAboutStep.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/LineControl.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace Voske {

namespace {

// Plain-text format shows header text literally, so a title or comment containing markup such as
// '<b>' is not rendered as rich text.
QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

frmAboutStep::frmAboutStep(const ChartHeader &header, const StepCounts &counts, QWidget *parent)
    : QDialog(parent)
{
    SetUpWindow(this, "frmAboutStep", tr("ステップ情報"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    setModal(true);

    // imgBack is later sized to the whole client area and lowered behind every other widget.
    // Scaled contents stretch any pixmap it holds to that area.
    imgBack = label(this, "imgBack");
    imgBack->setScaledContents(true);
    lblTitleCaption = label(this, "lblTitleCaption", QStringLiteral("Title"));
    lblTitle = label(this, "lblTitle", header.SongTitle);
    lblArtistCaption = label(this, "lblArtistCaption", QStringLiteral("Artist"));
    lblArtist = label(this, "lblArtist", header.Artist);
    lblProducerCaption = label(this, "lblProducerCaption", QStringLiteral("Producer"));
    lblProducer = label(this, "lblProducer", header.ProducerName);
    lblCommentCaption = label(this, "lblCommentCaption", tr("コメント"));
    lblComment = label(this, "lblComment", header.Comment);
    linSeparator = MakeNamed<LineControl>(this, "linSeparator");

    // All derived texts come from one call, so the labels below only place strings and do no
    // counting of their own.
    const StatisticsTexts texts = MakeStatisticsTexts(header, counts);
    lblPlayer = label(this, "lblPlayer", texts.player);
    lblMode = label(this, "lblMode", texts.mode);
    lblDifficulity = label(this, "lblDifficulity", texts.level);
    lblStandardCaption = label(this, "lblStandardCaption", tr("通常"));
    lblStandard1P = label(this, "lblStandard1P", texts.standard1P);
    lblStandard2P = label(this, "lblStandard2P", texts.standard2P);
    lblLittleCaption = label(this, "lblLittleCaption", QStringLiteral("Little"));
    lblLittle1P = label(this, "lblLittle1P", texts.little1P);
    lblLittle2P = label(this, "lblLittle2P", texts.little2P);
    lblTempo = label(this, "lblTempo", texts.tempo);
    cmdClose = MakeNamed<QPushButton>(this, "cmdClose", tr("閉じる"));
    cmdClose->setDefault(true);

    // The scores are right-aligned in columns of blanks: a fixed-pitch font
    // keeps them lined up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel *count : {lblStandard1P, lblStandard2P, lblLittle1P, lblLittle2P})
        count->setFont(fixed);
    // When show2P is false the 2P rows are hidden, but their space stays in the layout because
    // every position below is fixed.
    lblStandard2P->setVisible(texts.show2P);
    lblLittle2P->setVisible(texts.show2P);

    // Twips: captions on the left, values beside them, one row per 300.
    const int captionLeft = 120, captionWidth = 960, valueLeft = 1140, valueWidth = 5400;
    const QList<QPair<QLabel *, QLabel *>> info = {{lblTitleCaption, lblTitle},
                                                    {lblArtistCaption, lblArtist},
                                                    {lblProducerCaption, lblProducer},
                                                    {lblCommentCaption, lblComment}};
    // Four header rows from 120 leave top at 1320. The separator then sits at 1380, and top
    // becomes 1500 for the player row. Standard follows at 1890 (2P at 2160), Little at 2520 (2P
    // at 2790), and top ends at 3210.
    int top = 120;
    for (const auto &[caption, value] : info) {
        PlaceTwips(caption, captionLeft, top, captionWidth, 255);
        PlaceTwips(value, valueLeft, top, valueWidth, 255);
        top += 300;
    }
    PlaceTwips(linSeparator, 60, top + 60, valueLeft + valueWidth, 15);
    top += 180;
    PlaceTwips(lblPlayer, captionLeft, top, 2040, 255);
    PlaceTwips(lblMode, 2280, top, 2040, 255);
    PlaceTwips(lblDifficulity, 4440, top, 2100, 255);
    top += 390;
    PlaceTwips(lblStandardCaption, captionLeft, top, captionWidth, 255);
    PlaceTwips(lblStandard1P, valueLeft, top, valueWidth, 255);
    PlaceTwips(lblStandard2P, valueLeft, top + 270, valueWidth, 255);
    top += 630;
    PlaceTwips(lblLittleCaption, captionLeft, top, captionWidth, 255);
    PlaceTwips(lblLittle1P, valueLeft, top, valueWidth, 255);
    PlaceTwips(lblLittle2P, valueLeft, top + 270, valueWidth, 255);
    top += 690;
    PlaceTwips(lblTempo, captionLeft, top + 60, 3600, 255);
    // The Close button's right edge, 1140+5400 = 6540, lines up with the right edge of the value
    // column.
    PlaceTwips(cmdClose, valueLeft + valueWidth - 1200, top, 1200, 375);
    // The client size is 1140+5400+120 = 6660 by 3210+375+120 = 3705 twips, converted to pixels.
    setFixedSize(TwipsToPixels(valueLeft + valueWidth + 120, this), TwipsToPixels(top + 375 + 120, this));
    // rect() reflects the fixed size only after setFixedSize, so the background must be sized
    // after it.
    imgBack->setGeometry(rect());
    imgBack->lower();

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAboutStep::run(const ChartHeader &header, const StepCounts &counts, QWidget *parent)
{
    frmAboutStep dialog(header, counts, parent);
    // exec blocks until the dialog is accepted or rejected; the stack dialog is destroyed when run
    // returns.
    dialog.exec();
}

} // namespace Voske
