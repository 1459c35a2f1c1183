/*
 * Runs a test play: start begins playback at the chart view's cursor row, reads the tempo, offset,
 * latency and user keys, and builds a PlayJudge over the chart's stepped rows from that row on.
 * While m_judge is set, the view's key taker feeds presses to keyPressed, and each
 * playPositionChanged feeds the song time to timePassed, which also drives autoplay and misses.
 * Each judgement flashes at the play line. When playback stops for any reason, finish runs queued:
 * it judges what the play reached, drops the judge, clears the view and opens the results dialog.
 */
#include "ui/mainwindow/Playtester.h"

#include "chart/feet/ChartFeet.h"
#include "chart/model/ChartDocument.h"
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "session/SongSync.h"
#include "session/UndoableChartDocument.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "ui/dialogs/PlayResultDialog.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "settings/PlaytestSettings.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

namespace Voske {

namespace {

// How long a judgement stays at the play line.
constexpr int FlashMs = 600;

// Each tier has a fixed flash colour.
QColor tierColor(Tier tier)
{
    switch (tier) {
    case Tier::Marvelous: return QColor(40, 170, 240);
    case Tier::Perfect: return QColor(230, 180, 0);
    case Tier::Great: return QColor(40, 180, 60);
    case Tier::Good: return QColor(60, 120, 220);
    case Tier::Boo: return QColor(160, 60, 200);
    case Tier::Miss: return QColor(220, 40, 40);
    }
    // A tier outside the switch gives an invalid QColor.
    return QColor();
}

} // namespace

// Queued, so finish runs from the event loop after the stop has been handled, not inside the
// signal.
Playtester::Playtester(MenuCommandHost &w) : QObject(w.dialogParent()), m_w(w)
{
    setObjectName(QStringLiteral("playtester"));
    // The play ends whenever playing stops: the chart's or the song's end,
    // Esc, F5, or a change of the chart.
    connect(&w.session().playback(), &ChartPlayback::playingChanged, this, [this](bool playing) {
        if (!playing && m_judge)
            QMetaObject::invokeMethod(this, &Playtester::finish, Qt::QueuedConnection);
    });
}

// The first slot holding the key wins. Slot i steps on panel i % PanelCount; on a Double chart a
// slot in the second set (i >= PanelCount) is moved to 2P by adding PanelCount.
int Playtester::panelOfKey(int key) const
{
    for (int i = 0; i < int(m_keys.size()); ++i) {
        if (m_keys[size_t(i)] != key)
            continue;
        const int panel = i % PanelCount;
        return i >= PanelCount && m_doubleChart ? PanelCount + panel : panel;
    }
    return -1;
}

// Stopping does not call finish directly; finish follows from playingChanged.
void Playtester::toggle()
{
    if (m_judge)
        m_w.session().playback().stop();
    else
        start();
}

// On a failed playFromRow or a missing timing, m_judge stays null, so the stop handler shows no
// results.
void Playtester::start()
{
    if (!m_w.isChartViewShown())
        m_w.showChartView();
    ChartViewWindow *window = m_w.chartView();
    ChartPlayback &playback = m_w.session().playback();
    const int fromRow = window->view()->cursorRow();
    if (const Result<void> playing = playback.playFromRow(fromRow); !playing) {
        ShowFailure(m_w.session().prompt(), playing.reason());
        return;
    }
    const std::optional<ChartTiming> timing = playback.songTiming();
    if (!timing) {
        playback.stop();
        return;
    }
    const Chart &chart = m_w.session().document().chart();
    m_doubleChart = chart.header.playerKind == PlayerDouble;
    m_tempo = timing->tempo();
    m_offsetMs = timing->offsetMs();
    m_latencyMs = playback.preferences().inputLatencyMs;
    const PlaytestPreferences preferences = ReadPlaytestPreferences(m_w.session().settingsFile());
    for (int i = 0; i < PlaytestKeyCount; ++i) {
        const QKeySequence key = QKeySequence::fromString(preferences.keys.value(i), QKeySequence::PortableText);
        // A key the user left empty or unreadable becomes 0.
        m_keys[size_t(i)] = key.isEmpty() ? 0 : key[0].key();
    }
    // The cursor row is split into its bar, counted from FirstBar, and its row within that bar.
    const double fromMs = m_offsetMs + 1000.0 * RowSeconds(FirstBar + fromRow / RowCount, fromRow % RowCount, m_tempo);
    m_judge = std::make_unique<PlayJudge>(
        PlayRows(SteppedRows(chart.lines, Side1P, m_doubleChart), m_tempo, m_offsetMs, fromMs - 0.5),
        preferences.windowsMs, m_latencyMs);
    // finish judges this far past the last position.
    m_lastWindowMs = preferences.windowsMs.back();
    m_autoplayed = 0;
    m_lastMs = fromMs;
    // Kept so finish can cut the position updates.
    m_positionConnection = connect(&playback, &ChartPlayback::playPositionChanged, this,
                                   &Playtester::timePassed);
    window->view()->setPlayKeyTaker([this](const QKeyEvent &event) { keyPressed(event); });
    const auto keysOf = [&preferences](int from) {
        QStringList names;
        for (int i = from; i < from + PanelCount; ++i)
            names << QKeySequence::fromString(preferences.keys.value(i), QKeySequence::PortableText)
                         .toString(QKeySequence::NativeText);
        return names.join(u' ');
    };
    window->showPlayStatus(tr("テストプレイ中：%1／%2 で踏みます。Esc で終わります").arg(keysOf(0), keysOf(PanelCount)));
}

void Playtester::keyPressed(const QKeyEvent &event)
{
    if (!m_judge)
        return;
    const int key = event.key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return;
    // Keypad and Shift may accompany a panel key; any other modifier, such as Ctrl, ends the play
    // like an unknown key.
    const int panel = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)
        ? -1
        : panelOfKey(key);
    // Any other key would edit the chart: the play ends first, and the key
    // does nothing.
    if (panel < 0) {
        m_w.session().playback().stop();
        return;
    }
    // Timed by the event's own stamp rather than by when it is handled. A press with no song time
    // is dropped.
    const std::optional<double> at = m_w.session().playback().songMsAtEvent(event.timestamp());
    if (!at)
        return;
    const PressJudgement press = m_judge->press(panel, *at);
    if (press.completed)
        showJudgement(*press.completed);
}

