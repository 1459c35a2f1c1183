#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"

#include "settings/SettingsFile.h"
#include "settings/SongSettings.h"
#include "audio/WavFile.h"
#include "session/ChartPlayback.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "chart/model/StepCodes.h"
#include "chart/view/ChartLayout.h"
#include "ui/mainwindow/BarEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/SongMusicDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QUndoStack>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class PlaybackTest : public PlayingMainWindowFixture
{
protected:
    QString status() const { return ui->stbProgressPanel1->text(); }

    // A song whose every frame can be told apart: left counts up, right down.
    QString writeSong(const QString &name, qint64 frames)
    {
        QList<qint16> samples;
        for (qint64 f = 0; f < frames; ++f)
            samples << qint16(f % 30000) << qint16(-(f % 30000));
        const auto pcm = std::make_shared<Pcm>(samples);
        EXPECT_TRUE(WriteWavFile(path(name), Mixer(pcm, {}, {}), 0, frames));
        return path(name);
    }

    // Fills the song dialog when it comes up and presses OK; a refused
    // dialog is cancelled.
    void answerSongDialog(const QString &file, int offset, int songVolume, int tickVolume,
                          int latencyMs = 0)
    {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<SongMusicDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            FindNamed<QLineEdit>(*dialog, QStringLiteral("txtMusicFile"))->setText(file);
            FindNamed<QSpinBox>(*dialog, QStringLiteral("txtOffset"))->setValue(offset);
            FindNamed<QSlider>(*dialog, QStringLiteral("sldSongVolume"))->setValue(songVolume);
            FindNamed<QSlider>(*dialog, QStringLiteral("sldTickVolume"))->setValue(tickVolume);
            FindNamed<QSpinBox>(*dialog, QStringLiteral("txtInputLatency"))->setValue(latencyMs);
            FindNamed<QPushButton>(*dialog, QStringLiteral("cmdOK"))->click();
            if (dialog->isVisible())
                FindNamed<QPushButton>(*dialog, QStringLiteral("cmdCancel"))->click();
        });
    }
};

} // namespace

TEST_F(PlaybackTest, SongOfAnUntitledChartIsKeptAtItsFirstSaveAndFollowsSaveAs)
{
    open();
    const QString song = writeSong(QStringLiteral("曲.wav"), 1000);
    answerSongDialog(song, -250, 40, 70, 35);
    item("mnuSongMusic")->trigger();
    EXPECT_EQ(playback().song(), (ChartSong{song, -250}));
    EXPECT_EQ(ReadPlaybackPreferences(settings()), (PlaybackPreferences{true, 40, 70, 35}));
    EXPECT_EQ(ReadChartSong(settings(), path("a.juv")), ChartSong());

    prompt.savePaths = {path("a.juv"), path("b.juv")};
    prompt.answers = {Answer::No, Answer::No}; // not MSD-Style
    ASSERT_TRUE(host().saveChart());
    EXPECT_EQ(ReadChartSong(settings(), path("a.juv")), (ChartSong{song, -250}));
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(ReadChartSong(settings(), path("b.juv")), (ChartSong{song, -250}));

    // Opened again, the chart brings its song; a new chart has none. The
    // input latency is the user's, the same for every chart.
    open(path("a.juv"));
    EXPECT_EQ(playback().song(), (ChartSong{song, -250}));
    ui->mnuFileNew->trigger();
    EXPECT_EQ(playback().song(), ChartSong());
    EXPECT_EQ(playback().preferences().inputLatencyMs, 35);
}

TEST_F(PlaybackTest, MissingAudioFileIsRefusedInTheDialog)
{
    open();
    prompt.answers = {Answer::Ok};
    answerSongDialog(path("none.ogg"), 0, 100, 100);
    item("mnuSongMusic")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].text.contains(path("none.ogg")));
    EXPECT_EQ(playback().song(), ChartSong());
}

