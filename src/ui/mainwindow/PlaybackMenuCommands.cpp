#include "ui/mainwindow/PlaybackMenuCommands.h"

#include "session/ChartPlayback.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "session/ChartSession.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "ui/mainwindow/Playtester.h"
#include "ui/dialogs/DetectTempoDialog.h"
#include "ui/dialogs/PlaytestOptionsDialog.h"
#include "session/Questions.h"
#include "settings/PlaytestSettings.h"
#include "ui/dialogs/StepDraftDialog.h"
#include "session/SongDraft.h"
#include "ui/dialogs/SongMusicDialog.h"
#include "session/SongSync.h"
#include "chart/ops/BarInput.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/RowSpan.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepToggle.h"
#include "session/UndoableChartDocument.h"

#include <QCoreApplication>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace Voske {

namespace {

using Item = MenuCommandHost::Item;

// Where the play line stays while the chart scrolls under it.
constexpr double PlayLineHeight = 1.0 / 3.0;
constexpr int WaveformWidth = 48;
const QColor WaveformBackground(24, 28, 40);
const QColor WaveformColor(110, 190, 255);

void tell(MenuCommandHost &w, const QString &text)
{
    ShowFailure(w.session().prompt(), text);
}

void editSongMusic(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    const QString chart = w.session().document().fileName();
    const std::optional<SongMusicDialog::Values> values =
        SongMusicDialog::ask({playback.song(), playback.preferences()}, w.session().prompt(),
                             w.dialogParent(),
                             chart.isEmpty() ? QDir::homePath() : QFileInfo(chart).absolutePath());
    if (!values)
        return;
    // Both are said when both fail: neither reason is lost.
    if (const Result<void> kept = playback.setPreferences(values->preferences); !kept)
        tell(w, kept.reason());
    if (values->song == playback.song())
        return;
    if (const Result<void> kept = playback.setSong(values->song); !kept)
        tell(w, kept.reason());
}

void detectTempo(MenuCommandHost &w)
{
    SongSync sync(w.session());
    if (sync.songFile().isEmpty()) {
        tell(w, sync.songProblem());
        return;
    }
    w.session().playback().stop();
    DetectTempoDialog dialog(sync, w.session().prompt(), w.dialogParent());
    dialog.exec();
}

// A reading a beat off is mended in one step of the history.
void moveOffsetByBeats(MenuCommandHost &w, double beats)
{
    if (const Result<void> moved = SongSync(w.session()).moveOffsetByBeats(beats); !moved)
        tell(w, moved.reason());
}

// A draft of the chart from its song, at the chart's tempo and offset.
void draftFromSong(MenuCommandHost &w)
{
    SongDraft draft(w.session());
    if (const QString problem = draft.problem(); !problem.isEmpty()) {
        tell(w, problem);
        return;
    }
    w.session().playback().stop();
    ChartViewWindow *window = w.isChartViewShown() ? w.chartView() : nullptr;
    const RowSpan selection = window ? window->view()->selection() : RowSpan{};
    // A preview is seen where it begins.
    const auto showRow = [window](int row) {
        if (window)
            window->view()->scrollToPosition(1.0 + double(row) / RowCount, 0);
    };
    StepDraftDialog dialog(draft, selection, showRow, w.dialogParent());
    dialog.exec();
}

// While playing, the offset moves by a millisecond, or ten with Shift.
void nudgeOffset(MenuCommandHost &w, qint32 deltaMs)
{
    ChartPlayback &playback = w.session().playback();
    if (!playback.isPlaying() || playback.song().musicFile.isEmpty())
        return;
    // Said where the offset is said, not in a window that would stop the ear.
    if (const Result<void> moved = playback.moveOffset(deltaMs); !moved) {
        w.showStatus(moved.reason(), moved.reason());
        if (ChartViewWindow *view = w.chartView())
            view->showStatus(moved.reason(), moved.reason());
    }
}

void addNudgeKeys(QWidget &window, MenuCommandHost &w)
{
    // Alt+PageUp and Alt+PageDown are left to programs by the common desktops
    // (GNOME, KDE, Xfce, openbox); Shift+Alt+arrows, which openbox takes to
    // move the window to another desktop, stay as a second set.
    const struct
    {
        const char *key;
        qint32 deltaMs;
        const char *name;
    } keys[] = {{"Alt+Left", -1, "actNudge-1"},          {"Alt+Right", 1, "actNudge1"},
                {"Alt+PgUp", -10, "actNudge-10"},        {"Alt+PgDown", 10, "actNudge10"},
                {"Shift+Alt+Left", -10, "actNudgeAlt-10"}, {"Shift+Alt+Right", 10, "actNudgeAlt10"}};
    for (const auto &k : keys) {
        auto *action = new QAction(&window);
        action->setObjectName(QLatin1String(k.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(k.key)));
        action->setShortcutContext(Qt::WindowShortcut);
        const qint32 delta = k.deltaMs;
        QObject::connect(action, &QAction::triggered, &window, [&w, delta] { nudgeOffset(w, delta); });
        window.addAction(action);
    }
}

void togglePlay(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    if (playback.isPlaying()) {
        playback.stop();
        return;
    }
    // From the chart view's cursor; without the view, from the bar being edited.
    const ChartViewWindow *window = w.chartView();
    const Result<void> playing = window && window->isVisible()
        ? playback.playFromRow(window->view()->cursorRow())
        : playback.play(std::clamp(int(BarNumberFromText(w.barText())), FirstBar, LastBar));
    if (!playing) {
        tell(w, playing.reason());
        return;
    }
    // Playback is seen in the chart view.
    if (!w.isChartViewShown())
        w.showChartView();
}

// Plays the view's selection over and over; again, or F5, stops it.
void toggleLoop(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    if (playback.isPlaying()) {
        playback.stop();
        return;
    }
    const ChartViewWindow *window = w.chartView();
    const RowSpan rows = window ? window->view()->selection() : RowSpan{};
    if (rows.isEmpty())
        return;
    if (const Result<void> playing = playback.playLoop(rows.first, rows.last); !playing) {
        tell(w, playing.reason());
        return;
    }
    if (!w.isChartViewShown())
        w.showChartView();
}

// The song's outline beside the chart, at the view's time scale: each pixel
// row shows the loudest samples of the stretch of song it stands for.
void paintWaveform(const ChartPlayback &playback, QPainter &painter, const QRect &strip,
                   double topPosition, double bottomPosition)
{
    painter.fillRect(strip, WaveformBackground);
    const Waveform &waveform = playback.waveform();
    if (waveform.isEmpty() || strip.height() <= 0)
        return;
    const std::optional<ChartTiming> timing = playback.songTiming();
    if (!timing)
        return;
    // Bar positions count from 1.0 at the start of bar 1; rows from 0.
    const auto frameAt = [&timing](double barPosition) {
        return timing->framePosition((barPosition - 1.0) * RowCount);
    };
    const double perPixel = (bottomPosition - topPosition) / strip.height();
    const double middle = strip.center().x() + 0.5;
    const double halfWidth = strip.width() / 2.0 - 2;
    painter.setPen(WaveformColor);
    double from = frameAt(topPosition);
    for (int y = 0; y < strip.height(); ++y) {
        const double to = frameAt(topPosition + (y + 1) * perPixel);
        const auto [low, high] = waveform.peak(qint64(from), qint64(to) + 1);
        if (low != 0 || high != 0) {
            const int x1 = int(middle + low * halfWidth / 32768.0);
            const int x2 = int(middle + high * halfWidth / 32768.0);
            painter.drawLine(x1, strip.top() + y, x2, strip.top() + y);
        }
        from = to;
    }
}

// Record mode: plays from the cursor and takes the keys that write steps;
// each press lands on the row of the beat pattern nearest to when it was
// pressed, shown at once and written, the whole take as one step of the
// history, when playing stops. Record mode lasts until the user ends it
// (Ctrl+R, Esc): once playing has stopped on its own, at the end of the song
// or the chart, the record keys write nothing, so late presses never land on
// the cursor's row.
class Recorder final : public QObject
{
public:
    explicit Recorder(MenuCommandHost &w)
        : QObject(w.dialogParent())
        , m_w(w)
    {
        setObjectName(QStringLiteral("recorder"));
        // Playing also stops when the chart changes (an undo, say): the take
        // is written after that change, not inside it.
        connect(&w.session().playback(), &ChartPlayback::playingChanged, this, [this](bool playing) {
            if (!playing && m_recording)
                QMetaObject::invokeMethod(this, &Recorder::stopped, Qt::QueuedConnection);
            // Played again (F5) in record mode: the keys take again.
            if (playing && m_recording && m_w.chartView())
                m_w.chartView()->setRecording(ChartViewWindow::Recording::Taking);
        });
    }

