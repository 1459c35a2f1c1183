/*
 * Keeps the recovery file in step with the chart through one single-shot timer. Every document
 * change goes to changed(), which starts the timer at the first unsaved change and stops it once
 * the chart is clean. The timeout calls saveNow(). A failed write rearms the timer. report() lets
 * only the first of a run of failures reach failed(), until a write succeeds.
 */
#include "session/Autosave.h"

#include "chart/model/ChartDocument.h"
#include "formats/juv/RecoveryFile.h"

#include <QFile>
#include <QTimer>

#include <utility>

namespace Voske {

Autosave::Autosave(ChartDocument &document, const Clock &clock,
                   const QString &recoveryDirectory, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_clock(clock)
    , m_directory(recoveryDirectory)
    , m_slots(recoveryDirectory)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // The default minute; setInterval() can change it.
    m_timer->setInterval(60 * 1000);
    connect(m_timer, &QTimer::timeout, this, &Autosave::saveNow);
    connect(&m_document, &ChartDocument::headerChanged, this, &Autosave::changed);
    connect(&m_document, &ChartDocument::lineInserted, this, &Autosave::changed);
    connect(&m_document, &ChartDocument::lineReplaced, this, &Autosave::changed);
    connect(&m_document, &ChartDocument::lineRemoved, this, &Autosave::changed);
    connect(&m_document, &ChartDocument::linesReset, this, &Autosave::changed);
    // dirtyChanged is included so that saving the chart (clean again) stops a pending write.
    connect(&m_document, &ChartDocument::dirtyChanged, this, &Autosave::changed);
}

void Autosave::setInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
    // A pending write restarts its wait from now at the new length.
    if (m_timer->isActive())
        m_timer->start();
}

bool Autosave::isPending() const
{
    return m_timer->isActive();
}

// The first change after a write starts the minute; later ones ride along.
void Autosave::changed()
{
    if (!m_document.isDirty())
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

bool Autosave::saveNow()
{
    if (!m_document.isDirty())
        return false;
    // No file of its own could be made at the start: trying again cannot help.
    if (recoveryPath().isEmpty()) {
        report(FileFailure(m_directory,
                           QStringLiteral("No recovery file can be made here")));
        return false;
    }
    const Result<void> written =
        WriteRecoveryFile(recoveryPath(), m_document.chart(), m_document.fileName(), m_clock);
    if (written) {
        m_failing = false;
        return true;
    }
    // Rearmed so the write is tried again after the interval, even with no further change.
    m_timer->start();
    report(written);
    return false;
}

void Autosave::report(const Result<void> &failure)
{
    // std::exchange sets the flag and returns its old value, so only the first failure since the
    // last success emits.
    if (!std::exchange(m_failing, true))
        Q_EMIT failed(failure.reason());
}

void Autosave::discard()
{
    // Only the file this editor owns; another editor's file is never touched.
    if (!recoveryPath().isEmpty())
        QFile::remove(recoveryPath());
}

} // namespace Voske
