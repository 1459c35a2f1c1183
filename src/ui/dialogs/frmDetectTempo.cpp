/*
 * Detects tempo and offset on the decoded song in a background job and lists the readings it
 * returns, with how sure each one is. From the list the user can double or halve a reading, fit
 * the chart's own tempo to the song, or apply a chosen reading to the chart through SongSync.
 * m_work records which kind of job is running, so finished knows whether to replace the list or
 * prepend a chart fit. updateButtons runs after each state change to match the buttons to whether
 * the job runs and a row is selected. Closing the dialog cancels the job.
 */
#include "ui/dialogs/frmDetectTempo.h"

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

// A negative confidence marks a reading made here by scaling and is shown as "-". Any other value
// gets two decimals, so 0.8734 becomes "0.87".
QString confidenceText(double confidence)
{
    return confidence < 0 ? QStringLiteral("-") : QString::number(confidence, 'f', 2);
}

} // namespace

frmDetectTempo::frmDetectTempo(SongSync &sync, Prompt &prompt, QWidget *parent)
    : QDialog(parent), m_sync(sync), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmDetectTempo"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("テンポとオフセットの検出"));

    lblSong = MakeNamed<QLabel>(this, "lblSong");
    lblSong->setText(tr("曲: %1").arg(QFileInfo(sync.songFile()).fileName()));
    lblSong->setToolTip(sync.songFile());
    lblStatus = MakeNamed<QLabel>(this, "lblStatus");
    lblStatus->setWordWrap(true);
    prgDetect = MakeNamed<QProgressBar>(this, "prgDetect");
    prgDetect->setRange(0, 100);
    cmdStop = MakeButton(this, "cmdStop", tr("中止(&T)"));

    lvwCandidates = MakeNamed<QTreeWidget>(this, "lvwCandidates");
    lvwCandidates->setHeaderLabels({tr("テンポ"), tr("オフセット"), tr("確からしさ")});
    lvwCandidates->setRootIsDecorated(false);
    lvwCandidates->setAllColumnsShowFocus(true);
    lvwCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCandidates->header()->setStretchLastSection(false);
    // With the last-section stretch off, all three columns share the width equally.
    lvwCandidates->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 0; column < 3; ++column)
        lvwCandidates->headerItem()->setTextAlignment(column, Qt::AlignCenter);

    cmdDouble = MakeButton(this, "cmdDouble", QStringLiteral("×2"));
    cmdHalf = MakeButton(this, "cmdHalf", QStringLiteral("×1/2"));
    cmdFitChart = MakeButton(this, "cmdFitChart", tr("譜面に合わせる(&F)"));
    cmdApply = MakeButton(this, "cmdApply", tr("適用(&A)"));
    cmdClose = MakeButton(this, "cmdClose", tr("閉じる(&L)"));

    PlaceTwips(lblSong, 120, 120, 6360, 270);
    PlaceTwips(prgDetect, 120, 450, 5040, 300);
    PlaceTwips(cmdStop, 5280, 420, 1200, 360);
    PlaceTwips(lblStatus, 120, 840, 6360, 480);
    PlaceTwips(lvwCandidates, 120, 1380, 4920, 2160);
    PlaceTwips(cmdDouble, 5160, 1380, 1320, 390);
    PlaceTwips(cmdHalf, 5160, 1830, 1320, 390);
    PlaceTwips(cmdFitChart, 120, 3660, 2400, 390);
    PlaceTwips(cmdApply, 4080, 3660, 1080, 390);
    PlaceTwips(cmdClose, 5400, 3660, 1080, 390);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(4200, this));

    // The job's progress goes straight to the bar; finished receives either the readings or the
    // failure.
    connect(&m_job, &BeatDetectionJob::progress, prgDetect, &QProgressBar::setValue);
    connect(&m_job, &BeatDetectionJob::finished, this, &frmDetectTempo::finished);
    connect(cmdStop, &QPushButton::clicked, &m_job, &BeatDetectionJob::cancel);
    connect(cmdDouble, &QPushButton::clicked, this, [this] { scaleTempo(2.0); });
    connect(cmdHalf, &QPushButton::clicked, this, [this] { scaleTempo(0.5); });
    connect(cmdFitChart, &QPushButton::clicked, this, &frmDetectTempo::fitChart);
    connect(cmdApply, &QPushButton::clicked, this, &frmDetectTempo::apply);
    connect(cmdClose, &QPushButton::clicked, this, &frmDetectTempo::reject);
    connect(lvwCandidates, &QTreeWidget::itemSelectionChanged, this, &frmDetectTempo::updateButtons);
    // A song still being decoded is waited for.
    connect(&sync, &SongSync::songChanged, this, [this] {
        // Detection restarts only when no job is running and no readings are listed, so a new song
        // never interrupts work or replaces a list already shown.
        if (m_work == Work::None && m_candidates.isEmpty())
            startDetecting();
    });
    // If the song is not decoded yet, this first attempt only shows a status, and songChanged
    // brings the retry.
    startDetecting();
}