// Positions before bar 1 are ignored. For example, at tempo 120 a barPosition of 2.5 is 1.5 bars ×
// 4 × 60000 / 120 = 3000 ms after the offset.
void Playtester::timePassed(double barPosition)
{
    if (!m_judge || barPosition < 1.0)
        return;
    // A bar is four beats.
    m_lastMs = m_offsetMs + (barPosition - 1.0) * 4 * 60000.0 / m_tempo;
    const std::vector<PlayRow> &rows = m_judge->rows();
    // Autoplay presses each row at its own time, as its keys would be stamped.
    for (; m_autoplay && m_autoplayed < rows.size() && rows[m_autoplayed].ms <= m_lastMs; ++m_autoplayed) {
        for (int panel = 0; panel < MaxPadPanels; ++panel) {
            if (!((rows[m_autoplayed].panels >> panel) & 1))
                continue;
            // Adds the same latency the judge was built with, as a real press's stamp would carry
            // it.
            const PressJudgement press = m_judge->press(panel, rows[m_autoplayed].ms + m_latencyMs);
            if (press.completed)
                showJudgement(*press.completed);
        }
    }
    // Rows whose time has passed unpressed come back as judgements and are shown.
    for (const RowJudgement &missed : m_judge->passTime(m_lastMs))
        showJudgement(missed);
}

void Playtester::showJudgement(const RowJudgement &judgement)
{
    ChartViewWindow *window = m_w.chartView();
    if (!window)
        return;
    // The combo is read after the press, so it already counts this judgement.
    const int combo = m_judge->results().combo;
    QString text = PlayResultDialog::tierName(judgement.tier);
    if (combo > 1)
        text += QStringLiteral("  %1").arg(combo);
    window->view()->setPlayFlash(text, tierColor(judgement.tier));
    // The last judgement fades by itself; a newer one replaces it sooner.
    QTimer::singleShot(FlashMs, window->view(), [view = window->view(), text] {
        if (view->playFlash() == text)
            view->setPlayFlash(QString(), QColor());
    });
}

// Returns at once when nothing is playing, for example on a second queued call.
void Playtester::finish()
{
    if (!m_judge)
        return;
    // No more positions may reach the judge once it is reset.
    disconnect(m_positionConnection);
    // Rows the play reached are judged; those it never came to are not played.
    m_judge->passTime(m_lastMs + m_lastWindowMs + m_latencyMs);
    const PlayResults results = m_judge->results();
    // Reset before the modal dialog, so isPlaying is false and presses are ignored while it is
    // open.
    m_judge.reset();
    if (ChartViewWindow *window = m_w.chartView()) {
        window->view()->setPlayKeyTaker({});
        window->view()->setPlayFlash(QString(), QColor());
        window->showPlayStatus(QString());
    }
    ChartSession &session = m_w.session();
    // The dialog can move the song's offset by the measured delta through SongSync.
    PlayResultDialog dialog(results, [&session](qint32 deltaMs) {
        return SongSync(session).moveOffsetByMs(deltaMs);
    }, session.prompt(), m_w.dialogParent());
    dialog.exec();
}

} // namespace Voske
