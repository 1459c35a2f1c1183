/*
 * UI tests for the tempo and offset detection window and the song menu's offset commands, run on a
 * playing main window fixture with synthesized songs. Each test builds a chart with setChart,
 * gives it a song with giveSong, and opens the window by triggering mnuSongDetectTempo; the checks
 * run inside a whenShown callback, which must click cmdClose so the trigger returns. The scripted
 * prompt's answers must be set before any step that shows a message, and its recorded messages are
 * checked afterwards. Detection and fitting run while the window stays responsive, so results are
 * read only after waitDone sees the window stop working.
 */
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/MainWindowFixture.h"
#include "support/SynthSong.h"

#include "audio/WavFile.h"
#include "session/ChartPlayback.h"
#include "session/SongSync.h"
#include "settings/SongSettings.h"
#include "ui/dialogs/DetectTempoDialog.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class DetectTempoTest : public PlayingMainWindowFixture
{
protected:
    // Gives the chart a song and waits until it is decoded.
    void giveSong(const std::shared_ptr<const Pcm> &pcm, qint32 offsetMs = 0)
    {
        // Writes every frame of the synthesized PCM to a WAV file in the test folder, so the song
        // is decoded the same way as a song loaded by a user.
        const QString file = path(QStringLiteral("song.wav"));
        ASSERT_TRUE(WriteWavFile(file, Mixer(pcm, {}, {}), 0, pcm->frames()));
        ASSERT_TRUE(playback().setSong({file, offsetMs}).isOk());
        // Detection needs decoded audio, so this waits up to 30 s for decoding to finish. A failed
        // ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback().decodedSong() != nullptr; }, 30000));
    }

    // The window's controls, by the names they keep.
    template<typename T>
    static T *control(DetectTempoDialog &d, const char *name)
    {
        // Controls are looked up by object name, so renaming a control in the window breaks these
        // lookups. They are not found by type or position.
        return FindNamed<T>(d, QLatin1String(name));
    }
    static QTreeWidget *lvwCandidates(DetectTempoDialog &d) { return control<QTreeWidget>(d, "lvwCandidates"); }
    static QPushButton *cmdStop(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdStop"); }
    static QProgressBar *prgDetect(DetectTempoDialog &d) { return control<QProgressBar>(d, "prgDetect"); }
    static QPushButton *cmdDouble(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdDouble"); }
    static QPushButton *cmdHalf(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdHalf"); }
    static QPushButton *cmdApply(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdApply"); }
    static QLabel *lblStatus(DetectTempoDialog &d) { return control<QLabel>(d, "lblStatus"); }
    static QPushButton *cmdClose(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdClose"); }
    static QPushButton *cmdFitChart(DetectTempoDialog &d) { return control<QPushButton>(d, "cmdFitChart"); }

    // Polls for up to 60 s until the window reports that detection or fitting has finished. It
    // returns false on timeout, so callers wrap it in ASSERT_TRUE.
    static bool waitDone(DetectTempoDialog &dialog)
    {
        return QTest::qWaitFor([&] { return !dialog.isWorking(); }, 60000);
    }
};

// Step lists index positions within a bar of 16 steps. Kicks fall on steps 0 and 8 and snares on 4
// and 12, which gives a backbeat for the detector to lock onto.
const DrumPart Kicks{Drum::Kick, {0, 8}};
const DrumPart Snares{Drum::Snare, {4, 12}};
// Hats play on every second step at a lower level than the kicks and snares.
const DrumPart Hats{Drum::HiHat, {0, 2, 4, 6, 8, 10, 12, 14}, 0.6};

} // namespace

TEST_F(DetectTempoTest, WithoutASongTheItemSaysSoAndShowsNoWindow)
{
    open();
    // With no song set, the menu item shows exactly one message and no window. whenShown is never
    // set up, so a dialog appearing would go unhandled.
    prompt.answers = {Answer::Ok};
    item("mnuSongDetectTempo")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].text.contains(QStringLiteral("曲が設定されていません")))
        << prompt.messages[0].text.toStdString();
}

TEST_F(DetectTempoTest, ListsTheReadingsHalvesAndDoublesAndAppliesThemAsOneStep)
{
    open();
    setChart(QStringLiteral("100"), {QStringLiteral("#001:1000")});
    // The song's grid starts 0.4 s in at 128.3 BPM, and the chart's song begins with an offset of
    // -5 ms. Applying a reading must replace that offset.
    giveSong(MakeSong({128.3, 0.4, 20, {Kicks, Snares, Hats}}), -5);
    BeatCandidate applied;
    whenShown<DetectTempoDialog>([&](DetectTempoDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDetectTempo"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("テンポとオフセットの検出"));
        const QTreeWidgetItem *header = lvwCandidates(d)->headerItem();
        EXPECT_EQ(header->text(0), QStringLiteral("テンポ"));
        EXPECT_EQ(header->text(1), QStringLiteral("オフセット"));
        EXPECT_EQ(header->text(2), QStringLiteral("確からしさ"));
        // Detection starts as soon as the window is shown, so Stop is enabled before any waiting.
        EXPECT_TRUE(cmdStop(d)->isEnabled());
        ASSERT_TRUE(waitDone(d));
        EXPECT_FALSE(cmdStop(d)->isEnabled());
        EXPECT_EQ(prgDetect(d)->value(), 100);
        ASSERT_GE(d.candidates().size(), 2);
        const BeatCandidate best = d.candidates().front();
        EXPECT_NEAR(best.tempo, 128.3, 0.05);
        EXPECT_EQ(lvwCandidates(d)->topLevelItemCount(), d.candidates().size());
        // Tempos are listed with three decimals, for example 128.300, and the list follows
        // candidates() row for row.
        EXPECT_EQ(lvwCandidates(d)->topLevelItem(0)->text(0), QString::number(best.tempo, 'f', 3));
        EXPECT_EQ(lvwCandidates(d)->currentItem(), lvwCandidates(d)->topLevelItem(0));

        // Doubled, the reading is added (how sure is not known) or chosen
        // when listed; halved again, the best is chosen once more.
        cmdDouble(d)->click();
        const int doubled = lvwCandidates(d)->indexOfTopLevelItem(lvwCandidates(d)->currentItem());
        // Index 0 holds the best reading, so the doubled reading must land on another row.
        ASSERT_GT(doubled, 0);
        // A listed reading within a millionth of the doubled tempo is that one.
        EXPECT_NEAR(d.candidates()[doubled].tempo, 2 * best.tempo, 0.001);
        const qsizetype listed = d.candidates().size();
        cmdHalf(d)->click();
        EXPECT_EQ(lvwCandidates(d)->currentItem(), lvwCandidates(d)->topLevelItem(0));
        // Halving returns to the already listed best reading and adds no row, so the count stays
        // where doubling left it.
        EXPECT_EQ(d.candidates().size(), listed);

        // The best reading of this song has a close rival (the other phase),
        // so applying it asks first.
        prompt.answers = {Answer::Yes};
        cmdApply(d)->click();
        applied = best;
        EXPECT_TRUE(lblStatus(d)->text().contains(SongSync::tempoText(best.tempo)));

        cmdClose(d)->click();
    });
    item("mnuSongDetectTempo")->trigger();
    ASSERT_GT(applied.tempo, 0);

    // The tempo went into the chart as one step, the offset into its song.
    EXPECT_EQ(window->document().header().tempo, SongSync::tempoText(applied.tempo));
    EXPECT_EQ(playback().song().offsetMs, std::lround(applied.offsetMs));
    QUndoStack *history = window->document().undoStack();
    // The tempo change is a single undo entry, so one undo brings back the original tempo of 100.
    EXPECT_EQ(history->undoText(), QStringLiteral("テンポの適用"));
    history->undo();
    EXPECT_EQ(window->document().header().tempo, QStringLiteral("100"));
}

TEST_F(DetectTempoTest, FitsTheOffsetToTheChartsStepsAndStopsWhenAsked)
{
    open();
    QStringList lines;
    // 17 bars with a note on every beat, for example "#001:1000100010001000", give the fit many
    // steps to match against the song's beats.
    for (int bar = 1; bar <= 17; ++bar)
        lines << QStringLiteral("#%1:1000100010001000").arg(bar, 3, 10, QLatin1Char('0'));
    setChart(QStringLiteral("143"), lines);
    SynthSong song{143.0, 1.537, 30, {Kicks, Snares, Hats}};
    // The song is silent until 1.5 s and its grid starts at 1.537 s. The fit must find that first
    // beat and not take the silence for one.
    song.silenceUntil = 1.5;
    giveSong(MakeSong(song));

    whenShown<DetectTempoDialog>([&](DetectTempoDialog &d) {
        // Stopping right away leaves no readings and sets the stopped status text. The chart fit
        // stays available afterwards.
        cmdStop(d)->click();
        ASSERT_TRUE(waitDone(d));
        EXPECT_TRUE(d.candidates().isEmpty());
        EXPECT_EQ(lblStatus(d)->text(), QStringLiteral("中止しました。"));

        ASSERT_TRUE(cmdFitChart(d)->isEnabled());
        cmdFitChart(d)->click();
        EXPECT_TRUE(d.isWorking());
        ASSERT_TRUE(waitDone(d));
        ASSERT_EQ(d.candidates().size(), 1) << lblStatus(d)->text().toStdString();
        // The fit keeps the chart's tempo exactly and searches only for the offset, so 143.0 is
        // compared exactly while the offset gets a 2 ms tolerance.
        EXPECT_EQ(d.candidates().front().tempo, 143.0);
        EXPECT_NEAR(d.candidates().front().offsetMs, 1537.0, 2.0);
        EXPECT_TRUE(lblStatus(d)->text().contains(QStringLiteral("最も合う")))
            << lblStatus(d)->text().toStdString();
        cmdApply(d)->click();
        EXPECT_EQ(window->document().header().tempo, QStringLiteral("143"));
        EXPECT_NEAR(playback().song().offsetMs, 1537, 2);

        // At a tempo the song does not have, the fit says it is in doubt.
        setChart(QStringLiteral("97"), lines);
        cmdFitChart(d)->click();
        ASSERT_TRUE(waitDone(d));
        EXPECT_TRUE(lblStatus(d)->text().contains(QStringLiteral("ほとんど合いません")))
            << lblStatus(d)->text().toStdString();
        cmdClose(d)->click();
    });
    item("mnuSongDetectTempo")->trigger();
}

TEST_F(DetectTempoTest, TheSongMenuAndTheWindowMoveTheOffsetByBeatsOneStepEach)
{
    open();
    // At 120 BPM a beat is 60000 / 120 = 500 ms, and the song starts with an offset of 256 ms.
    setChart(QStringLiteral("120"), {QStringLiteral("#001:1000")}); // a beat is 500 ms
    giveSong(MakeSilence(4), 256);
    QUndoStack *history = window->document().undoStack();
    const int before = history->count();

    item("mnuSongOffsetBeatLater")->trigger();
    // One beat later: 256 + 500 = 756.
    EXPECT_EQ(playback().song().offsetMs, 756);
    item("mnuSongOffsetBeatEarlier")->trigger();
    item("mnuSongOffsetBeatEarlier")->trigger();
    // Two beats earlier: 756 - 1000 = -244. The offset may go negative.
    EXPECT_EQ(playback().song().offsetMs, -244);
    // Each menu press is its own undo entry, so three presses add three entries, and two undos
    // return to 756.
    EXPECT_EQ(history->count(), before + 3);
    history->undo();
    history->undo();
    EXPECT_EQ(playback().song().offsetMs, 756);

    // In the window, on the chart's offset, whichever reading is chosen.
    whenShown<DetectTempoDialog>([&](DetectTempoDialog &d) {
        ASSERT_TRUE(waitDone(d));
        const struct
        {
            const char *button;
            const char *caption;
            qint32 to;
        } presses[] = {
            {"cmdOffsetBeatEarlier", "−1拍", 256},
            {"cmdOffsetHalfBeat", "半拍", 506},
            {"cmdOffsetBeatLater", "+1拍", 1006},
        };
        for (const auto &p : presses) {
            QPushButton *button = control<QPushButton>(d, p.button);
            ASSERT_NE(button, nullptr) << p.button;
            EXPECT_EQ(button->text(), QString::fromUtf8(p.caption));
            button->click();
            EXPECT_EQ(playback().song().offsetMs, p.to) << p.button;
            EXPECT_TRUE(lblStatus(d)->text().contains(QString::number(p.to))) << lblStatus(d)->text().toStdString();
        }
        cmdClose(d)->click();
    });
    item("mnuSongDetectTempo")->trigger();
    EXPECT_EQ(playback().song().offsetMs, 1006);
    // The window's presses are also single undo entries, so one undo returns from 1006 to 506.
    history->undo();
    EXPECT_EQ(playback().song().offsetMs, 506);

    // Without a tempo a beat has no length: said, and nothing moves.
    setChart(QString(), {QStringLiteral("#001:1000")});
    prompt.answers = {Answer::Ok};
    item("mnuSongOffsetBeatLater")->trigger();
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.back().text.contains(QStringLiteral("テンポがない")))
        << prompt.messages.back().text.toStdString();
}

TEST_F(DetectTempoTest, AltArrowsNudgeTheOffsetWhilePlayingAndTheTicksFollowAtOnce)
{
    open();
    // Ticks on every beat at 120: a beat is 22050 frames; the song is silent.
    QStringList lines;
    for (int bar = 1; bar <= 8; ++bar)
        lines << QStringLiteral("#%1:1000100010001000").arg(bar, 3, 10, QLatin1Char('0'));
    setChart(QStringLiteral("120"), lines);
    giveSong(MakeSilence(20), 0);
    prompt.savePaths = {path("a.juv")};
    prompt.answers = {Answer::No};
    // The chart is saved to a.juv so the nudged offset can later be read back from the settings
    // kept for that chart. The scripted No answers the one question that saving asks.
    ASSERT_TRUE(host().saveChart());

    // Not playing: the keys do nothing.
    window->findChild<QAction *>(QStringLiteral("actNudge1"))->trigger();
    EXPECT_EQ(playback().song().offsetMs, 0);

    item("mnuViewPlay")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    // The first tick at frame 0, then silence until the next beat.
    const auto firstSound = [](const QList<qint16> &samples) {
        for (qsizetype i = 0; i < samples.size(); ++i)
            if (samples[i] != 0)
                return i / ChannelCount;
        return qsizetype(-1);
    };
    EXPECT_EQ(firstSound(sound.pull(1000)), 0);
    sound.pull(10000);
    // The sink is told that 11000 frames have been played. The play position below is derived from
    // this count, which lies between the ticks at frames 0 and 22050.
    sound.played = 11000;

    QList<double> positions;
    QObject::connect(&playback(), &ChartPlayback::playPositionChanged,
                     [&](double position) { positions << position; });
    // The nudges add up to 10 + 10 + 1 - 1 + 1 = 21 ms.
    for (const char *name : {"actNudge10", "actNudge10", "actNudge1", "actNudge-1", "actNudge1"})
        window->findChild<QAction *>(QLatin1String(name))->trigger();
    EXPECT_EQ(playback().song().offsetMs, 21);
    // The next tick comes 21 ms later, at once.
    const qsizetype next = firstSound(sound.pull(22050 + 2000));
    // Pulling starts at frame 11000, so the next tick must come at 22050 + 21 * 44100 / 1000 =
    // 22050 + 926 frames. This shows the mixer uses the new offset without restarting.
    EXPECT_EQ(11000 + next, 22050 + 21 * SampleRate / 1000);
    // The play line moved back by those 21 ms at once.
    ASSERT_FALSE(positions.isEmpty());
    // Position counts bars from 1.0, and a 4-beat bar at 120 BPM is 2 s. (11000 / 44100 - 0.021) /
    // 2 ≈ 0.1142, so the line is near 1.1142.
    EXPECT_NEAR(positions.last(), 1.0 + (11000.0 / SampleRate - 0.021) / 2.0, 1e-6);
    EXPECT_TRUE(ui->stbProgressPanel1->text().contains(QStringLiteral("21 ms")))
        << ui->stbProgressPanel1->text().toStdString();
    // Kept with the chart's song.
    EXPECT_EQ(ReadChartSong(settings(), path("a.juv")).offsetMs, 21);
}

TEST_F(DetectTempoTest, ASongThatCannotBeReadSaysWhyAndOffersNothing)
{
    open();
    const QString file = path(QStringLiteral("noise.ogg"));
    QFile garbage(file);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Twenty thousand 'x' bytes are not a readable audio stream. setSong still succeeds; the
    // failure shows up only once decoding ends, as songProblem.
    garbage.write(QByteArray(20000, 'x'));
    garbage.close();
    ASSERT_TRUE(playback().setSong({file, 0}).isOk());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playback().isDecoding(); }, 30000));
    ASSERT_FALSE(playback().songProblem().isEmpty());

    whenShown<DetectTempoDialog>([&](DetectTempoDialog &d) {
        // The window shows the decoding problem as its status, starts no detection, and leaves Fit
        // and Apply disabled because there is no audio.
        EXPECT_EQ(lblStatus(d)->text(), playback().songProblem());
        EXPECT_FALSE(d.isWorking());
        EXPECT_FALSE(cmdFitChart(d)->isEnabled());
        EXPECT_FALSE(cmdApply(d)->isEnabled());
        cmdClose(d)->click();
    });
    item("mnuSongDetectTempo")->trigger();
}

