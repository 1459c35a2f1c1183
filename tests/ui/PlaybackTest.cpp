#include "support/Fakes.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"

#include "settings/SettingsFile.h"
#include "settings/SongSettings.h"
#include "audio/WavFile.h"
#include "session/ChartPlayback.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/frmChartView.h"
#include "chart/view/ChartLayout.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/frmSongMusic.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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

class PlaybackTest : public MainWindowFixture
{
protected:
    ScriptedSoundOutput sound;
    ManualElapsedClock elapsed;

    // The window plays to the sound and clock above, so it goes before them.
    ~PlaybackTest() override
    {
        ui.reset();
        window.reset();
    }

    Services services() override
    {
        Services s = MainWindowFixture::services();
        s.soundOutput = &sound;
        s.elapsedClock = &elapsed;
        return s;
    }

    QAction *item(const char *name) const { return ui->named<QAction>(name); }
    ChartPlayback &playback() const { return window->playback(); }
    QString status() const { return ui->stbProgressPanel1->text(); }

    void setChart(const QString &tempo, const QStringList &lines)
    {
        ChartHeader header = window->document().header();
        header.Tempo = tempo;
        window->document().setHeader(header);
        window->document().setLines(lines);
    }

    // A song whose every frame can be told apart: left counts up, right down.
    QString writeSong(const QString &name, qint64 frames)
    {
        QList<qint16> samples;
        for (qint64 f = 0; f < frames; ++f)
            samples << qint16(f % 30000) << qint16(-(f % 30000));
        const auto pcm = std::make_shared<Pcm>(samples);
        EXPECT_EQ(WriteWavFile(path(name), Mixer(pcm, {}, {}), 0, frames), QString());
        return path(name);
    }

    // Fills the song dialog when it comes up and presses OK; a refused
    // dialog is cancelled.
    void answerSongDialog(const QString &file, int offset, int songVolume, int tickVolume)
    {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<frmSongMusic *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->txtMusicFile->setText(file);
            dialog->txtOffset->setValue(offset);
            dialog->sldSongVolume->setValue(songVolume);
            dialog->sldTickVolume->setValue(tickVolume);
            dialog->cmdOK->click();
            if (dialog->isVisible())
                dialog->cmdCancel->click();
        });
    }
};

} // namespace

TEST_F(PlaybackTest, SongOfAnUntitledChartIsKeptAtItsFirstSaveAndFollowsSaveAs)
{
    open();
    const QString song = writeSong(QStringLiteral("曲.wav"), 1000);
    answerSongDialog(song, -250, 40, 70);
    item("mnuSongMusic")->trigger();
    EXPECT_EQ(playback().song(), (ChartSong{song, -250}));
    EXPECT_EQ(ReadPlaybackPreferences(settings()), (PlaybackPreferences{true, 40, 70}));
    EXPECT_EQ(ReadChartSong(settings(), path("a.juv")), ChartSong());

    prompt.savePaths = {path("a.juv"), path("b.juv")};
    prompt.answers = {Answer::No, Answer::No}; // not MSD-Style
    ASSERT_TRUE(host().saveChart());
    EXPECT_EQ(ReadChartSong(settings(), path("a.juv")), (ChartSong{song, -250}));
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(ReadChartSong(settings(), path("b.juv")), (ChartSong{song, -250}));

    // Opened again, the chart brings its song; a new chart has none.
    open(path("a.juv"));
    EXPECT_EQ(playback().song(), (ChartSong{song, -250}));
    ui->mnuFileNew->trigger();
    EXPECT_EQ(playback().song(), ChartSong());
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
