/*
 * Saves the open chart to a recovery file on a timer and removes that file on request. The object
 * owns the timer, which calls saveNow; saveNow writes only when the document has unsaved changes
 * and a recovery path is set.
 */
#include "Autosave.h"

#include "chart/ChartDocument.h"
#include "chart/RecoveryFile.h"

#include <QFile>
#include <QTimer>

namespace Voske {

Autosave::Autosave(ChartDocument &document, const Clock &clock,
                   const QString &recoveryDirectory, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_clock(clock)
    , m_slots(recoveryDirectory)
    , m_timer(new QTimer(this))
{
    // The interval is one minute until setInterval changes it.
    m_timer->setInterval(60 * 1000);
    connect(m_timer, &QTimer::timeout, this, &Autosave::saveNow);
    m_timer->start();
}

void Autosave::setInterval(int milliseconds)
{
    // Starting the timer with a new interval also restarts the countdown from zero.
    m_timer->start(milliseconds);
}

bool Autosave::saveNow()
{
    if (!m_document.isDirty() || recoveryPath().isEmpty())
        return false;
    return bool(WriteRecoveryFile(recoveryPath(), m_document.chart(), m_document.fileName(),
                                  m_clock));
}

void Autosave::discard()
{
    if (!recoveryPath().isEmpty())
        QFile::remove(recoveryPath());
}

} // namespace Voske
