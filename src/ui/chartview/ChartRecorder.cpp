/*
 * Runs record mode for a chart view. toggle starts playback from the view's cursor and hands the
 * view a key taker; each press becomes a PendingStep in m_take, shown in the view at once. When
 * playback stops by itself, the queued stopped writes the take but leaves record mode on; toggle
 * again stops playback and finish writes it and ends the mode. m_window is a QPointer and may
 * become null if the window is deleted, so each use checks it.
 */
#include "ui/chartview/ChartRecorder.h"

#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "session/UndoableChartDocument.h"
#include "chart/ops/BarInput.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepToggle.h"

namespace Voske {

ChartRecorder::ChartRecorder(ChartSession &session, std::function<ChartViewWindow *()> showView,
                             QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_showView(std::move(showView))
{
    setObjectName(QStringLiteral("recorder"));
    // Playing also stops when the chart changes (an undo, say): the take is
    // written after that change, not inside it.
    connect(&session.playback(), &ChartPlayback::playingChanged, this, [this](bool playing) {
        // Queued, so the take is written after the change that stopped playback has finished;
        // stopped checks again in case playback restarted.
        if (!playing && m_recording)
            QMetaObject::invokeMethod(this, &ChartRecorder::stopped, Qt::QueuedConnection);
        // Played again (F5) in record mode: the keys take again.
        if (playing && m_recording && m_window)
            m_window->setRecording(ChartViewWindow::Recording::Taking);
    });
}

void ChartRecorder::toggle()
{
    if (m_recording) {
        // Stopping queues stopped, but finish clears m_recording first, so that queued call
        // returns without writing the take again.
        m_session.playback().stop();
        finish();
    } else {
        start();
    }
}

void ChartRecorder::start()
{
    ChartViewWindow *window = m_showView();
    m_window = window;
    ChartPlayback &playback = m_session.playback();
    // On to where the view runs: the song's end, or past the last step.
    const Result<void> playing =
        playback.playFromRow(window->view()->cursorRow(), window->view()->layout().barCount());
    // recordingChanged(false) is still emitted, so whatever showed record mode as starting can
    // turn it back off.
    if (!playing) {
        Q_EMIT recordingChanged(false);
        Q_EMIT failed(playing.reason());
        return;
    }
    m_recording = true;
    m_take.clear();
    window->view()->setRecordKeyTaker([this](int side, int panel, quint64 timestamp) {
        return press(side, panel, timestamp);
    });
    window->setRecording(ChartViewWindow::Recording::Taking);
    Q_EMIT recordingChanged(true);
}

bool ChartRecorder::press(int side, int panel, quint64 timestamp)
{
    const std::optional<qint64> row =
        m_session.playback().recordedRowAt(timestamp, m_window->view()->beatStep());
    // Stopped, the key is taken and writes nothing.
    if (!row)
        return true;
    if (side >= SideCountOf(m_session.document().header().playerKind) || *row >= ChartRowCount)
        return true; // taken, but there is no such panel to write on
    // A key pressed again on the same row and panel is kept once.
    const ChartView::PendingStep step{int(*row), side, panel};
    if (!m_take.contains(step)) {
        m_take.append(step);
        m_window->view()->setPendingSteps(m_take);
    }
    return true;
}

void ChartRecorder::stopped()
{
    if (!m_recording || m_session.playback().isPlaying())
        return;
    writeTake();
    if (m_window)
        m_window->setRecording(ChartViewWindow::Recording::Stopped);
}

void ChartRecorder::finish()
{
    if (!m_recording)
        return;
    m_recording = false;
    if (m_window) {
        m_window->view()->setRecordKeyTaker({});
        m_window->setRecording(ChartViewWindow::Recording::Off);
    }
    Q_EMIT recordingChanged(false);
    writeTake();
}

void ChartRecorder::writeTake()
{
    if (m_window)
        m_window->view()->setPendingSteps({});
    if (m_take.isEmpty())
        return;
    UndoableChartDocument &document = m_session.document();
    document.record(tr("記録"), [&] {
        for (const ChartView::PendingStep &step : std::as_const(m_take)) {
            // The row counts through the whole chart: with rows 0 to RowCount-1 in bar 1, row
            // 2*RowCount+3 is bar 3, row 3.
            const int bar = int(step.row / RowCount) + 1;
            const int row = int(step.row % RowCount);
            const QString codes = ExpandStoredBar(document.lines(), bar, step.side);
            // The panel is toggled only when its bit is clear, so a recorded press never removes a
            // step already written.
            if (!((StepCodeValue(codes[row]) >> step.panel) & 1))
                ApplyStepToggle(document, bar, step.side, row, step.panel);
        }
        // All presses are applied inside one record call, so a single undo takes back the whole
        // take.
        return true;
    });
    m_take.clear();
}

} // namespace Voske
