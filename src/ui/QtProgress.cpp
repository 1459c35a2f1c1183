/*
 * Shows the progress of a long operation on a status label and a progress bar, together with the
 * wait cursor. QPointer lets either widget be gone. begin and end pair the override cursor once
 * per run through m_running, and the destructor ends a run that is still open.
 */
#include "QtProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>

namespace Voske {

QtProgress::QtProgress(QLabel *statusPanel, QProgressBar *bar)
    : m_status(statusPanel)
    , m_bar(bar)
{
}

QtProgress::~QtProgress()
{
    end();
}

void QtProgress::begin(const QString &status, int maximum)
{
    // A second begin inside a run does not set the cursor again, so the single restore in end
    // balances it.
    if (!m_running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_running = true;
    if (m_bar) {
        m_bar->setRange(0, qMax(1, maximum)); // 0..0 would animate as "busy"
        m_bar->setValue(0);
    }
    setStatus(status);
    if (m_status && m_status->window())
        m_status->window()->repaint();
}

void QtProgress::setValue(int value)
{
    if (m_bar)
        m_bar->setValue(qBound(m_bar->minimum(), value, m_bar->maximum()));
    // Events are processed at every step so the window keeps drawing; handlers may run during the
    // operation.
    QCoreApplication::processEvents();
}

void QtProgress::setStatus(const QString &status)
{
    if (m_status) {
        m_status->setText(status);
        m_status->repaint();
    }
}

void QtProgress::end()
{
    // An end without a begin, or a second end, restores no cursor.
    if (!m_running)
        return;
    m_running = false;
    if (m_bar)
        m_bar->setValue(0);
    setStatus(QString());
    QApplication::restoreOverrideCursor();
}

} // namespace Voske
