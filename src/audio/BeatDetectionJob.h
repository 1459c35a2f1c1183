#pragma once

#include "audio/BeatDetection.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace Voske {

// Beat detection or a chart fit on a worker thread, so a window stays
// responsive: progress and the result arrive as signals on the thread that
// made the job. Destroying the job cancels the work and waits for it.
class BeatDetectionJob : public QObject
{
    Q_OBJECT

public:
    explicit BeatDetectionJob(QObject *parent = nullptr);
    ~BeatDetectionJob() override;

    // Starts detecting the song's beat; a job still running is cancelled first.
    void detect(std::shared_ptr<const Pcm> song);
    // Starts fitting the chart's stepped rows to the song at its tempo; with
    // `nearMs`, near that offset first (see FitChartOffsetNear).
    void fitChart(std::shared_ptr<const Pcm> song, double tempo, QList<qint64> rows,
                  std::optional<double> nearMs = std::nullopt);
    // Stops the work; it ends in finished() with a Cancelled result.
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void progress(int percent);
    // Detection: the candidates, best first; a chart fit: the fit, or the
    // fit near the offset asked and a better one farther away.
    void finished(const Voske::Result<QList<Voske::BeatCandidate>> &result);

private:
    void run(std::function<Result<QList<BeatCandidate>>(const WorkProgress &)> work);
    void stopWorker();

    std::thread m_worker;
    // Shared with the worker, which may outlive a cancelled run's signals.
    std::shared_ptr<std::atomic_bool> m_cancel;
    bool m_running = false;
    int m_generation = 0;
};

} // namespace Voske
