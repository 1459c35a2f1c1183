/*
 * Finds tempo and offset readings for the chart's song on a BeatDetectionJob and lists them for
 * the user to adjust and apply. Detection starts at construction, and again when SongSync reports
 * a new song while nothing is listed or running. The fit button instead asks the job to fit the
 * chart's own steps at its tempo near the present offset. The job's finished signal lands in
 * finished, which uses m_work to tell a detection from a fit. m_candidates is the list the other
 * methods share, and the view's rows mirror it index for index. updateButtons follows each change
 * so the buttons track whether the job runs and a row is chosen.
 */
#include "ui/dialogs/DetectTempoDialog.h"

#include "base/Platform.h"
#include "session/SongSync.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

namespace Voske {

namespace {

// Two readings this close are one tempo.
constexpr double SameTempo = 0.0005;
// Below this a chart fit stands barely above other offsets.
constexpr double DoubtfulFit = 0.05;

// A distance in milliseconds with its sign: "+12.5", "−450.0".
QString SignedMs(double ms)
{
    // The sign is always written, using the typographic minus rather than a hyphen: −450 gives
    // "−450.0", 12.46 gives "+12.5" and 0 gives "+0.0".
    return (ms < 0 ? QStringLiteral("−") : QStringLiteral("+")) + QString::number(std::abs(ms), 'f', 1);
}

QString confidenceText(double confidence)
{
    // A negative confidence marks a reading made by hand (scaleTempo sets −1) and shows as "-".
    // Others show with two decimals, so 0.873 gives "0.87".
    return confidence < 0 ? QStringLiteral("-") : QString::number(confidence, 'f', 2);
}

} // namespace

DetectTempoDialog::DetectTempoDialog(SongSync &sync, Prompt &prompt, QWidget *parent)
    : QDialog(parent), m_sync(sync), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmDetectTempo"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("テンポとオフセットの検出"));

    m_songLabel = MakeNamed<QLabel>(this, "lblSong");
    m_songLabel->setText(tr("曲: %1").arg(QFileInfo(sync.songFile()).fileName()));
    m_songLabel->setToolTip(sync.songFile());
    m_statusLabel = MakeNamed<QLabel>(this, "lblStatus");
    m_statusLabel->setWordWrap(true);
    prgDetect = MakeNamed<QProgressBar>(this, "prgDetect");
    // The job's progress goes straight into setValue, so it is read as a percentage.
    prgDetect->setRange(0, 100);
    m_stopButton = MakeButton(this, "cmdStop", tr("中止(&T)"));