TEST_F(PlaybackTest, F5WithoutADevicePlaysOnTheClockInTheChartViewAndStops)
{
    open();
    sound.deviceThere = false;
    setChart("120", {"#001:1000", "#002:1000"});
    ui->txtBar->setText(QStringLiteral("2"));
    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    ASSERT_NE(window->chartView(), nullptr); // playback is seen in the chart view
    EXPECT_TRUE(window->chartView()->isVisible());
    EXPECT_EQ(status(), QStringLiteral("音なしで再生中"));
    EXPECT_TRUE(ui->stbProgressPanel1->toolTip().contains(u"no device here"));

    elapsed.nanoseconds += 1'000'000'000; // a second: two beats at 120, half a bar
    playback().player().refresh();
    ChartView *view = window->chartView()->view();
    EXPECT_DOUBLE_EQ(view->playPosition(), 2.5);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("2")); // the main window stays

    item("mnuViewPlay")->trigger(); // the second press stops
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_LT(view->playPosition(), 1.0);
    EXPECT_EQ(status(), QString());

    // In the chart view F5 plays and stops too, Esc stops, and so does any
    // change of the chart.
    QApplication::setActiveWindow(window->chartView());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->chartView()));
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_TRUE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_FALSE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_TRUE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(playback().isPlaying());
    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    window->document().addLine(QStringLiteral("#003:1000"));
    EXPECT_FALSE(playback().isPlaying());
}

TEST_F(PlaybackTest, PlaysToTheEndOfTheChartAndTheAssistTickIsKept)
{
    open();
    setChart("120", {"#001:1000"});
    EXPECT_TRUE(item("mnuViewAssistTick")->isChecked());
    item("mnuViewAssistTick")->trigger();
    EXPECT_FALSE(item("mnuViewAssistTick")->isChecked());
    EXPECT_FALSE(ReadPlaybackPreferences(settings()).assistTick);

    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    sound.played = 2 * 44100; // bar 1 ends after 2 s at 120
    playback().player().refresh();
    EXPECT_FALSE(playback().isPlaying());

    open(); // the next start shows the item as it was left
    EXPECT_FALSE(item("mnuViewAssistTick")->isChecked());
}

// Slower, the song keeps its pitch and the chart follows it: the ticks sound
// at their slowed frames and the play line maps the frames played back to
// the song's time. The rate is the user's, and a new one while playing goes
// on from where playback is.
TEST_F(PlaybackTest, AtASlowerRateTheTicksAndThePlayLineFollowTheStretchedSong)
{
    open();
    // Bar 2's rows 0 and 8 are 2.1 s and 3.1 s into the song: at 120 a bar
    // lasts 2 s, and bar 1 begins at 100 ms.
    setChart("120", {"#002:1010"});
    const auto silence = std::make_shared<Pcm>(QList<qint16>(5 * SampleRate * ChannelCount, 0));
    ASSERT_TRUE(WriteWavFile(path("silent.wav"), Mixer(silence, {}, {}), 0, 5 * SampleRate));
    ASSERT_TRUE(playback().setSong({path("silent.wav"), 100}).isOk());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playback().isDecoding(); }, 20000));

    EXPECT_TRUE(item("mnuViewRate100")->isChecked());
    const QList<QAction *> rates =
        window->findChild<QMenu *>(QStringLiteral("mnuViewRate"))->actions();
    ASSERT_EQ(rates.size(), 4);
    for (qsizetype i = 0; i < rates.size(); ++i)
        EXPECT_EQ(rates[i]->text(), QStringLiteral("%1 %").arg(PlayRatePercents[i]));
    item("mnuViewRate50")->trigger();
    EXPECT_TRUE(item("mnuViewRate50")->isChecked());
    EXPECT_FALSE(item("mnuViewRate100")->isChecked());
    EXPECT_EQ(ReadPlaybackPreferences(settings()).ratePercent, 50);

    window->showChartView();
    ChartView *view = window->chartView()->view();
    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    EXPECT_DOUBLE_EQ(view->playPosition(), 2.0);
    // Taken as a device takes it: silence while the song is stretched ahead
    // of what plays, the mix after it. The player counts the silence out:
    // the frame it says sounds at each frame played is the mix's.
    const qint64 bar2 = std::llround(2.1 / 0.5 * SampleRate);
    QList<qint16> stream;
    const auto mixFrameAt = [&](qint64 played) {
        sound.played = played;
        return playback().player().position();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        stream += sound.pull(4410);
        return mixFrameAt(stream.size() / 2) >= bar2 + 3 * SampleRate;
    }, 20000));
    QList<qint64> ticks;
    QList<qint64> heardAt;
    for (qint64 f = 0; f < stream.size() / 2; ++f) {
        if (stream[f * 2] != 0) {
            heardAt << f;
            ticks << mixFrameAt(f);
            f += Mixer::longestClickFrames();
        }
    }
    // Row 8 is a second of the song after row 0: two seconds at half speed.
    EXPECT_EQ(ticks, (QList<qint64>{bar2, bar2 + 2 * SampleRate}));

    // When row 8's tick sounds, the play line is on row 8.
    ASSERT_EQ(heardAt.size(), 2);
    sound.played = heardAt[1];
    playback().player().refresh();
    EXPECT_NEAR(view->playPosition(), 2.5, 1e-9);

    // Full speed from there on, the device going on: the play line stays;
    // from the frame the device takes at full speed on, it moves twice as
    // fast: a tenth of a second is a twentieth of a bar.
    item("mnuViewRate100")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    EXPECT_NEAR(view->playPosition(), 2.5, 1e-4);
    const qint64 switchedAt = stream.size() / 2;
    sound.played = switchedAt;
    playback().player().refresh();
    const double slowUntil = view->playPosition();
    EXPECT_GT(slowUntil, 2.5);
    stream += sound.pull(SampleRate);
    playback().player().refresh();
    EXPECT_NEAR(view->playPosition(), slowUntil, 1e-4);
    sound.played = switchedAt + SampleRate / 10;
    playback().player().refresh();
    EXPECT_NEAR(view->playPosition(), slowUntil + 0.05, 1e-4);

    item("mnuViewRate75")->trigger();
    open(); // the next start plays at the rate left
    EXPECT_TRUE(item("mnuViewRate75")->isChecked());
    EXPECT_EQ(playback().preferences().ratePercent, 75);
}

