#include "ui/dialogs/StepStatisticsDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/LineControl.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include "chart/model/NameTables.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace Voske {

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

StepStatisticsDialog::StepStatisticsDialog(const ChartHeader &header, const StepCounts &counts, QWidget *parent)
    : QDialog(parent)
{
    SetUpWindow(this, "frmAboutStep", tr("ステップ情報"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    setModal(true);

    m_backImage = label(this, "imgBack");
    m_backImage->setScaledContents(true);
    // Every caption in the interface's language; "Little", the name of a way
    // of playing, stays as it is, as the names of modes and levels do.
    m_titleCaptionLabel = label(this, "lblTitleCaption", tr("曲名"));
    m_titleLabel = label(this, "lblTitle", header.songTitle);
    m_artistCaptionLabel = label(this, "lblArtistCaption", tr("アーティスト"));
    m_artistLabel = label(this, "lblArtist", header.artist);
    m_producerCaptionLabel = label(this, "lblProducerCaption", tr("制作者"));
    m_producerLabel = label(this, "lblProducer", header.producerName);
    m_commentCaptionLabel = label(this, "lblCommentCaption", tr("コメント"));
    m_commentLabel = label(this, "lblComment", header.comment);
    m_separatorLine = MakeNamed<LineControl>(this, "linSeparator");

    const StatisticsTexts texts = MakeStatisticsTexts(header, counts);
    // The count apart from the word after it: "339 Combo".
    const auto combo = [](int player, qint32 count) {
        return tr("%1P : %2 コンボ/スコア %3").arg(player).arg(count).arg(FormatScore(count));
    };
    m_playerLabel = label(this, "lblPlayer", tr("プレイヤー : %1").arg(PlayerKindName(header.playerKind)));
    m_modeLabel = label(this, "lblMode", tr("モード : %1").arg(ModeName(header.mode)));
    m_difficultyLabel = label(this, "lblDifficulity", tr("レベル : %1").arg(DifficultyName(header.difficulty)));
    m_standardCaptionLabel = label(this, "lblStandardCaption", tr("通常"));
    m_standard1PLabel = label(this, "lblStandard1P", combo(1, counts.MaxCombo1P));
    m_standard2PLabel = label(this, "lblStandard2P", combo(2, counts.MaxCombo2P));
    m_littleCaptionLabel = label(this, "lblLittleCaption", QStringLiteral("Little"));
    m_little1PLabel = label(this, "lblLittle1P", combo(1, counts.MaxCombo1PLittle));
    m_little2PLabel = label(this, "lblLittle2P", combo(2, counts.MaxCombo2PLittle));
    m_tempoLabel = label(this, "lblTempo", tr("テンポ : %1 bpm").arg(header.tempo));
    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose", tr("閉じる"));
    m_closeButton->setDefault(true);

    // The scores are right-aligned in columns of blanks: a fixed-pitch font
    // keeps them lined up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel *count : {m_standard1PLabel, m_standard2PLabel, m_little1PLabel, m_little2PLabel})
        count->setFont(fixed);
    m_standard2PLabel->setVisible(texts.show2P);
    m_little2PLabel->setVisible(texts.show2P);

    // Twips: captions on the left, values beside them, one row per 300.
    const int captionLeft = 120, captionWidth = 1320, valueLeft = 1500, valueWidth = 5400;
    const QList<QPair<QLabel *, QLabel *>> info = {{m_titleCaptionLabel, m_titleLabel},
                                                    {m_artistCaptionLabel, m_artistLabel},
                                                    {m_producerCaptionLabel, m_producerLabel},
                                                    {m_commentCaptionLabel, m_commentLabel}};
    int top = 120;
    for (const auto &[caption, value] : info) {
        PlaceTwips(caption, captionLeft, top, captionWidth, 255);
        PlaceTwips(value, valueLeft, top, valueWidth, 255);
        top += 300;
    }
    PlaceTwips(m_separatorLine, 60, top + 60, valueLeft + valueWidth, 15);
    top += 180;
    PlaceTwips(m_playerLabel, captionLeft, top, 2040, 255);
    PlaceTwips(m_modeLabel, 2280, top, 2040, 255);
    PlaceTwips(m_difficultyLabel, 4440, top, 2100, 255);
    top += 390;
    PlaceTwips(m_standardCaptionLabel, captionLeft, top, captionWidth, 255);
    PlaceTwips(m_standard1PLabel, valueLeft, top, valueWidth, 255);
    PlaceTwips(m_standard2PLabel, valueLeft, top + 270, valueWidth, 255);
    top += 630;
    PlaceTwips(m_littleCaptionLabel, captionLeft, top, captionWidth, 255);
    PlaceTwips(m_little1PLabel, valueLeft, top, valueWidth, 255);
    PlaceTwips(m_little2PLabel, valueLeft, top + 270, valueWidth, 255);
    top += 690;
    PlaceTwips(m_tempoLabel, captionLeft, top + 60, 3600, 255);
    PlaceTwips(m_closeButton, valueLeft + valueWidth - 1200, top, 1200, 375);
    setFixedSize(TwipsToPixels(valueLeft + valueWidth + 120, this), TwipsToPixels(top + 375 + 120, this));
    m_backImage->setGeometry(rect());
    m_backImage->lower();

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void StepStatisticsDialog::run(const ChartHeader &header, const StepCounts &counts, QWidget *parent)
{
    StepStatisticsDialog dialog(header, counts, parent);
    dialog.exec();
}

} // namespace Voske
