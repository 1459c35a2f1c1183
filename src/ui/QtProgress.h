#pragma once

#include "app/Platform.h"

#include <QPointer>

class QLabel;
class QProgressBar;

namespace Voske {

// Progress of a long operation on the main window: the text in the first
// status panel, the progress bar, the hourglass pointer, and pending events
// processed once per step so the window stays drawn and responsive.
class QtProgress final : public ProgressSink
{
public:
    QtProgress(QLabel *statusPanel, QProgressBar *bar);
    ~QtProgress() override;

    void begin(const QString &status, int maximum) override;
    void setValue(int value) override;
    void setStatus(const QString &status) override;
    void end() override;

    bool isRunning() const { return m_running; }

private:
    QPointer<QLabel> m_status;
    QPointer<QProgressBar> m_bar;
    bool m_running = false;
};

} // namespace Voske