frmDetectTempo::~frmDetectTempo() = default;

void frmDetectTempo::startDetecting()
{
    // There are three outcomes: a decoded song starts detection, a reported problem is shown, and
    // anything else means the song is still loading.
    if (const std::shared_ptr<const Pcm> song = m_sync.decodedSong()) {
        m_work = Work::Detect;
        lblStatus->setText(tr("曲のテンポとオフセットを調べています..."));
        prgDetect->setValue(0);
        m_job.detect(song);
    } else if (const QString problem = m_sync.songProblem(); !problem.isEmpty()) {
        lblStatus->setText(problem);
    } else {
        lblStatus->setText(tr("曲を読み込んでいます..."));
    }
    updateButtons();
}

void frmDetectTempo::fitChart()
{
    const std::shared_ptr<const Pcm> song = m_sync.decodedSong();
    // One job serves both detection and fitting, so fitting is refused while either kind of work
    // runs.
    if (!song || m_job.isRunning())
        return;
    const Result<SongSync::ChartSteps> steps = m_sync.chartSteps();
    if (!steps) {
        // When the chart's steps cannot be read, the failure is shown and no job starts.
        ShowFailure(m_prompt, steps.reason());
        return;
    }
    m_work = Work::Fit;
    lblStatus->setText(tr("譜面のステップを曲に合わせています..."));
    prgDetect->setValue(0);
    m_job.fitChart(song, steps->tempo, steps->rows);
    updateButtons();
}

void frmDetectTempo::finished(const Result<QList<BeatCandidate>> &result)
{
    // m_work goes back to None before any branch runs, so each outcome, cancelled or failed
    // included, leaves the dialog idle.
    const Work work = std::exchange(m_work, Work::None);
    if (result.isCancelled()) {
        lblStatus->setText(tr("中止しました。"));
    } else if (!result) {
        lblStatus->setText(result.reason());
    } else if (work == Work::Fit) {
        // The chart's own tempo with the offset that fits its steps, first.
        const BeatCandidate fit = result->front();
        // The fit goes on top of the existing list, so readings detected earlier stay below it.
        m_candidates.prepend(fit);
        prgDetect->setValue(100);
        // A fit no better than its neighbours, or one that puts the chart
        // outside the song, is said to be one, not offered as found.
        const QString outside = m_sync.outsideSong(fit);
        // The status text is chosen in order. An outside-the-song message wins; otherwise
        // confidence below 0.05 gives the doubtful text. For example, 0.03 warns, while 0.2
        // reports the best fit.
        lblStatus->setText(!outside.isEmpty() ? outside
                           : fit.confidence < DoubtfulFit
                               ? tr("譜面のテンポ %1 では、ステップが曲とほとんど合いません。"
                                    "譜面のテンポか曲が違うかもしれません。")
                                     .arg(SongSync::tempoText(fit.tempo))
                               : tr("譜面のテンポ %1 で、ステップが曲に最も合うオフセットです。")
                                     .arg(SongSync::tempoText(fit.tempo)));
        showCandidates(0);
    } else {
        // A fresh detection replaces the whole list, including earlier fits and scaled readings.
        m_candidates = result.value();
        prgDetect->setValue(100);
        lblStatus->setText(tr("見つかった読み方です（上ほど確か）。選んで「適用」を押してください。"));
        showCandidates(0);
    }
    updateButtons();
}

