/*
 * Drives three dialogs through child widgets found by object name. In CopyBarsDialog, the typed
 * fields and side buttons decide whether Start is enabled, and the result comes back as
 * CopyBarsFields or as cancelled. StepStatisticsDialog turns a header and StepCounts into caption
 * and score labels, and showFlow adds per-side technique and stream lines from a chart.
 * BarPreviewDialog places one label per side, panel and row and stacks the labels above seven
 * horizontal lines. The expected texts are the untranslated Japanese interface.
 */
#include "support/FindNamed.h"
#include "support/Charts.h"
#include "ui/dialogs/StepStatisticsDialog.h"
#include "ui/widgets/LineControl.h"
#include "ui/dialogs/BarPreviewDialog.h"
#include "ui/dialogs/CopyBarsDialog.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The focusable controls in tab order, from the first.
QStringList tabOrder(QWidget *first)
{
    // Follows nextInFocusChain until it comes back to first, which relies on Qt keeping the chain
    // a closed ring. Widgets without Tab focus, such as labels, are passed over.
    QStringList names;
    QWidget *w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

} // namespace

TEST(CopyBarsDialogTest, CopyButtonNeedsAValidRangeAndASide)
{
    struct Case { const char *start, *end, *target; bool release1P, release2P; bool enabled; };
    // Start is disabled by a start below 1, an end before the start, an end or target above 999,
    // an empty, non-numeric or oversized field, or by releasing both sides.
    const Case cases[] = {
        {"1", "2", "10", false, false, true},
        {"7.5", "8", "999", false, false, true},   // 7.5 reads as 8
        {"0", "2", "10", false, false, false},
        {"5", "4", "10", false, false, false},
        {"1", "1000", "10", false, false, false},
        {"1", "2", "1000", false, false, false},
        {"1", "2", "", false, false, false},
        {"abc", "2", "10", false, false, false},
        {"99999999999999", "2", "10", false, false, false},
        {"1", "2", "10", true, false, true},
        {"1", "2", "10", true, true, false},
    };
    for (const Case &c : cases) {
        // A fresh dialog for each case, with Start disabled at first. keyClicks types into empty
        // fields, and a click releases a checked side button.
        CopyBarsDialog dialog(1);
        EXPECT_FALSE(FindNamed<QPushButton>(dialog, QStringLiteral("cmdStart"))->isEnabled());
        QTest::keyClicks(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSourceStart")), c.start);
        QTest::keyClicks(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSourceEnd")), c.end);
        QTest::keyClicks(FindNamed<QLineEdit>(dialog, QStringLiteral("txtTarget")), c.target);
        if (c.release1P)
            QTest::mouseClick(FindNamed<QPushButton>(dialog, QStringLiteral("chk1PSide")), Qt::LeftButton);
        if (c.release2P)
            QTest::mouseClick(FindNamed<QPushButton>(dialog, QStringLiteral("chk2PSide")), Qt::LeftButton);
        EXPECT_EQ(FindNamed<QPushButton>(dialog, QStringLiteral("cmdStart"))->isEnabled(), c.enabled) << c.start << " " << c.end << " " << c.target;
    }
}

TEST(CopyBarsDialogTest, SidesFollowThePlayerKindAndTheButtonsSetTheFields)
{
    // With 0, 1P is checked while 2P is unchecked and disabled. The window has no close button, so
    // the dialog ends only through its own buttons.
    CopyBarsDialog single(0);
    EXPECT_EQ(single.windowTitle(), QStringLiteral("コピー範囲の設定"));
    EXPECT_TRUE(FindNamed<QPushButton>(single, QStringLiteral("chk1PSide"))->isChecked());
    EXPECT_FALSE(FindNamed<QPushButton>(single, QStringLiteral("chk2PSide"))->isEnabled());
    EXPECT_FALSE(FindNamed<QPushButton>(single, QStringLiteral("chk2PSide"))->isChecked());
    EXPECT_FALSE(single.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(FindNamed<QPushButton>(single, QStringLiteral("cmdStart"))->isDefault());
    EXPECT_EQ(tabOrder(FindNamed<QLineEdit>(single, QStringLiteral("txtSourceStart"))),
              QStringList({"txtSourceStart", "txtSourceEnd", "txtTarget", "chk1PSide", "chk2PSide",
                           "cmdStart", "cmdCancel"}));

    CopyBarsDialog couple(2);
    EXPECT_TRUE(FindNamed<QPushButton>(couple, QStringLiteral("chk2PSide"))->isEnabled());
    EXPECT_TRUE(FindNamed<QPushButton>(couple, QStringLiteral("chk2PSide"))->isChecked());
    FindNamed<QLineEdit>(couple, QStringLiteral("txtSourceStart"))->setText("3");
    FindNamed<QLineEdit>(couple, QStringLiteral("txtSourceEnd"))->setText("4.5");
    FindNamed<QLineEdit>(couple, QStringLiteral("txtTarget"))->setText("10");
    QTest::mouseClick(FindNamed<QPushButton>(couple, QStringLiteral("chk1PSide")), Qt::LeftButton);
    // fields() reports cancelled until Start is pressed, even when all the input is valid.
    EXPECT_TRUE(couple.fields().isCancelled());
    QTest::mouseClick(FindNamed<QPushButton>(couple, QStringLiteral("cmdStart")), Qt::LeftButton);
    ASSERT_TRUE(couple.fields());
    // "4.5" reads as 4 here while "7.5" above reads as 8, which is what rounding half to even
    // gives. The released 1P side gives false and 2P stays true.
    EXPECT_EQ(couple.fields().value(), (CopyBarsFields{3, 4, 10, false, true}));
    EXPECT_EQ(couple.result(), QDialog::Accepted);

    CopyBarsDialog cancelled(1);
    FindNamed<QLineEdit>(cancelled, QStringLiteral("txtSourceStart"))->setText("1");
    FindNamed<QLineEdit>(cancelled, QStringLiteral("txtSourceEnd"))->setText("1");
    FindNamed<QLineEdit>(cancelled, QStringLiteral("txtTarget"))->setText("2");
    QTest::mouseClick(FindNamed<QPushButton>(cancelled, QStringLiteral("cmdCancel")), Qt::LeftButton);
    // Cancel leaves the result cancelled even though all three fields hold valid values.
    EXPECT_TRUE(cancelled.fields().isCancelled());
}

TEST(StepStatisticsDialogTest, LabelsShowTheChartAndItsCounts)
{
    ChartHeader header;
    header.songTitle = "Song";
    header.artist = "Artist";
    header.producerName = "Me";
    header.comment = "Note";
    header.tempo = "150";
    header.mode = 2;
    header.difficulty = 0;
    header.playerKind = PlayerCouple;
    // The four counts feed, in order, the standard and little lines of 1P and then of 2P.
    StepStatisticsDialog couple(header, StepCounts{4, 0, 1000, 702});
    EXPECT_EQ(couple.windowTitle(), QStringLiteral("ステップ情報"));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblTitle"))->text(), QStringLiteral("Song"));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblProducer"))->text(), QStringLiteral("Me"));
    // Every caption in the interface's language (Japanese here), the count
    // apart from the word after it.
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblTitleCaption"))->text(), QStringLiteral("曲名"));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblArtistCaption"))->text(), QStringLiteral("アーティスト"));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblPlayer"))->text(), QStringLiteral("プレイヤー : Couple"));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblMode"))->text(), QStringLiteral("モード : Basic"));
    // Difficulty 0 leaves the text after the colon empty.
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblDifficulity"))->text(), QStringLiteral("レベル : "));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblTempo"))->text(), QStringLiteral("テンポ : 150 bpm"));
    // The score is right-aligned in 26 characters after the caption. "1,500" takes 5 after 21
    // spaces, and each 13-character score comes after 13 spaces; a combo of 0 leaves the score
    // empty, so only the 26 spaces remain.
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblStandard1P"))->text(), "1P : 4 コンボ/スコア " + QString(21, u' ') + "1,500");
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblLittle1P"))->text(), "1P : 0 コンボ/スコア " + QString(26, u' '));
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblStandard2P"))->text(), "2P : 1000 コンボ/スコア " + QString(13, u' ') + "6,231,600,000");
    EXPECT_EQ(FindNamed<QLabel>(couple, QStringLiteral("lblLittle2P"))->text(), "2P : 702 コンボ/スコア " + QString(13, u' ') + "2,153,183,100");
    EXPECT_FALSE(FindNamed<QLabel>(couple, QStringLiteral("lblStandard2P"))->isHidden());
    EXPECT_FALSE(FindNamed<QLabel>(couple, QStringLiteral("lblLittle2P"))->isHidden());
    EXPECT_TRUE(FindNamed<QPushButton>(couple, QStringLiteral("cmdClose"))->isDefault());

    // Player kinds 0 and 2 hide both 2P lines.
    for (qint32 player : {0, 2}) {
        header.playerKind = PlayerKind(player);
        StepStatisticsDialog other(header, StepCounts{4, 4, 0, 0});
        EXPECT_TRUE(FindNamed<QLabel>(other, QStringLiteral("lblStandard2P"))->isHidden()) << player;
        EXPECT_TRUE(FindNamed<QLabel>(other, QStringLiteral("lblLittle2P"))->isHidden()) << player;
    }
}