    bool isRecording() const { return m_recording; }

    void toggle()
    {
        if (m_recording) {
            m_w.session().playback().stop();
            finish();
        } else {
            start();
        }
    }

private:
    void start()
    {
        if (!m_w.isChartViewShown())
            m_w.showChartView();
        ChartViewWindow *window = m_w.chartView();
        ChartPlayback &playback = m_w.session().playback();
        // On to where the view runs: the song's end, or past the last step.
        const Result<void> playing =
            playback.playFromRow(window->view()->cursorRow(), window->view()->layout().barCount());
        if (!playing) {
            m_w.setItemChecked(Item::ViewRecord, false);
            tell(m_w, playing.reason());
            return;
        }
        m_recording = true;
        m_take.clear();
        window->view()->setRecordKeyTaker([this](int side, int panel, quint64 timestamp) {
            return press(side, panel, timestamp);
        });
        window->setRecording(ChartViewWindow::Recording::Taking);
        m_w.setItemChecked(Item::ViewRecord, true);
    }

    bool press(int side, int panel, quint64 timestamp)
    {
        ChartViewWindow *window = m_w.chartView();
        const ChartPlayback &playback = m_w.session().playback();
        const std::optional<qint64> row = playback.recordedRowAt(timestamp, window->view()->beatStep());
        // Stopped, the key is taken and writes nothing.
        if (!row)
            return true;
        if (side >= SideCountOf(m_w.session().document().header().playerKind) || *row >= ChartRowCount)
            return true; // taken, but there is no such panel to write on
        const ChartView::PendingStep step{int(*row), side, panel};
        if (!m_take.contains(step)) {
            m_take.append(step);
            window->view()->setPendingSteps(m_take);
        }
        return true;
    }

