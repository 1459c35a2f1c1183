/*
 * Runs one beat detection or chart fit at a time on a std::thread, and each new run cancels and
 * joins the one before. Every run gets its own cancel flag and generation number. The worker posts
 * progress and the result back as queued calls on the job's thread. Those calls are dropped when
 * the job is gone or a newer run has begun.
 */
#include "audio/BeatDetectionJob.h"

#include <QMetaObject>
#include <QPointer>

#include <cmath>
#include <exception>
#include <new>

namespace Voske {

BeatDetectionJob::BeatDetectionJob(QObject *parent) : QObject(parent) {}

BeatDetectionJob::~BeatDetectionJob()
{
    stopWorker();
}

void BeatDetectionJob::detect(std::shared_ptr<const Pcm> song)
{
    // Capturing the shared_ptr keeps the song alive for as long as the worker uses it.
    run([song](const WorkProgress &progress) { return DetectBeat(*song, progress); });
}

void BeatDetectionJob::fitChart(std::shared_ptr<const Pcm> song, double tempo, QList<qint64> rows,
                                std::optional<double> nearMs)
{
    run([song, tempo, rows, nearMs](const WorkProgress &progress) -> Result<QList<BeatCandidate>> {
        if (nearMs)
            return FitChartOffsetNear(*song, tempo, rows, *nearMs, progress);
        const Result<BeatCandidate> fit = FitChartOffset(*song, tempo, rows, progress);
        if (!fit)
            return Result<QList<BeatCandidate>>::from(fit);
        // A single fit is wrapped in a list so both kinds of work report through the same finished
        // signal.
        return QList<BeatCandidate>{fit.value()};
    });
}

void BeatDetectionJob::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void BeatDetectionJob::stopWorker()
{
    cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void BeatDetectionJob::run(std::function<Result<QList<BeatCandidate>>(const WorkProgress &)> work)
{
    // Joining first matters: assigning over a joinable std::thread calls std::terminate.
    stopWorker();
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_running = true;
    const int generation = ++m_generation;
    QPointer<BeatDetectionJob> self(this);
    auto cancelFlag = m_cancel;
    m_worker = std::thread([self, cancelFlag, generation, work = std::move(work)] {
        int lastPercent = -1;
        // Signals only when the whole percent changes; fractions 0.341 and 0.349 both floor to 34
        // and give one signal. Returning false tells the work to stop.
        const WorkProgress progress = [&](double fraction) {
            const int percent = int(std::floor(fraction * 100));
            if (percent != lastPercent) {
                lastPercent = percent;
                QMetaObject::invokeMethod(self, [self, generation, percent] {
                    if (self && self->m_generation == generation)
                        Q_EMIT self->progress(percent);
                }, Qt::QueuedConnection);
            }
            return !cancelFlag->load();
        };
        // Nothing thrown may end the program and the unsaved chart with it:
        // it ends the job, as a failure.
        Result<QList<BeatCandidate>> result = Cancelled{};
        try {
            result = work(progress);
        } catch (const std::bad_alloc &) {
            result = Failed{tr("メモリが足りないため、処理を続けられませんでした。")};
        } catch (const std::exception &e) {
            result = Failed{tr("処理を続けられませんでした: %1").arg(QString::fromLocal8Bit(e.what()))};
        } catch (...) {
            result = Failed{tr("処理を続けられませんでした。")};
        }
        // A cancel seen here wins even over a result the work completed.
        if (cancelFlag->load())
            result = Cancelled{};
        QMetaObject::invokeMethod(self, [self, generation, result] {
            // A stale run's result is dropped, and m_running is left to the newer run.
            if (!self || self->m_generation != generation)
                return;
            self->m_running = false;
            Q_EMIT self->finished(result);
        }, Qt::QueuedConnection);
    });
}

} // namespace Voske