TEST_F(PlaybackTest, TempoThatCannotPlaySaysWhy)
{
    open();
    setChart("abc", {"#001:1000"});
    prompt.answers = {Answer::Ok};
    item("mnuViewPlay")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].text.contains(u"テンポ「abc」")) << prompt.messages[0].text.toStdString();
    EXPECT_FALSE(playback().isPlaying());
}

TEST_F(PlaybackTest, DecodedSongReachesTheDeviceFromTheBarsFrame)
{
    open();
    setChart("120", {"#001:1000"});
    const QString song = writeSong(QStringLiteral("song.wav"), 3 * 44100);
    PlaybackPreferences quiet = playback().preferences();
    quiet.assistTick = false;
    ASSERT_TRUE(playback().setPreferences(quiet));
    QSignalSpy decoded(&playback(), &ChartPlayback::waveformChanged);
    ASSERT_TRUE(playback().setSong({song, 100}).isOk());
    // F5 while the song is decoded plays, waiting for it.
    ui->txtBar->setText(QStringLiteral("2"));
    item("mnuViewPlay")->trigger();
    EXPECT_TRUE(playback().isPlaying());
    // The waveform takes the last decoded piece in a queued call after decoding ends.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !playback().isDecoding() && !playback().waveform().isEmpty(); }, 20000));

    // Bar 2 begins 100 ms + 2 s into the song: frame 92610.
    ASSERT_NE(sound.source, nullptr);
    const QList<qint16> heard = sound.pull(100);
    EXPECT_EQ(heard[0], qint16(92610 % 30000));
    EXPECT_EQ(heard[199], qint16(-((92610 + 99) % 30000)));
    item("mnuViewPlay")->trigger();
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_EQ(sound.stops, 1);
}

TEST_F(PlaybackTest, SongTravelsThroughStepManiaExportAndImport)
{
    open();
    setChart("120", {"#001:1000"});
    const QString song = writeSong(QStringLiteral("song.wav"), 1000);
    ASSERT_TRUE(playback().setSong({song, 1000}).isOk());

    prompt.savePaths = {path("out.sm")};
    item("mnuFileExportSm")->trigger();
    const QByteArray sm = ReadBytes(path("out.sm"));
    EXPECT_TRUE(sm.contains("#MUSIC:song.wav;\r\n#OFFSET:-1.000;\r\n")) << sm.constData();

    ui->mnuFileNew->trigger();
    ASSERT_EQ(playback().song(), ChartSong());
    prompt.openPaths = {path("out.sm")};
    item("mnuFileImportSm")->trigger();
    EXPECT_EQ(playback().song(), (ChartSong{song, 1000}));
}