    // Playing stopped by itself: the take is written, record mode stays.
    void stopped()
    {
        if (!m_recording || m_w.session().playback().isPlaying())
            return;
        writeTake();
        if (ChartViewWindow *window = m_w.chartView())
            window->setRecording(ChartViewWindow::Recording::Stopped);
    }

    void finish()
    {
        if (!m_recording)
            return;
        m_recording = false;
        if (ChartViewWindow *window = m_w.chartView()) {
            window->view()->setRecordKeyTaker({});
            window->setRecording(ChartViewWindow::Recording::Off);
        }
        m_w.setItemChecked(Item::ViewRecord, false);
        writeTake();
    }

    void writeTake()
    {
        if (ChartViewWindow *window = m_w.chartView())
            window->view()->setPendingSteps({});
        if (m_take.isEmpty())
            return;
        UndoableChartDocument &document = m_w.session().document();
        document.record(QCoreApplication::translate("Voske::PlaybackMenuCommands", "記録"), [&] {
            for (const ChartView::PendingStep &step : std::as_const(m_take)) {
                const int bar = int(step.row / RowCount) + 1;
                const int row = int(step.row % RowCount);
                const QString codes = ExpandStoredBar(document.lines(), bar, step.side);
                if (!((StepCodeValue(codes[row]) >> step.panel) & 1))
                    ApplyStepToggle(document, bar, step.side, row, step.panel);
            }
            return true;
        });
        m_take.clear();
    }

    MenuCommandHost &m_w;
    bool m_recording = false;
    QList<ChartView::PendingStep> m_take;
};

void followPlayLine(ChartView &view, double barPosition)
{
    view.setPlayPosition(barPosition);
    if (barPosition >= 1.0)
        view.scrollToPosition(barPosition, int(view.viewport()->height() * PlayLineHeight));
}

} // namespace

