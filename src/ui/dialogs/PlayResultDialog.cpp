/*
 * Builds the test-play results window from a PlayResults value. It shows a list with one row per
 * tier and its count, the longest combo, the score, a line of error statistics and a histogram of
 * each press's error, drawn by a local widget. The suggested offset move is the median error
 * rounded to whole milliseconds. The apply button hands that move to the caller's OffsetMover; on
 * success it disables itself and reports the move in the status line, while a failure goes to the
 * Prompt and leaves the button enabled.
 */
#include "ui/dialogs/PlayResultDialog.h"

#include "base/Platform.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace Voske {

namespace {

// Errors from -180 to +180 ms in bins of 10 ms; errors beyond fall in the
// outer bins.
constexpr int BinMs = 10;
constexpr int ReachMs = 180;
// 2 × 180 / 10 = 36 bins; bin 18 begins at 0 ms, so the on-time point sits exactly between the two
// halves.
constexpr int BinCount = 2 * ReachMs / BinMs;

QString signedMs(double ms)
{
    // The sign is the typographic minus, and zero counts as positive: −12.0 comes out as "−12.0",
    // 0 as "+0.0".
    return (ms < 0 ? QStringLiteral("−") : QStringLiteral("+")) + QString::number(std::abs(ms), 'f', 1);
}

// How early or late the presses were: a bar per 10 ms, early on the left.
class ErrorHistogram final : public QWidget
{
public:
    ErrorHistogram(const std::vector<double> &errorsMs, QWidget *parent) : QWidget(parent)
    {
        for (double error : errorsMs) {
            // Shift by the reach, then divide by the bin width. +12 ms gives floor(192 / 10) = 19,
            // and −180 gives 0. Floor, not truncation, keeps −185 at −1 before clamping. Anything
            // past ±180 lands in bin 0 or 35.
            const int bin = std::clamp(int(std::floor((error + ReachMs) / BinMs)), 0, BinCount - 1);
            ++m_bins[bin];
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(area, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(area);
        const int labelHeight = fontMetrics().height();
        const QRect plot = area.adjusted(4, 4, -4, -4 - labelHeight);
        // Zero when there were no presses; the loop condition then skips every bar, so nothing is
        // divided by zero.
        const int most = *std::max_element(m_bins.begin(), m_bins.end());
        const double binWidth = double(plot.width()) / BinCount;
        const QColor bar = palette().color(QPalette::Highlight);
        for (int i = 0; i < BinCount && most > 0; ++i) {
            // Heights scale to the fullest bin, which fills the plot; a bin holding half as many
            // presses is drawn half as tall.
            const int height = int(std::lround(double(plot.height()) * m_bins[i] / most));
            // Both edges come from the fractional bin width, so rounding is spread across the bins
            // instead of piling up at the right end; qMax keeps each bar at least one pixel wide.
            const int left = plot.left() + int(i * binWidth);
            const int right = plot.left() + int((i + 1) * binWidth) - 1;
            painter.fillRect(QRect(left, plot.bottom() - height + 1, qMax(1, right - left), height), bar);
        }
        // On time in the middle.
        const int middle = plot.left() + plot.width() / 2;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(middle, plot.top(), middle, plot.bottom());
        // The text row uses the label height kept free below the plot when the plot rectangle was
        // taken.
        const QRect labels(plot.left(), plot.bottom() + 2, plot.width(), labelHeight);
        painter.drawText(labels, Qt::AlignLeft, PlayResultDialog::tr("早い −%1 ms").arg(ReachMs));
        painter.drawText(labels, Qt::AlignHCenter, QStringLiteral("0"));
        painter.drawText(labels, Qt::AlignRight, PlayResultDialog::tr("遅い +%1 ms").arg(ReachMs));
    }

private:
    std::array<int, BinCount> m_bins{};
};

} // namespace

QString PlayResultDialog::tierName(Tier tier)
{
    switch (tier) {
    case Tier::Marvelous: return tr("マーベラス");
    case Tier::Perfect: return tr("パーフェクト");
    case Tier::Great: return tr("グレート");
    case Tier::Good: return tr("グッド");
    case Tier::Boo: return tr("ブー");
    case Tier::Miss: return tr("ミス");
    }
    // Reached only for a value outside the listed tiers.
    return QString();
}

qint32 PlayResultDialog::suggestedOffsetMove(const PlayResults &results)
{
    // With no presses there is no median to use, so the move is 0. lround rounds halves away from
    // zero: 12.4 gives 12, −7.6 gives −8, 2.5 gives 3.
    return results.errorsMs.empty() ? 0 : qint32(std::lround(results.medianErrorMs));
}

PlayResultDialog::PlayResultDialog(const PlayResults &results, OffsetMover moveOffset, Prompt &prompt,
                                   QWidget *parent)
    : QDialog(parent), m_results(results), m_moveOffset(std::move(moveOffset)), m_prompt(prompt)
{
    SetUpWindow(this, "frmPlayResult", tr("テストプレイの結果"), Qt::Dialog, Qt::WindowCloseButtonHint);

    m_judgementList = MakeNamed<QListWidget>(this, "lstJudgements");
    m_judgementList->setTabKeyNavigation(false);
    // The loop index is both the Tier value and the index into counts, so the rows follow the tier
    // order; a tab separates each name from its count.
    for (int tier = 0; tier < TierCount; ++tier)
        m_judgementList->addItem(tierName(Tier(tier)) + u'\t' + QString::number(results.counts[tier]));
    m_comboLabel = MakeNamed<QLabel>(this, "lblCombo");
    m_comboLabel->setText(tr("最大コンボ: %1").arg(results.longestCombo));
    m_scoreLabel = MakeNamed<QLabel>(this, "lblScore");
    // The English locale groups thousands with commas, so 1234567 shows as "1,234,567" whatever
    // the system locale is.
    m_scoreLabel->setText(tr("スコア: %1").arg(QLocale(QLocale::English).toString(results.score)));
    m_errorLabel = MakeNamed<QLabel>(this, "lblErrors");
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setText(results.errorsMs.empty()
                              ? tr("ステップを踏んだキーがありません。")
                              : tr("平均 %1 ms、中央値 %2 ms、ばらつき %3 ms（負は早い）")
                                    .arg(signedMs(results.meanErrorMs), signedMs(results.medianErrorMs),
                                         QString::number(results.spreadMs, 'f', 1)));
    m_histogram = new ErrorHistogram(results.errorsMs, this);
    m_histogram->setObjectName(QStringLiteral("picErrors"));
    m_applyOffsetButton = MakeButton(this, "cmdApplyOffset", tr("オフセットに反映(&O)"));
    const qint32 move = suggestedOffsetMove(results);
    m_applyOffsetButton->setToolTip(tr("押した時刻の中央値（%1 ms）だけ、譜面のオフセットを動かします。")
                                        .arg(signedMs(move)));
    // There is nothing to apply when no key was pressed or when the median rounds to zero.
    m_applyOffsetButton->setEnabled(!results.errorsMs.empty() && move != 0);
    m_statusLabel = MakeNamed<QLabel>(this, "lblStatus");
    m_statusLabel->setWordWrap(true);
    m_closeButton = MakeButton(this, "cmdClose", tr("閉じる(&C)"));
    m_closeButton->setDefault(true);

    PlaceTwips(m_judgementList, 120, 120, 2880, 1800);
    PlaceTwips(m_comboLabel, 3120, 120, 3360, 300);
    PlaceTwips(m_scoreLabel, 3120, 480, 3360, 300);
    PlaceTwips(m_errorLabel, 3120, 840, 3360, 1080);
    PlaceTwips(m_histogram, 120, 2040, 6360, 1560);
    PlaceTwips(m_applyOffsetButton, 120, 3720, 2640, 390);
    PlaceTwips(m_closeButton, 5400, 3720, 1080, 390);
    PlaceTwips(m_statusLabel, 120, 4200, 6360, 480);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(4800, this));

    connect(m_applyOffsetButton, &QPushButton::clicked, this, &PlayResultDialog::applyOffset);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void PlayResultDialog::applyOffset()
{
    // Computed from the stored copy of the results, so it is the same move the tooltip named.
    const qint32 move = suggestedOffsetMove(m_results);
    if (const Result<void> moved = m_moveOffset(move); !moved) {
        ShowFailure(m_prompt, moved.reason());
        return;
    }
    // Once: the same errors do not say the chart is off again.
    m_applyOffsetButton->setEnabled(false);
    m_statusLabel->setText(tr("譜面のオフセットを %1 ms 動かしました。").arg(signedMs(move)));
}

} // namespace Voske