TEST_F(PlaybackTest, KeysWhilePlayingEditNothingAndTheCursorIsThePlayLine)
{
    open();
    sound.deviceThere = false;
    setChart("120", {"#001:0000", "#003:0000", "#004:0000"});
    ui->txtBar->setText(QStringLiteral("3"));
    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    ChartView *view = window->chartView()->view();
    elapsed.nanoseconds += 500'000'000; // a beat at 120: row 4 of bar 3
    playback().player().refresh();
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(3, 4));
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_TRUE(playback().isPlaying());
    EXPECT_EQ(window->document().lines(), (QStringList{"#001:0000", "#003:0000", "#004:0000"}));
    // Stopped, the cursor stays where the play line was and a key edits that row.
    item("mnuViewPlay")->trigger();
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(3, 4));
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_TRUE(view->steps().hasPanel(3, 0, 4, PanelLeft));
    EXPECT_FALSE(view->steps().hasPanel(1, 0, 0, PanelLeft));
}

TEST_F(PlaybackTest, WaveformStripOnlyForAChartWithASong)
{
    open();
    setChart("120", {"#001:1000"});
    window->showChartView();
    ChartView *view = window->chartView()->view();
    EXPECT_EQ(view->besideWidth(), 0);
    EXPECT_TRUE(view->layout().besideRect().isEmpty());
    ASSERT_TRUE(playback().setSong({writeSong(QStringLiteral("song.wav"), 1000), 0}));
    EXPECT_GT(view->besideWidth(), 0);
    ui->mnuFileNew->trigger();
    EXPECT_EQ(view->besideWidth(), 0);
}

TEST_F(PlaybackTest, F5PlaysFromTheCursorAndF6LoopsTheSelectionUntilStopped)
{
    open();
    sound.deviceThere = false;
    setChart("120", {"#001:1000", "#002:1000", "#003:1000", "#004:1000"});
    window->showChartView();
    ChartView *view = window->chartView()->view();
    EXPECT_FALSE(item("mnuViewLoop")->isEnabled());
    view->setCursorRow(ChartLayout::absoluteRow(2, 8));
    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    EXPECT_DOUBLE_EQ(view->playPosition(), 2.5);
    EXPECT_FALSE(playback().isLooping());
    item("mnuViewPlay")->trigger();

    // Half of bar 3 is a second at 120; it plays over and over.
    view->setSelection({ChartLayout::absoluteRow(3, 0), ChartLayout::absoluteRow(3, 7)});
    EXPECT_TRUE(item("mnuViewLoop")->isEnabled());
    item("mnuViewLoop")->trigger();
    ASSERT_TRUE(playback().isLooping());
    EXPECT_DOUBLE_EQ(view->playPosition(), 3.0);
    struct Step { qint64 milliseconds; double position; };
    for (const Step &s : {Step{750, 3.375}, Step{500, 3.0}, Step{250, 3.125}, Step{1000, 3.0}}) {
        elapsed.nanoseconds += s.milliseconds * 1'000'000;
        playback().player().refresh();
        ASSERT_TRUE(playback().isLooping()) << s.milliseconds;
        EXPECT_DOUBLE_EQ(view->playPosition(), s.position) << s.milliseconds;
    }
    // F6 again stops it, in the main window and in the view; so does a change of the chart.
    item("mnuViewLoop")->trigger();
    EXPECT_FALSE(playback().isPlaying());
    QApplication::setActiveWindow(window->chartView());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->chartView()));
    QTest::keyClick(view, Qt::Key_F6);
    ASSERT_TRUE(playback().isLooping());
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_FALSE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_F6);
    ASSERT_TRUE(playback().isLooping());
    window->document().addLine(QStringLiteral("#005:1000"));
    EXPECT_FALSE(playback().isPlaying());
    // Without a selection there is nothing to loop.
    view->clearSelection();
    EXPECT_FALSE(item("mnuViewLoop")->isEnabled());
}

