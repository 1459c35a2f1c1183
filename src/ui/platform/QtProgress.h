#pragma once

#include "base/Platform.h"

#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;

namespace Voske {

// Progress of a long operation on the main window: the text in the first
// status panel, the progress bar and the hourglass pointer. The bar moves and
// pending events run at most once a frame, however many steps the operation
// reports, so drawing never costs more than the operation itself; the window
// stays drawn and responsive meanwhile.
class QtProgress final : public ProgressSink
{
public:
    QtProgress(QLabel *statusPanel, QProgressBar *bar);
    ~QtProgress() override;

    void begin(const QString &status, int maximum) override;
    void setValue(int value) override;
    void setStatus(const QString &status) override;
    void end() override;

    // One frame: the bar moves and events run at most this often.
    static constexpr int FrameMilliseconds = 16;

private:
    void showValue();

    QPointer<QLabel> m_status;
    QPointer<QProgressBar> m_bar;
    QElapsedTimer m_sinceFrame;
    int m_value = 0;
    bool m_running = false;
};

} // namespace Voske