TEST(StepStatisticsDialogTest, EachSideShowsItsTechniquesAndStreams)
{
    // 1P streams two bars of sixteenths, feet alternating; 2P jacks once.
    Chart chart = ChartOf({"#001:1248124812481248", "#002:1248124812481248", "$001:1100000000000000"},
                          PlayerCouple, QStringLiteral("150"));
    // The counts are empty here, since only the lines that showFlow fills are checked.
    StepStatisticsDialog dialog(chart.header, StepCounts{});
    dialog.showFlow(chart);
    const auto text = [&](const char *name) { return FindNamed<QLabel>(dialog, QLatin1String(name))->text(); };
    EXPECT_EQ(text("lblTech1P"), QStringLiteral("1P: クロスオーバー 0、フットスイッチ 0、サイドスイッチ 0、縦連 0、"
                                                "ブラケット 0、ダブルステップ 0"));
    EXPECT_TRUE(text("lblTech2P").contains(QStringLiteral("縦連 1"))) << text("lblTech2P").toStdString();
    // The two bars of sixteenths make the stream of 2. At 150 bpm a four-beat bar takes 4 × 0.4 s
    // = 1.6 s, and 16 / 1.6 gives the peak of 10.0 checked next.
    EXPECT_TRUE(text("lblStream1P").startsWith(QStringLiteral("1P: 2（16分 2 小節、8分 0 小節、休み 0 小節）")))
        << text("lblStream1P").toStdString();
    // Sixteen steps in a bar of 1.6 s.
    EXPECT_TRUE(text("lblStream1P").contains(QStringLiteral("最大 10.0 歩/秒（小節 1）")));
    // 2P's two steps form no stream, yet its technique line is still shown.
    EXPECT_TRUE(text("lblStream2P").startsWith(QStringLiteral("2P: ストリームなし")));
    EXPECT_FALSE(FindNamed<QLabel>(dialog, QStringLiteral("lblTech2P"))->isHidden());
}

