#pragma once

#include "audio/BeatDetectionJob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace Voske {

class Prompt;
class SongSync;

// Finds the tempo and offset of the chart's song: lists the readings, best
// first, with how sure each is; halves or doubles the chosen tempo; fits the
// offset to the chart's own steps at its tempo; applies the chosen reading to
// the chart; and moves the chart's offset by a beat or half a beat. The work runs on a worker thread with its progress
// shown, and can be stopped.
class DetectTempoDialog final : public QDialog
{
    Q_OBJECT

public:
    DetectTempoDialog(SongSync &sync, Prompt &prompt, QWidget *parent = nullptr);
    ~DetectTempoDialog() override;

    // The readings as listed; a confidence below 0 is not known (a tempo
    // halved or doubled by hand).
    const QList<BeatCandidate> &candidates() const { return m_candidates; }
    bool isWorking() const { return m_job.isRunning(); }

private:
    QLabel *m_songLabel;
    QLabel *m_statusLabel;
    QProgressBar *prgDetect;
    QPushButton *m_stopButton;
    QTreeWidget *m_candidatesView;
    QPushButton *m_doubleButton;
    QPushButton *m_halfButton;
    QPushButton *m_beatEarlierButton;
    QPushButton *m_beatLaterButton;
    QPushButton *m_halfBeatButton;
    QPushButton *m_fitChartButton;
    QPushButton *m_applyButton;
    QPushButton *m_closeButton;

    enum class Work { None, Detect, Fit };

    void startDetecting();
    void fitChart();
    void finished(const Result<QList<BeatCandidate>> &result);
    void scaleTempo(double factor);
    void apply();
    void moveOffsetByBeats(double beats);
    void showCandidates(int selected);
    int selectedRow() const;
    void updateButtons();
    void reject() override;

    SongSync &m_sync;
    Prompt &m_prompt;
    BeatDetectionJob m_job;
    Work m_work = Work::None;
    QList<BeatCandidate> m_candidates;
    double m_fitNearMs = 0; // the chart's offset when the fit began
};

} // namespace Voske