    m_candidatesView = MakeNamed<QTreeWidget>(this, "lvwCandidates");
    m_candidatesView->setHeaderLabels({tr("テンポ"), tr("オフセット"), tr("確からしさ")});
    m_candidatesView->setRootIsDecorated(false);
    m_candidatesView->setAllColumnsShowFocus(true);
    m_candidatesView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_candidatesView->header()->setStretchLastSection(false);
    // All three columns share the list's width equally.
    m_candidatesView->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 0; column < 3; ++column)
        m_candidatesView->headerItem()->setTextAlignment(column, Qt::AlignCenter);

    m_doubleButton = MakeButton(this, "cmdDouble", QStringLiteral("×2"));
    m_halfButton = MakeButton(this, "cmdHalf", QStringLiteral("×1/2"));
    // The chart's offset, not the listed readings: a reading applied a beat
    // off is mended here, one step of the history each.
    m_beatEarlierButton = MakeButton(this, "cmdOffsetBeatEarlier", tr("−1拍"));
    m_beatEarlierButton->setToolTip(tr("オフセットを1拍前へ"));
    m_beatLaterButton = MakeButton(this, "cmdOffsetBeatLater", tr("+1拍"));
    m_beatLaterButton->setToolTip(tr("オフセットを1拍後へ"));
    m_halfBeatButton = MakeButton(this, "cmdOffsetHalfBeat", tr("半拍"));
    m_halfBeatButton->setToolTip(tr("オフセットを半拍後へ"));
    m_fitChartButton = MakeButton(this, "cmdFitChart", tr("譜面に合わせる(&F)"));
    m_applyButton = MakeButton(this, "cmdApply", tr("適用(&A)"));
    m_closeButton = MakeButton(this, "cmdClose", tr("閉じる(&L)"));

    PlaceTwips(m_songLabel, 120, 120, 6360, 270);
    PlaceTwips(prgDetect, 120, 450, 5040, 300);
    PlaceTwips(m_stopButton, 5280, 420, 1200, 360);
    PlaceTwips(m_statusLabel, 120, 840, 6360, 480);
    PlaceTwips(m_candidatesView, 120, 1380, 4920, 2160);
    PlaceTwips(m_doubleButton, 5160, 1380, 1320, 390);
    PlaceTwips(m_halfButton, 5160, 1830, 1320, 390);
    PlaceTwips(m_beatEarlierButton, 5160, 2280, 1320, 390);
    PlaceTwips(m_beatLaterButton, 5160, 2730, 1320, 390);
    PlaceTwips(m_halfBeatButton, 5160, 3180, 1320, 390);
    PlaceTwips(m_fitChartButton, 120, 3660, 2400, 390);
    PlaceTwips(m_applyButton, 4080, 3660, 1080, 390);
    PlaceTwips(m_closeButton, 5400, 3660, 1080, 390);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(4200, this));

    connect(&m_job, &BeatDetectionJob::progress, prgDetect, &QProgressBar::setValue);
    connect(&m_job, &BeatDetectionJob::finished, this, &DetectTempoDialog::finished);
    // Stopping only asks the job to cancel; finished then receives the cancelled result and
    // reports it.
    connect(m_stopButton, &QPushButton::clicked, &m_job, &BeatDetectionJob::cancel);
    connect(m_doubleButton, &QPushButton::clicked, this, [this] { scaleTempo(2.0); });
    connect(m_halfButton, &QPushButton::clicked, this, [this] { scaleTempo(0.5); });
    connect(m_beatEarlierButton, &QPushButton::clicked, this, [this] { moveOffsetByBeats(-1); });
    connect(m_beatLaterButton, &QPushButton::clicked, this, [this] { moveOffsetByBeats(1); });
    connect(m_halfBeatButton, &QPushButton::clicked, this, [this] { moveOffsetByBeats(0.5); });
    connect(m_fitChartButton, &QPushButton::clicked, this, &DetectTempoDialog::fitChart);
    connect(m_applyButton, &QPushButton::clicked, this, &DetectTempoDialog::apply);
    connect(m_closeButton, &QPushButton::clicked, this, &DetectTempoDialog::reject);
    // A change of selection re-runs updateButtons, because double, half and apply need a chosen
    // row.
    connect(m_candidatesView, &QTreeWidget::itemSelectionChanged, this, &DetectTempoDialog::updateButtons);
    // A song still being decoded is waited for.
    connect(&sync, &SongSync::songChanged, this, [this] {
        // The detection restarts only when the dialog is idle with an empty list, so a song change
        // never replaces readings already shown.
        if (m_work == Work::None && m_candidates.isEmpty())
            startDetecting();
    });
    // When the song is not decoded yet, this only shows the loading text or the song's problem,
    // and the songChanged handler above retries.
    startDetecting();
}

DetectTempoDialog::~DetectTempoDialog() = default;

void DetectTempoDialog::startDetecting()
{
    // Detection needs a decoded song. Otherwise the status shows SongSync's problem text, or the
    // loading text when there is no problem.
    if (const std::shared_ptr<const Pcm> song = m_sync.decodedSong()) {
        m_work = Work::Detect;
        m_statusLabel->setText(tr("曲のテンポとオフセットを調べています..."));
        prgDetect->setValue(0);
        m_job.detect(song);
    } else if (const QString problem = m_sync.songProblem(); !problem.isEmpty()) {
        m_statusLabel->setText(problem);
    } else {
        m_statusLabel->setText(tr("曲を読み込んでいます..."));
    }
    updateButtons();
}