void InstallPlaybackMenu(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    w.setCommand(Item::SongMusic, [&w] { editSongMusic(w); });
    w.setCommand(Item::SongDetectTempo, [&w] { detectTempo(w); });
    w.setCommand(Item::SongOffsetBeatEarlier, [&w] { moveOffsetByBeats(w, -1); });
    w.setCommand(Item::SongOffsetBeatLater, [&w] { moveOffsetByBeats(w, 1); });
    w.setCommand(Item::StepDraft, [&w] { draftFromSong(w); });
    w.setCommand(Item::ViewPlay, [&w] { togglePlay(w); });
    addNudgeKeys(*w.dialogParent(), w);
    w.setCommand(Item::ViewLoop, [&w] { toggleLoop(w); });
    auto *recorder = new Recorder(w);
    w.setCommand(Item::ViewRecord, [recorder] { recorder->toggle(); });
    auto *playtester = new Playtester(w);
    // A preference, not the chart.
    w.setCommand(Item::OptionPlaytest, [&w] {
        const QString file = w.session().settingsFile();
        const std::optional<PlaytestPreferences> chosen =
            PlaytestOptionsDialog::ask(ReadPlaytestPreferences(file), w.session().prompt(), w.dialogParent());
        if (!chosen)
            return;
        if (const Result<void> written = WritePlaytestPreferences(file, *chosen); !written)
            ReportWriteFailure(w.session().prompt(), written.reason());
    }, MenuCommandHost::WhileBusy::Runs);
    w.setCommand(Item::ViewPlaytest, [playtester] { playtester->toggle(); });
    // A preference of this run, not of the chart: it may change while a play runs.
    w.setCommand(Item::ViewAutoplay, [&w, playtester] {
        const bool on = !playtester->isAutoplay();
        playtester->setAutoplay(on);
        w.setItemChecked(Item::ViewAutoplay, on);
    }, MenuCommandHost::WhileBusy::Runs);
    // Only a selection of the chart view loops; the view says when it has one.
    w.setItemEnabled(Item::ViewLoop, false);
    w.setItemChecked(Item::ViewAssistTick, playback.preferences().assistTick);
    // A preference, not the chart: it may change beside a long operation.
    w.setCommand(Item::ViewAssistTick, [&w] {
        PlaybackPreferences preferences = w.session().playback().preferences();
        preferences.assistTick = !preferences.assistTick;
        const Result<void> kept = w.session().playback().setPreferences(preferences);
        w.setItemChecked(Item::ViewAssistTick, preferences.assistTick);
        if (!kept)
            tell(w, kept.reason());
    }, MenuCommandHost::WhileBusy::Runs);
    // Said in the main window and, where the user is playing, in the chart view.
    QObject::connect(&playback, &ChartPlayback::statusChanged, w.dialogParent(),
                     [&w](const QString &text, const QString &detail) {
                         w.showStatus(text, detail);
                         if (ChartViewWindow *view = w.chartView())
                             view->showStatus(text, detail);
                     });
}

void ShowPlaybackIn(ChartViewWindow &window, MenuCommandHost &w)
{
    ChartPlayback *playback = &w.session().playback();
    ChartView *view = window.view();
    // The waveform strip is there only for a chart with a song.
    const auto stripWidth = [playback] {
        return playback->song().musicFile.isEmpty() ? 0 : WaveformWidth;
    };
    view->setBesideStrip(stripWidth(), [playback](QPainter &painter, const QRect &strip,
                                                  double top, double bottom) {
        paintWaveform(*playback, painter, strip, top, bottom);
    });
    QObject::connect(playback, &ChartPlayback::playPositionChanged, view,
                     [view](double position) { followPlayLine(*view, position); });
    QObject::connect(playback, &ChartPlayback::playingChanged, view, [view](bool playing) {
        if (!playing)
            followPlayLine(*view, 0.0);
    });
    // A moved offset moves the song under the chart: the play line and ticks
    // follow through the playback, the outline is drawn again here.
    // The chart runs to the song's end, known as far as it is decoded.
    view->setSongLastBar([playback] { return playback->songLastBar(); });
    QObject::connect(playback, &ChartPlayback::offsetChanged, view,
                     [view] { view->songEndChanged(); });
    QObject::connect(playback, &ChartPlayback::waveformChanged, view, [view, stripWidth] {
        view->setBesideWidth(stripWidth());
        view->songEndChanged();
    });

    // The main window's F5 works only while that window is active.
    const auto addKey = [&window](const QKeySequence &key, const std::function<void()> &command) {
        auto *action = new QAction(&window);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, command);
        window.addAction(action);
    };
    addKey(QKeySequence(Qt::Key_F5), [&w] { w.runCommand(Item::ViewPlay); });
    addKey(QKeySequence(Qt::Key_F6), [&w] { w.runCommand(Item::ViewLoop); });
    addKey(QKeySequence(QStringLiteral("Ctrl+R")), [&w] { w.runCommand(Item::ViewRecord); });
    addKey(QKeySequence(Qt::Key_F7), [&w] { w.runCommand(Item::ViewPlaytest); });
    QObject::connect(&window, &ChartViewWindow::selectionPresenceChanged, &window,
                     [&w](bool present) { w.setItemEnabled(Item::ViewLoop, present); });
    // Esc stops playing, and ends record mode too.
    addKey(QKeySequence(Qt::Key_Escape), [&w, playback] {
        auto *recorder = static_cast<Recorder *>(
            w.dialogParent()->findChild<QObject *>(QStringLiteral("recorder"), Qt::FindDirectChildrenOnly));
        if (recorder && recorder->isRecording())
            recorder->toggle();
        else
            playback->stop();
    });
    addNudgeKeys(window, w);
}

} // namespace Voske
