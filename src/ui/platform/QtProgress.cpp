#include "ui/platform/QtProgress.h"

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
    if (!m_running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_running = true;
    m_value = 0;
    if (m_bar) {
        m_bar->setRange(0, qMax(1, maximum)); // 0..0 would animate as "busy"
        m_bar->setValue(0);
    }
    setStatus(status);
    // Drawn at the first frame's event processing: an operation shorter than
    // a frame never shows its busy state, so it costs no drawing at all.
    m_sinceFrame.start();
}

void QtProgress::setValue(int value)
{
    m_value = value;
    // Steps come far more often than frames: the rest only remember the value.
    if (m_sinceFrame.isValid() && m_sinceFrame.elapsed() < FrameMilliseconds)
        return;
    showValue();
    QCoreApplication::processEvents();
    m_sinceFrame.start();
}

// The bar takes the value without drawing at once; the next event processing
// draws it with everything else that changed.
void QtProgress::showValue()
{
    if (!m_bar)
        return;
    m_bar->setUpdatesEnabled(false); // QProgressBar::setValue would repaint at once
    m_bar->setValue(qBound(m_bar->minimum(), m_value, m_bar->maximum()));
    m_bar->setUpdatesEnabled(true);  // schedules the update
}

void QtProgress::setStatus(const QString &status)
{
    // What stands with the status text is the value the operation reached.
    if (m_running)
        showValue();
    if (m_status) {
        m_status->setText(status);
    }
}

void QtProgress::end()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_bar)
        m_bar->setValue(0);
    setStatus(QString());
    QApplication::restoreOverrideCursor();
}

} // namespace Voske