void DetectTempoDialog::fitChart()
{
    const std::shared_ptr<const Pcm> song = m_sync.decodedSong();
    // A fit needs the decoded song and an idle job, because one job serves both kinds of work.
    if (!song || m_job.isRunning())
        return;
    const Result<SongSync::ChartSteps> steps = m_sync.chartSteps();
    if (!steps) {
        ShowFailure(m_prompt, steps.reason());
        return;
    }
    m_work = Work::Fit;
    m_statusLabel->setText(tr("譜面のステップを曲に合わせています..."));
    prgDetect->setValue(0);
    // The offset is taken before the fit. The beat buttons stay enabled while the job runs, so
    // finished measures against the offset the fit was asked near, not the chart's offset by then.
    m_fitNearMs = m_sync.offsetMs();
    m_job.fitChart(song, steps->tempo, steps->rows, m_fitNearMs);
    updateButtons();
}

void DetectTempoDialog::finished(const Result<QList<BeatCandidate>> &result)
{
    // std::exchange reads which work ended and marks the dialog idle in one step, before any other
    // handling runs.
    const Work work = std::exchange(m_work, Work::None);
    if (result.isCancelled()) {
        m_statusLabel->setText(tr("中止しました。"));
    } else if (!result) {
        m_statusLabel->setText(result.reason());
    } else if (work == Work::Fit) {
        // The chart's own tempo with the offset that fits its steps near
        // where the chart is now, first; a better fit farther away after it,
        // said but not chosen.
        const QList<BeatCandidate> fits = result.value();
        const BeatCandidate fit = fits.front();
        // Prepending from last to first keeps the fits in their own order ahead of older readings:
        // fits [A, B] over a list [X] give [A, B, X]. So A lands in row 0 and the second fit in
        // row 1, as the message says.
        for (qsizetype i = fits.size() - 1; i >= 0; --i)
            m_candidates.prepend(fits[i]);
        prgDetect->setValue(100);
        const QString tempo = SongSync::tempoText(fit.tempo);
        const double distance = fit.offsetMs - m_fitNearMs;
        // One bar is four beats: at 120 bpm it is 2000 ms, so a fit 2500 ms from the old offset
        // gets the message naming that old offset.
        const double bar = 4 * 60000.0 / fit.tempo;
        QString text;
        // A fit that leaves the chart outside the song, or one no better
        // than its neighbours, is said to be one, not offered as found.
        if (const QString outside = m_sync.outsideSong(fit); !outside.isEmpty())
            text = outside;
        else if (fit.confidence < DoubtfulFit)
            text = tr("譜面のテンポ %1 では、ステップが曲とほとんど合いません。"
                      "譜面のテンポか曲が違うかもしれません。").arg(tempo);
        else if (std::abs(distance) > bar)
            text = tr("譜面のテンポ %1 で、ステップが曲に最も合うオフセットです。"
                      "今のオフセット（%2 ms）から %3 ms 離れています。").arg(tempo)
                       .arg(std::lround(m_fitNearMs)).arg(SignedMs(distance));
        else
            text = tr("譜面のテンポ %1 で、今のオフセットの近くでステップが曲に最も合うオフセットです"
                      "（今から %2 ms）。").arg(tempo, SignedMs(distance));
        if (fits.size() > 1)
            text += tr("1小節より離れた %1 ms（今から %2 ms）の方が合います。"
                       "選ぶときは一覧の2行目を選んでください。")
                        .arg(fits[1].offsetMs, 0, 'f', 1)
                        .arg(SignedMs(fits[1].offsetMs - m_fitNearMs));
        m_statusLabel->setText(text);
        showCandidates(0);
    } else {
        // A detection replaces the whole list, dropping earlier fits and readings made by hand.
        m_candidates = result.value();
        prgDetect->setValue(100);
        m_statusLabel->setText(tr("見つかった読み方です（上ほど確か）。選んで「適用」を押してください。"));
        showCandidates(0);
    }
    updateButtons();
}

void DetectTempoDialog::scaleTempo(double factor)
{
    // The view's row number indexes m_candidates directly, because showCandidates builds the rows
    // in list order.
    const int row = selectedRow();
    if (row < 0)
        return;
    BeatCandidate scaled = m_candidates[row];
    // Only the tempo is scaled; the offset stays the same.
    scaled.tempo *= factor;
    // A reading already listed is chosen; another is added, not known how sure.
    for (qsizetype i = 0; i < m_candidates.size(); ++i) {
        // A match needs the tempo within SameTempo and the offset within 0.5 ms. So halving a
        // tempo that was doubled earlier selects the existing row rather than adding a copy.
        if (std::abs(m_candidates[i].tempo - scaled.tempo) < SameTempo
            && std::abs(m_candidates[i].offsetMs - scaled.offsetMs) < 0.5) {
            showCandidates(int(i));
            return;
        }
    }
    scaled.confidence = -1;
    // The new reading goes just below the one it came from and is shown selected.
    m_candidates.insert(row + 1, scaled);
    showCandidates(row + 1);
}

