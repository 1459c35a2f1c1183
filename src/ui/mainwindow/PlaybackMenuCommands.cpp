#include "ui/mainwindow/PlaybackMenuCommands.h"

#include "session/ChartPlayback.h"
#include "ui/chartview/ChartRecorder.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "ui/chartview/WaveformPainter.h"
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
#include "chart/model/RowSpan.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Voske {

namespace {

using Item = MenuCommandHost::Item;

// Where the play line stays while the chart scrolls under it.
constexpr double PlayLineHeight = 1.0 / 3.0;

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
    // Record mode shows the chart view; its menu item is checked while it lasts.
    auto *recorder = new ChartRecorder(w.session(), [&w] {
        if (!w.isChartViewShown())
            w.showChartView();
        return w.chartView();
    }, w.dialogParent());
    QObject::connect(recorder, &ChartRecorder::recordingChanged, w.dialogParent(),
                     [&w](bool recording) { w.setItemChecked(Item::ViewRecord, recording); });
    QObject::connect(recorder, &ChartRecorder::failed, w.dialogParent(),
                     [&w](const QString &reason) { tell(w, reason); });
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
        PaintWaveform(*playback, painter, strip, top, bottom);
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
        auto *recorder = w.dialogParent()->findChild<ChartRecorder *>(QStringLiteral("recorder"),
                                                                      Qt::FindDirectChildrenOnly);
        if (recorder && recorder->isRecording())
            recorder->toggle();
        else
            playback->stop();
    });
    addNudgeKeys(window, w);
}

} // namespace Voske