TEST(BarPreviewDialogTest, BuiltInArrowsAreTransparentThirtyTwoPixelIcons)
{
    // Every built-in arrow is 32 × 32, with a fully transparent corner and a fully opaque center.
    for (ArrowPanel panel : AllArrowPanels) {
        const QPixmap icon = BuiltInArrow(panel);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        const QImage image = icon.toImage();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    }
    // Each points its own way: the tip's side of the picture is the narrower one.
    auto opaque = [](const QImage &img, int x, int y) { return qAlpha(img.pixel(x, y)) > 128; };
    // Back is the downward arrow and Front the upward one. Each check wants a point near the tip's
    // edge at mid-width to be opaque and a point near the far corners to be clear, where an alpha
    // above 128 counts as opaque.
    const QImage left = BuiltInArrow(ArrowPanel::Left).toImage(),
                 down = BuiltInArrow(ArrowPanel::Back).toImage(),
                 up = BuiltInArrow(ArrowPanel::Front).toImage(),
                 right = BuiltInArrow(ArrowPanel::Right).toImage();
    EXPECT_TRUE(opaque(left, 4, 16) && !opaque(left, 28, 5));
    EXPECT_TRUE(opaque(right, 27, 16) && !opaque(right, 3, 5));
    EXPECT_TRUE(opaque(up, 16, 4) && !opaque(up, 5, 28));
    EXPECT_TRUE(opaque(down, 16, 27) && !opaque(down, 5, 3));
}

