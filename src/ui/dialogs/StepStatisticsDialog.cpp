/*
 * Shows a chart's header, maximum combos with their scores, techniques and streams in a fixed-size
 * tool window. The constructor fills captions and values from the header and StepCounts, lays them
 * out in twips and hides the second player's labels when MakeStatisticsTexts says so. The
 * technique and stream labels start empty; showFlow fills them side by side from ChartFeet and
 * StreamsOf. run builds the dialog, calls showFlow and only then shows it modally.
 */
#include "ui/dialogs/StepStatisticsDialog.h"

#include "chart/feet/ChartFeet.h"
#include "chart/feet/StreamBreakdown.h"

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

// Plain text, so a title or comment that looks like markup is shown as written.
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

    // A scaled label that is later sized to the whole window and lowered beneath every other
    // control; no picture is set here.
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
        // A player's combo count, followed by the score FormatScore gives for that count.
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
    m_techCaptionLabel = label(this, "lblTechCaption", tr("テクニック"));
    m_tech1PLabel = label(this, "lblTech1P");
    m_tech2PLabel = label(this, "lblTech2P");
    m_streamCaptionLabel = label(this, "lblStreamCaption", tr("ストリーム"));
    m_stream1PLabel = label(this, "lblStream1P");
    m_stream2PLabel = label(this, "lblStream2P");
    // These four wrap and align to the top so that two lines fill their 480-twip boxes.
    for (QLabel *flow : {m_tech1PLabel, m_tech2PLabel, m_stream1PLabel, m_stream2PLabel}) {
        flow->setWordWrap(true);
        flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose", tr("閉じる"));
    m_closeButton->setDefault(true);

    // The scores are right-aligned in columns of blanks: a fixed-pitch font
    // keeps them lined up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel *count : {m_standard1PLabel, m_standard2PLabel, m_little1PLabel, m_little2PLabel})
        count->setFont(fixed);
    // show2P shows or hides all four second-player labels together.
    m_standard2PLabel->setVisible(texts.show2P);
    m_little2PLabel->setVisible(texts.show2P);
    m_tech2PLabel->setVisible(texts.show2P);
    m_stream2PLabel->setVisible(texts.show2P);

    // Twips: captions on the left, values beside them, one row per 300.
    const int captionLeft = 120, captionWidth = 1320, valueLeft = 1500, valueWidth = 5400;
    // Each pair is one row, 300 twips below the last, starting at 120; after four rows top is
    // 1320.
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
    // The separator lies 60 below the last row, and top then moves 180 past it.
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
    top += 630;
    // Two lines for each side's techniques and streams.
    PlaceTwips(m_techCaptionLabel, captionLeft, top, captionWidth, 255);
    PlaceTwips(m_tech1PLabel, valueLeft, top, valueWidth, 480);
    PlaceTwips(m_tech2PLabel, valueLeft, top + 510, valueWidth, 480);
    // With a second player the block holds two 480 boxes 510 apart and takes 1050; with one it
    // takes 540.
    top += texts.show2P ? 1050 : 540;
    PlaceTwips(m_streamCaptionLabel, captionLeft, top, captionWidth, 255);
    PlaceTwips(m_stream1PLabel, valueLeft, top, valueWidth, 480);
    PlaceTwips(m_stream2PLabel, valueLeft, top + 510, valueWidth, 480);
    // The stream block takes 60 more than the technique block: 1110 or 600.
    top += texts.show2P ? 1110 : 600;
    PlaceTwips(m_tempoLabel, captionLeft, top + 60, 3600, 255);
    PlaceTwips(m_closeButton, valueLeft + valueWidth - 1200, top, 1200, 375);
    // The width is 1500 + 5400 + 120 = 7020 twips; the height is the last row's top plus the
    // button's 375 and a 120 margin.
    setFixedSize(TwipsToPixels(valueLeft + valueWidth + 120, this), TwipsToPixels(top + 375 + 120, this));
    // rect() is read here, so this must come after setFixedSize; lower() puts every other label
    // over the picture.
    m_backImage->setGeometry(rect());
    m_backImage->lower();

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void StepStatisticsDialog::showFlow(const Chart &chart)
{
    // One entry per side; with more than one, each text starts with a "1P: " or "2P: " prefix.
    const std::vector<SideFeet> sides = ChartFeet(chart);
    const double tempo = FeetTempo(chart.header);
    const bool twoSides = sides.size() > 1;
    for (const SideFeet &side : sides) {
        const TechCounts &t = side.tech;
        const QString who = twoSides ? QStringLiteral("%1P: ").arg(side.side + 1) : QString();
        const QString tech = who + tr("クロスオーバー %1、フットスイッチ %2、サイドスイッチ %3、縦連 %4、"
                                      "ブラケット %5、ダブルステップ %6")
                                       .arg(t.crossovers).arg(t.footswitches).arg(t.sideswitches)
                                       .arg(t.jacks).arg(t.brackets).arg(t.doublesteps);
        const StreamStats s = StreamsOf(side.rows, tempo);
        const QString breakdown = FitBreakdown(s.runs, 40);
        // The breakdown or a no-stream note, then the bars of sixteenths, eighths and rest, then a
        // second line with the peak density and its bar and the average, each to one decimal.
        const QString stream = who
            + (breakdown.isEmpty() ? tr("ストリームなし") : breakdown)
            + tr("（16分 %1 小節、8分 %2 小節、休み %3 小節）").arg(s.sixteenthBars).arg(s.eighthBars).arg(s.breakBars)
            + u'\n'
            + tr("密度: 最大 %1 歩/秒（小節 %2）、平均 %3 歩/秒")
                  .arg(s.peakDensity, 0, 'f', 1).arg(s.peakBar).arg(s.averageDensity, 0, 'f', 1);
        // The label is chosen by the side's value, not by its place in sides; any side other than
        // Side2P goes to the 1P labels.
        QLabel *techLabel = side.side == Side2P ? m_tech2PLabel : m_tech1PLabel;
        QLabel *streamLabel = side.side == Side2P ? m_stream2PLabel : m_stream1PLabel;
        techLabel->setText(tech);
        streamLabel->setText(stream);
    }
}

void StepStatisticsDialog::run(const Chart &chart, const StepCounts &counts, QWidget *parent)
{
    // The constructor takes only the header; showFlow needs the whole chart and must run before
    // exec, which blocks until the window closes.
    StepStatisticsDialog dialog(chart.header, counts, parent);
    dialog.showFlow(chart);
    dialog.exec();
}

} // namespace Voske