TEST_F(PlaybackTest, RecordModeWritesEachPressOnTheNearestPatternRowAsOneStep)
{
    open();
    // At 150 a row lasts 0.1 s, 4410 frames; without a song bar 1 begins at frame 0.
    setChart("150", {"#001:0000", "#004:1000"});
    ChartHeader header = window->document().header();
    header.playerKind = PlayerCouple;
    window->document().setHeader(header);
    window->document().undoStack()->clear();
    const BarLines before = window->document().lines();
    window->showChartView();
    ChartViewWindow *viewWindow = window->chartView();
    ChartView *view = viewWindow->view();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));

    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(playback().isPlaying());
    EXPECT_TRUE(item("mnuViewRecord")->isChecked());
    EXPECT_TRUE(viewWindow->statusText().startsWith(QStringLiteral("記録中")));
    // The device has played a second from bar 2: row 10 of bar 2 sounds at
    // 6 s on the clock. Later presses are placed from there by their stamps,
    // however late they are handled.
    sound.played = SampleRate;
    elapsed.nanoseconds = 6'000'000'000;
    playback().player().refresh();
    elapsed.nanoseconds = 7'000'000'000;

    const auto setLatency = [this](int ms) {
        PlaybackPreferences preferences = playback().preferences();
        preferences.inputLatencyMs = ms;
        ASSERT_TRUE(playback().setPreferences(preferences));
    };
    struct Press { int pattern; int latencyMs; quint64 stampMs; int key; };
    const Press presses[] = {
        {0, 0, 6000, Qt::Key_1},      // row 10: 1P Left
        {0, 0, 6150, Qt::Key_6},      // 11.5, halfway: row 11, 2P Back
        {0, 40, 6240, Qt::Key_K},     // 12.4 less 0.4: row 12, 1P Right
        {0, 40, 6290, Qt::Key_Right}, // 12.5 halfway after the latency: row 12, 2P Right
        {1, 0, 6350, Qt::Key_3},      // 13.5 in 8ths: row 14, 1P Front
        {1, 0, 6500, Qt::Key_D},      // 15, halfway between 14 and 16: row 14, 1P Left
        {1, 40, 6540, Qt::Key_Up},    // 15.4 less 0.4: row 14, 2P Front
        {2, 0, 6600, Qt::Key_4},      // bar 3 row 0: 1P Right
        {2, 0, 6800, Qt::Key_J},      // row 2, halfway between 0 and 4: row 0, 1P Front
        {2, 40, 6840, Qt::Key_5},     // 2.4 less 0.4: row 0, 2P Left
        {2, 40, 6850, Qt::Key_8},     // 2.5 less 0.4, past halfway: row 4, 2P Right
    };
    for (const Press &p : presses) {
        window->barEditor().selectBeatPattern(p.pattern);
        setLatency(p.latencyMs);
        QKeyEvent press(QEvent::KeyPress, p.key, Qt::NoModifier);
        press.setTimestamp(p.stampMs);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, p.key, Qt::NoModifier);
        release.setTimestamp(p.stampMs + 50);
        QCoreApplication::sendEvent(view, &release);
    }
    // A held key writes once; the take is shown and written when playing stops.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QString(), true);
    held.setTimestamp(6000);
    QCoreApplication::sendEvent(view, &held);
    EXPECT_EQ(view->pendingSteps().size(), qsizetype(std::size(presses)));
    EXPECT_EQ(window->document().lines(), before);
    EXPECT_TRUE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_FALSE(item("mnuViewRecord")->isChecked());
    EXPECT_EQ(window->document().lines(),
              (QStringList{"#001:0000", "#002:00000185", "#003:C000", "#004:1000",
                           "$002:0000000000028040", "$003:1800"}));
    EXPECT_EQ(window->document().undoStack()->undoText(), QStringLiteral("記録"));
    EXPECT_TRUE(view->pendingSteps().isEmpty());
    EXPECT_FALSE(viewWindow->statusText().startsWith(QStringLiteral("記録中")));
    // The whole take is one undo.
    window->undo();
    EXPECT_EQ(window->document().lines(), before);
    EXPECT_FALSE(window->document().undoStack()->canUndo());

    // A take that Esc ends is written just after. A press without a stamp on
    // the clock counts as now: the cursor's row, bar 2 row 10, in 4ths row 8.
    // (The grid, showing bar 2, took a pattern fine enough for the take.)
    EXPECT_EQ(window->beatStep(), 1);
    window->barEditor().selectBeatPattern(2);
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(playback().isPlaying());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->document().lines(), (QStringList{"#001:0000", "#002:0010", "#004:1000"}));
    EXPECT_FALSE(item("mnuViewRecord")->isChecked());
}