void DetectTempoDialog::apply()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const BeatCandidate c = m_candidates[row];
    // A reading outside the song or no surer than another is applied only
    // when the user, told why, says so.
    QList<BeatCandidate> rivals;
    // Rivals are collected only when the chosen reading is not a chart fit, and then only among
    // other readings that are not fits either. A chart fit is judged with no rivals.
    for (qsizetype i = 0; i < m_candidates.size(); ++i)
        if (i != row && m_candidates[i].chartFit == c.chartFit && !c.chartFit)
            rivals << m_candidates[i];
    // An empty text from doubtAbout means the reading is applied without asking. Any answer but
    // Yes leaves the chart unchanged.
    if (const QString doubt = m_sync.doubtAbout(c, rivals); !doubt.isEmpty()) {
        const Answer answer = m_prompt.message(
            {doubt + u'\n' + tr("それでも適用しますか?"), QString(), Buttons::YesNo,
             Icon::Exclamation, 1});
        if (answer != Answer::Yes)
            return;
    }
    // On failure the prompt shows why, and the status line keeps its previous text.
    if (const Result<void> applied = m_sync.apply(c.tempo, c.offsetMs); !applied) {
        ShowFailure(m_prompt, applied.reason());
        return;
    }
    m_statusLabel->setText(tr("テンポ %1、オフセット %2 ms を譜面に適用しました。")
                           .arg(SongSync::tempoText(c.tempo))
                           .arg(std::lround(c.offsetMs)));
}

void DetectTempoDialog::moveOffsetByBeats(double beats)
{
    // A failed move is reported in the status line, not in a prompt.
    if (const Result<void> moved = m_sync.moveOffsetByBeats(beats); !moved) {
        m_statusLabel->setText(moved.reason());
        return;
    }
    m_statusLabel->setText(tr("譜面のオフセットを %1 ms にしました。").arg(std::lround(m_sync.offsetMs())));
}

void DetectTempoDialog::showCandidates(int selected)
{
    // The view is rebuilt from m_candidates each time, so its rows always match the list's
    // indices.
    m_candidatesView->clear();
    for (const BeatCandidate &c : std::as_const(m_candidates)) {
        auto *item = new QTreeWidgetItem(m_candidatesView);
        item->setText(0, QString::number(c.tempo, 'f', 3));
        item->setText(1, QStringLiteral("%1 ms").arg(c.offsetMs, 0, 'f', 1));
        item->setText(2, confidenceText(c.confidence));
        for (int column = 0; column < 3; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // An out-of-range row, such as −1 or any row of an empty list, leaves nothing chosen.
    if (selected >= 0 && selected < m_candidatesView->topLevelItemCount())
        m_candidatesView->setCurrentItem(m_candidatesView->topLevelItem(selected));
    updateButtons();
}

int DetectTempoDialog::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = m_candidatesView->selectedItems();
    // Returns −1 when nothing is selected.
    return items.isEmpty() ? -1 : m_candidatesView->indexOfTopLevelItem(items.front());
}

void DetectTempoDialog::updateButtons()
{
    const bool working = m_job.isRunning();
    // Requiring an idle job keeps double, half and apply off while a finishing job may still
    // change the list.
    const bool chosen = !working && selectedRow() >= 0;
    m_stopButton->setEnabled(working);
    prgDetect->setEnabled(working);
    m_doubleButton->setEnabled(chosen);
    m_halfButton->setEnabled(chosen);
    m_applyButton->setEnabled(chosen);
    // The fit needs a decoded song and an idle job, the same checks fitChart makes.
    m_fitChartButton->setEnabled(!working && m_sync.decodedSong() != nullptr);
}

void DetectTempoDialog::reject()
{
    // Closing stops the work; the job waits for its thread.
    m_job.cancel();
    QDialog::reject();
}

} // namespace Voske
