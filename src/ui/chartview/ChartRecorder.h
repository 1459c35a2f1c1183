#pragma once

#include "ui/chartview/ChartRenderer.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace Voske {

class ChartSession;
class ChartViewWindow;

// Record mode: plays from the chart view's cursor and takes the keys that
// write steps; each press lands on the row of the beat pattern nearest to
// when it was pressed, shown at once and written, the whole take as one
// step of the history, when playing stops. Record mode lasts until the user
// ends it (toggle() again, or Esc): once playing has stopped on its own, at
// the end of the song or the chart, the record keys write nothing, so late
// presses never land on the cursor's row.
class ChartRecorder final : public QObject
{
    Q_OBJECT

public:
    // showView shows the chart view window (made on first use) and returns it.
    ChartRecorder(ChartSession &session, std::function<ChartViewWindow *()> showView,
                  QObject *parent);

    bool isRecording() const { return m_recording; }
    void toggle();

Q_SIGNALS:
    // Record mode began or ended, or could not begin.
    void recordingChanged(bool recording);
    // Why record mode could not begin (playing could not start).
    void failed(const QString &reason);

private:
    void start();
    bool press(int side, int panel, quint64 timestamp);
    // Playing stopped by itself: the take is written, record mode stays.
    void stopped();
    void finish();
    void writeTake();

    ChartSession &m_session;
    std::function<ChartViewWindow *()> m_showView;
    QPointer<ChartViewWindow> m_window; // the window recorded in
    bool m_recording = false;
    QList<ChartRenderer::PendingStep> m_take;
};

} // namespace Voske
