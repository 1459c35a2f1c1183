#include "ui/mainwindow/PlaybackMenuCommands.h"

#include "session/ChartPlayback.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/frmChartView.h"
#include "session/ChartSession.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "ui/dialogs/frmSongMusic.h"
#include "chart/ops/BarInput.h"

#include <QAction>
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
    MessageRequest request;
    request.text = text;
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    w.session().prompt().message(request);
}

void editSongMusic(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    const std::optional<frmSongMusic::Values> values =
        frmSongMusic::ask({playback.song(), playback.preferences()}, w.session().prompt(),
                          w.dialogParent());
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

void togglePlay(MenuCommandHost &w)
{
    ChartPlayback &playback = w.session().playback();
    if (playback.isPlaying()) {
        playback.stop();
        return;
    }
    const int bar = std::clamp(int(BarNumberFromText(w.barText())), FirstBar, LastBar);
    if (const Result<void> playing = playback.play(bar); !playing) {
        tell(w, playing.reason());
        return;
    }
    // Playback is seen in the chart view.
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
    w.setCommand(Item::ViewPlay, [&w] { togglePlay(w); });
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
    QObject::connect(&playback, &ChartPlayback::statusChanged, w.dialogParent(),
                     [&w](const QString &text, const QString &detail) { w.showStatus(text, detail); });
}

void ShowPlaybackIn(frmChartView &window, MenuCommandHost &w)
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
    QObject::connect(playback, &ChartPlayback::waveformChanged, view, [view, stripWidth] {
        view->setBesideWidth(stripWidth());
        view->viewport()->update();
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
    addKey(QKeySequence(Qt::Key_Escape), [playback] { playback->stop(); });
}

} // namespace Voske