void frmDetectTempo::scaleTempo(double factor)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    BeatCandidate scaled = m_candidates[row];
    // Only the tempo changes: 150 doubled becomes 300, with the same offset.
    scaled.tempo *= factor;
    // A reading already listed is chosen; another is added, not known how sure.
    for (qsizetype i = 0; i < m_candidates.size(); ++i) {
        // A match needs a tempo within 0.0005 and an offset within 0.5 ms. Halving 300 at 120 ms
        // therefore selects a listed 150 at 120 ms instead of adding a copy.
        if (std::abs(m_candidates[i].tempo - scaled.tempo) < SameTempo
            && std::abs(m_candidates[i].offsetMs - scaled.offsetMs) < 0.5) {
            showCandidates(int(i));
            return;
        }
    }
    // A confidence of -1 displays as "-". The new reading goes just below the one it came from and
    // becomes selected.
    scaled.confidence = -1;
    m_candidates.insert(row + 1, scaled);
    showCandidates(row + 1);
}

void frmDetectTempo::apply()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const BeatCandidate c = m_candidates[row];
    // A reading outside the song or no surer than another is applied only
    // when the user, told why, says so.
    QList<BeatCandidate> rivals;
    // Rivals are gathered only for a reading that is not a chart fit, and then only from the other
    // non-fit readings. A chart fit gets an empty list.
    for (qsizetype i = 0; i < m_candidates.size(); ++i)
        if (i != row && m_candidates[i].chartFit == c.chartFit && !c.chartFit)
            rivals << m_candidates[i];
    if (const QString doubt = m_sync.doubtAbout(c, rivals); !doubt.isEmpty()) {
        const Answer answer = m_prompt.message(
            {doubt + u'\n' + tr("それでも適用しますか?"), QString(), Buttons::YesNo,
             Icon::Exclamation, 1});
        // Any answer but Yes leaves the chart untouched.
        if (answer != Answer::Yes)
            return;
    }
    if (const Result<void> applied = m_sync.apply(c.tempo, c.offsetMs); !applied) {
        ShowFailure(m_prompt, applied.reason());
        return;
    }
    // The offset is reported rounded to whole milliseconds, so 123.6 shows as 124.
    lblStatus->setText(tr("テンポ %1、オフセット %2 ms を譜面に適用しました。")
                           .arg(SongSync::tempoText(c.tempo))
                           .arg(std::lround(c.offsetMs)));
}

void frmDetectTempo::showCandidates(int selected)
{
    // The list is rebuilt from m_candidates in order, so a row index equals an index into
    // m_candidates; selectedRow and scaleTempo rely on this.
    lvwCandidates->clear();
    for (const BeatCandidate &c : std::as_const(m_candidates)) {
        auto *item = new QTreeWidgetItem(lvwCandidates);
        item->setText(0, QString::number(c.tempo, 'f', 3));
        item->setText(1, QStringLiteral("%1 ms").arg(c.offsetMs, 0, 'f', 1));
        item->setText(2, confidenceText(c.confidence));
        for (int column = 0; column < 3; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // An out-of-range index, such as 0 on an empty list, leaves nothing selected.
    if (selected >= 0 && selected < lvwCandidates->topLevelItemCount())
        lvwCandidates->setCurrentItem(lvwCandidates->topLevelItem(selected));
    updateButtons();
}

int frmDetectTempo::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = lvwCandidates->selectedItems();
    return items.isEmpty() ? -1 : lvwCandidates->indexOfTopLevelItem(items.front());
}

void frmDetectTempo::updateButtons()
{
    const bool working = m_job.isRunning();
    // A selection counts only while idle, so scaling and applying cannot act mid-job.
    const bool chosen = !working && selectedRow() >= 0;
    cmdStop->setEnabled(working);
    prgDetect->setEnabled(working);
    cmdDouble->setEnabled(chosen);
    cmdHalf->setEnabled(chosen);
    cmdApply->setEnabled(chosen);
    // Fitting needs a decoded song but no selection.
    cmdFitChart->setEnabled(!working && m_sync.decodedSong() != nullptr);
}

void frmDetectTempo::reject()
{
    // Closing stops the work; the job waits for its thread.
    m_job.cancel();
    // Cancelling first means the dialog does not close with the job still running.
    QDialog::reject();
}

} // namespace Voske