TEST(BarPreviewDialogTest, ArrowsShowByRowAboveTheLines)
{
    // Sixteen zero digits, a bar without steps.
    const QString none(16, u'0');
    // Each digit is one row and its bits are panels: F sets all four panels of row 0, 1 is left, 2
    // back and 8 right, matching the table below.
    const BarPreviewCodes codes{"F000000000000001", "0000000000000008", "0000000000001000",
                                none, "2000000000000000", none};
    BarPreviewDialog dialog(codes);
    // The dialog is 276 × 191 and Close sits at or below that height, outside the visible area,
    // yet it is still the default button.
    EXPECT_EQ(dialog.size(), QSize(276, 191));
    EXPECT_EQ(dialog.arrowHeight(), 32);
    EXPECT_TRUE(FindNamed<QPushButton>(dialog, QStringLiteral("cmdClose"))->isDefault());
    EXPECT_GE(FindNamed<QPushButton>(dialog, QStringLiteral("cmdClose"))->y(), dialog.height());

    struct Shown { int side, panel, row, left, top; };
    // 1P panels lie 32 px apart starting at x 8, and 2P's right is at 232. Tops step 8 px from 32,
    // so row 15 is at 32 + 15 × 8 = 152 and row 16 at 160. Row 20 is at 0, one arrow height above
    // row 0.
    const Shown shown[] = {
        {0, PanelLeft, 0, 8, 32}, {0, PanelBack, 0, 40, 32}, {0, PanelFront, 0, 72, 32},
        {0, PanelRight, 0, 104, 32}, {0, PanelLeft, 15, 8, 152}, {1, PanelRight, 15, 232, 152},
        {0, PanelLeft, 20, 8, 0}, {0, PanelBack, 16, 40, 160},
    };
    int visible = 0;
    for (int side = 0; side < 2; ++side)
        for (int panel = 0; panel < 4; ++panel)
            for (int row = 0; row < PreviewRowCount; ++row)
                visible += dialog.arrow(side, panel, row)->isHidden() ? 0 : 1;
    // Only the eight arrows in the table are shown; every other label stays hidden.
    EXPECT_EQ(visible, int(std::size(shown)));
    for (const Shown &s : shown) {
        QLabel *img = dialog.arrow(s.side, s.panel, s.row);
        EXPECT_FALSE(img->isHidden()) << img->objectName().toStdString();
        EXPECT_EQ(img->geometry(), QRect(s.left, s.top, 32, 32)) << img->objectName().toStdString();
        EXPECT_FALSE(img->pixmap().isNull());
    }
    EXPECT_EQ(dialog.arrow(1, PanelRight, 15)->objectName(), QStringLiteral("imgRight2_15"));

    // Later children lie above earlier ones: lines, then row 20, then row 0.
    const QObjectList stack = dialog.children();
    EXPECT_LT(stack.indexOf(dialog.m_lines[6]), stack.indexOf(dialog.arrow(0, PanelLeft, 20)));
    EXPECT_LT(stack.indexOf(dialog.arrow(0, PanelLeft, 20)), stack.indexOf(dialog.arrow(0, PanelLeft, 0)));
    // Row 19 comes after row 0 in the stack, so the order is not by row number.
    EXPECT_LT(stack.indexOf(dialog.arrow(0, PanelLeft, 0)), stack.indexOf(dialog.arrow(0, PanelLeft, 19)));

    const int ys[] = {0, 32, 64, 96, 128, 160, 192};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dialog.m_lines[i]->y(), ys[i] - (i == 1 || i == 5 ? 1 : 0)) << i;
        EXPECT_EQ(dialog.m_lines[i]->height(), i == 1 || i == 5 ? 2 : 1) << i;
        EXPECT_EQ(dialog.m_lines[i]->palette().color(QPalette::WindowText), dialog.lineColor());
    }
    // Without a skin, the lines take the dialog's own text colour.
    EXPECT_EQ(dialog.lineColor(), dialog.palette().color(QPalette::WindowText));
}

TEST(BarPreviewDialogTest, RowsFollowTheHeightOfTheLeftArrow)
{
    QPixmap tall(20, 40);
    tall.fill(Qt::red);
    const BarPreviewCodes codes{"1000000000000000", QString(16, u'0'), "0000000000002000",
                                QString(16, u'0'), QString(16, u'0'), QString(16, u'0')};
    BarPreviewDialog dialog(codes, PreviewSkin{QPixmap(), {tall, QPixmap(), QPixmap(), QPixmap()}, 40, Qt::blue});
    // With this skin the arrow height is 40, and the left label takes the picture's own 20 × 40
    // size.
    EXPECT_EQ(dialog.arrowHeight(), 40);
    EXPECT_EQ(dialog.arrow(0, PanelLeft, 0)->geometry(), QRect(8, 32, 20, 40));
    // Row 20 lies one arrow above the current bar; an arrow without a
    // picture shows nothing.
    EXPECT_EQ(dialog.arrow(0, PanelBack, 20)->y(), -8);
    EXPECT_TRUE(dialog.arrow(0, PanelBack, 20)->pixmap().isNull());
    // The lines take the skin's blue rather than the palette's colour.
    EXPECT_EQ(dialog.m_lines[5]->palette().color(QPalette::WindowText), QColor(Qt::blue));
}