// Every tempo edge through the window's fit: refused with the tempo named
// before any work starts, or a fit inside the song's length that is said to
// leave the chart outside the song and is applied only when the user says so.
TEST_F(DetectTempoTest, TheFitRefusesATempoNoSongHasAndAsksBeforeApplyingOneOutsideTheSong)
{
    open();
    giveSong(MakeSong({100, 0, 12, {Kicks, Snares}}));
    // The song's length in ms comes from its decoded frame count. Accepted fits must place the
    // offset within this span in either direction.
    const double songMs = 1000.0 * double(playback().decodedSong()->frames()) / SampleRate;
    const struct
    {
        const char *tempo;
        bool refused;
    } cases[] = {{"0", true},     {"0.001", true}, {"1e-300", true}, {"1", false},
                 {"1999", false}, {"2001", true},  {"1e308", true},  {"inf", true},
                 {"nan", true}};
    whenShown<DetectTempoDialog>([&](DetectTempoDialog &d) {
        ASSERT_TRUE(waitDone(d));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.tempo);
            // Steps far apart: at a slow tempo the chart spans days.
            setChart(QString::fromLatin1(c.tempo), {"#001:1000", "#998:1000", "#999:1000"});
            prompt.messages.clear();
            prompt.answers = {Answer::Ok};
            const qsizetype listed = d.candidates().size();
            cmdFitChart(d)->click();
            if (c.refused) {
                EXPECT_FALSE(d.isWorking());
                ASSERT_EQ(prompt.messages.size(), 1);
                EXPECT_TRUE(prompt.messages.front().text.contains(
                    QStringLiteral("テンポ「%1」").arg(c.tempo)))
                    << prompt.messages.front().text.toStdString();
                // A refused tempo starts no work and leaves the list as it was.
                EXPECT_EQ(d.candidates().size(), listed);
                continue;
            }
            // No message is expected for an accepted fit, so the answers are cleared before
            // waiting.
            prompt.answers.clear();
            ASSERT_TRUE(waitDone(d));
            // The fit, and a farther one that fits better when there is one.
            ASSERT_GE(d.candidates().size(), listed + 1) << lblStatus(d)->text().toStdString();
            const BeatCandidate fit = d.candidates().front();
            EXPECT_LE(std::abs(fit.offsetMs), songMs);
            EXPECT_TRUE(lblStatus(d)->text().contains(QStringLiteral("曲の外")))
                << lblStatus(d)->text().toStdString();
            // Apply asks first; No leaves the chart and its song as they are.
            ASSERT_EQ(lvwCandidates(d)->currentItem(), lvwCandidates(d)->topLevelItem(0));
            prompt.answers = {Answer::No};
            cmdApply(d)->click();
            ASSERT_EQ(prompt.messages.size(), 1);
            // A fit that leaves the chart outside the song asks Yes/No before applying. The No
            // answer leaves the typed tempo and the song's offset of 0 unchanged.
            EXPECT_EQ(prompt.messages.front().buttons, Buttons::YesNo);
            EXPECT_EQ(window->document().header().tempo, QString::fromLatin1(c.tempo));
            EXPECT_EQ(playback().song().offsetMs, 0);
        }
        cmdClose(d)->click();
    });
    item("mnuSongDetectTempo")->trigger();
}