// A take on the bar loaded in the grid shows there as soon as it is
// written, so the next Input keeps it instead of writing the old bar back.
TEST_F(PlaybackTest, ATakeOnTheLoadedBarReachesTheGridAndInputKeepsIt)
{
    open();
    setChart("150", {"#002:1000"});
    window->showChartView();
    ChartViewWindow *viewWindow = window->chartView();
    ChartView *view = viewWindow->view();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    view->setCursorRow(ChartLayout::absoluteRow(2, 4));
    ASSERT_EQ(ui->txtBar->text(), QStringLiteral("2"));
    const GridState before = window->gridState();

    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(playback().isPlaying());
    QTest::keyClick(view, Qt::Key_3); // 1P Front on the play line
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_FALSE(playback().isPlaying());
    const QStringList made = window->document().lines().texts();
    const GridState taken = DecodeStoredBar(window->document().lines(), 2).grid;
    ASSERT_NE(taken, before);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("2"));
    EXPECT_EQ(window->gridState(), taken);

    ui->cmdInput->click();
    EXPECT_EQ(window->document().lines().texts(), made);
}

// A new chart with a song is written along the song: the view, End, a paste
// by pages and F5 all reach its end, whatever the steps so far.
TEST_F(PlaybackTest, WithASongTheChartRunsToTheSongsEnd)
{
    open();
    setChart("120", {"#001:1000", "#002:1000"}); // a bar lasts 2 s
    // 60 s: the last sample lies in bar 30.
    ASSERT_TRUE(playback().setSong({writeSong(QStringLiteral("song.wav"), 60 * SampleRate), 0}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playback().isDecoding(); }, 20000));
    EXPECT_EQ(playback().songLastBar(), 30);
    window->showChartView();
    ChartViewWindow *viewWindow = window->chartView();
    ChartView *view = viewWindow->view();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->layout().barCount() == 30; }, 5000))
        << view->layout().barCount();
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(30, 0));

    // Bar 1 copied, pasted four pages below the chart's last bar.
    view->setSelection({ChartLayout::absoluteRow(1, 0), ChartLayout::absoluteRow(1, 15)});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->document().lines(), (QStringList{"#001:1000", "#002:1000", "#006:1000"}));

    // F5 from bar 1 plays to the song's end, past the last step's bar.
    view->setCursorRow(0);
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_TRUE(playback().isPlaying());
    // The offset's keys that desktops leave to programs, and the old ones;
    // what they say shows whole in both windows, with its explanation as the tip.
    QTest::keyClick(view, Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(playback().song().offsetMs, 1);
    EXPECT_EQ(viewWindow->statusText(), QStringLiteral("オフセット 1 ms"));
    EXPECT_EQ(status(), QStringLiteral("オフセット 1 ms"));
    EXPECT_GE(ui->stbProgressPanel1->contentsRect().width(),
              ui->stbProgressPanel1->fontMetrics().horizontalAdvance(status()));
    EXPECT_TRUE(ui->stbProgressPanel1->toolTip().contains(QStringLiteral("Alt+PageUp")));
    sound.played = 59 * SampleRate;
    playback().player().refresh();
    EXPECT_TRUE(playback().isPlaying());
    EXPECT_EQ(ChartLayout::barOfRow(view->cursorRow()), 30);
    sound.played = 60 * SampleRate;
    playback().player().refresh();
    EXPECT_FALSE(playback().isPlaying());
}

TEST_F(PlaybackTest, RecordRunsPastTheStepsAndItsKeysWriteNothingOnceItHasStopped)
{
    open();
    setChart("120", {"#001:1000"});
    window->showChartView();
    ChartViewWindow *viewWindow = window->chartView();
    ChartView *view = viewWindow->view();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    // Without a song the view runs 16 bars past the last step, and so does a take.
    EXPECT_EQ(view->layout().barCount(), 1 + ChartView::BarsPastLastStep);
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(playback().isPlaying());
    sound.played = 33 * SampleRate; // bar 17 at 120
    playback().player().refresh();
    EXPECT_TRUE(playback().isPlaying());
    EXPECT_EQ(ChartLayout::barOfRow(view->cursorRow()), 17);
    sound.played = 34 * SampleRate;
    playback().player().refresh();
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return viewWindow->statusText().startsWith(QStringLiteral("記録は止まりました")); }, 5000))
        << viewWindow->statusText().toStdString();
    EXPECT_TRUE(item("mnuViewRecord")->isChecked());

    // Late presses write nothing, not on the cursor's row either.
    const QStringList before = window->document().lines().texts();
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_Left, Qt::Key_D})
        QTest::keyClick(view, Qt::Key(key));
    EXPECT_EQ(window->document().lines().texts(), before);
    // Esc ends record mode; the keys edit again.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(item("mnuViewRecord")->isChecked());
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_NE(window->document().lines().texts(), before);
}
