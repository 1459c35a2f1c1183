#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/MainWindowFixture.h"
#include "support/SynthSong.h"

#include "audio/WavFile.h"
#include "chart/view/ChartLayout.h"
#include "session/ChartPlayback.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "settings/PlaytestSettings.h"
#include "ui/dialogs/PlayResultDialog.h"
#include "ui/dialogs/PlaytestOptionsDialog.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeySequenceEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// At 150 a beat lasts 400 ms: bar 1's four quarter steps sound at 0, 400,
// 800 and 1200 ms after bar 1 begins.
const QStringList FourQuarters{QStringLiteral("#001:1248")};

class PlaytestTest : public PlayingMainWindowFixture
{
protected:
    ChartView *startView()
    {
        open();
        setChart(QStringLiteral("150"), FourQuarters);
        window->document().undoStack()->clear();
        window->showChartView();
        ChartViewWindow *viewWindow = window->chartView();
        QApplication::setActiveWindow(viewWindow);
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewWindow));
        viewWindow->view()->setCursorRow(0);
        return viewWindow->view();
    }

    // The device has played up to a time after the play began (at frame 0,
    // bar 1 without a song); stamps after `clockMs` on the input clock are
    // that moment.
    void playedTo(double ms, quint64 clockMs)
    {
        sound.played = qint64(ms * SampleRate / 1000);
        elapsed.nanoseconds = qint64(clockMs) * 1'000'000;
        playback().player().refresh();
    }

    static void press(ChartView *view, int key, quint64 stampMs)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        event.setTimestamp(stampMs);
        QCoreApplication::sendEvent(view, &event);
    }

    // The results window's list, read when it shows; then it closes.
    QStringList resultsAfterTheEnd(const std::function<void(PlayResultDialog &)> &more = {})
    {
        QStringList rows;
        whenShown<PlayResultDialog>([&](PlayResultDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmPlayResult"));
            auto *list = FindNamed<QListWidget>(d, QLatin1String("lstJudgements"));
            for (int i = 0; list && i < list->count(); ++i)
                rows << list->item(i)->text();
            if (more)
                more(d);
            d.accept();
        });
        QCoreApplication::processEvents();
        return rows;
    }

    static QStringList counts(int marvelous, int perfect, int miss)
    {
        return {QStringLiteral("マーベラス\t%1").arg(marvelous), QStringLiteral("パーフェクト\t%1").arg(perfect),
                QStringLiteral("グレート\t0"), QStringLiteral("グッド\t0"), QStringLiteral("ブー\t0"),
                QStringLiteral("ミス\t%1").arg(miss)};
    }
};

} // namespace

TEST_F(PlaytestTest, AutoplayHitsEveryStepBestAndWithoutKeysEveryStepIsMissed)
{
    ChartView *view = startView();
    item("mnuViewAutoplay")->trigger();
    EXPECT_TRUE(item("mnuViewAutoplay")->isChecked());
    QTest::keyClick(view, Qt::Key_F7);
    ASSERT_TRUE(playback().isPlaying());
    EXPECT_TRUE(window->chartView()->statusText().startsWith(QStringLiteral("テストプレイ中")));
    playedTo(0, 1000);
    playedTo(500, 1500);
    EXPECT_FALSE(view->playFlash().isEmpty()); // rows 0 and 1 were judged
    playedTo(120'000, 2000); // past any end
    EXPECT_FALSE(playback().isPlaying());
    QString score;
    const QStringList autoplayed = resultsAfterTheEnd([&](PlayResultDialog &d) {
        score = FindNamed<QLabel>(d, QLatin1String("lblScore"))->text();
        // Every press on time: nothing to move the offset by.
        EXPECT_FALSE(FindNamed<QPushButton>(d, QLatin1String("cmdApplyOffset"))->isEnabled());
    });
    EXPECT_EQ(autoplayed, counts(4, 0, 0));
    EXPECT_TRUE(score.endsWith(QStringLiteral("1,500"))) << score.toStdString(); // a full combo of 4
    EXPECT_FALSE(window->chartView()->statusText().startsWith(QStringLiteral("テストプレイ中")));

    item("mnuViewAutoplay")->trigger();
    EXPECT_FALSE(item("mnuViewAutoplay")->isChecked());
    view->setCursorRow(0); // the play left it at the chart's end
    item("mnuViewPlaytest")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    playedTo(0, 3000);
    playedTo(120'000, 4000);
    EXPECT_EQ(resultsAfterTheEnd(), counts(0, 0, 4));
    EXPECT_EQ(window->document().lines(), FourQuarters);
}

TEST_F(PlaytestTest, KeysAreJudgedByTheirStampsAndAnEditKeyEndsThePlayUnedited)
{
    ChartView *view = startView();
    // A song whose bar 1 begins 100 ms in, so the median can move the offset.
    const QString file = path(QStringLiteral("song.wav"));
    const std::shared_ptr<const Pcm> song = MakeSilence(5);
    ASSERT_TRUE(WriteWavFile(file, Mixer(song, {}, {}), 0, song->frames()));
    ASSERT_TRUE(playback().setSong({file, 100}).isOk());
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback().decodedSong() != nullptr; }, 30000));

    QTest::keyClick(view, Qt::Key_F7);
    ASSERT_TRUE(playback().isPlaying());
    playedTo(0, 6000); // bar 1 (100 ms into the song) sounds at 6 s on the input clock
    elapsed.nanoseconds = 7'000'000'000;
    press(view, Qt::Key_D, 6000 + 12);     // row 0 (1P Left), 12 ms late: Marvelous
    press(view, Qt::Key_Down, 6400 + 30);  // row 1 (1P Back) by the second set, 30 late: Perfect
    press(view, Qt::Key_J, 6800 - 100);    // row 2 (1P Front), 100 early: Good
    EXPECT_TRUE(view->playFlash().startsWith(QStringLiteral("グッド"))) << view->playFlash().toStdString();
    // M would mirror the selection: it ends the play instead, and edits nothing.
    playedTo(1000, 7000);
    QTest::keyClick(view, Qt::Key_M);
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_EQ(window->document().lines(), FourQuarters);

    const QStringList rows = resultsAfterTheEnd([&](PlayResultDialog &d) {
        const QString errors = FindNamed<QLabel>(d, QLatin1String("lblErrors"))->text();
        // Errors 12, 30 and -100: the median is 12 ms late.
        EXPECT_TRUE(errors.contains(QStringLiteral("+12.0"))) << errors.toStdString();
        QPushButton *apply = FindNamed<QPushButton>(d, QLatin1String("cmdApplyOffset"));
        ASSERT_TRUE(apply->isEnabled());
        apply->click();
        EXPECT_FALSE(apply->isEnabled());
    });
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringLiteral("マーベラス\t1"));
    EXPECT_EQ(rows[1], QStringLiteral("パーフェクト\t1"));
    EXPECT_EQ(rows[3], QStringLiteral("グッド\t1"));
    // Row 3 at 1300 was never reached: not played, not missed.
    EXPECT_EQ(rows[5], QStringLiteral("ミス\t0"));
    EXPECT_EQ(playback().song().offsetMs, 112);
    QUndoStack *history = window->document().undoStack();
    EXPECT_EQ(history->undoText(), QStringLiteral("オフセットに反映"));
    history->undo();
    EXPECT_EQ(playback().song().offsetMs, 100);
}

TEST_F(PlaytestTest, TheKeysAndWindowsAreTheUsersOwn)
{
    ChartView *view = startView();
    // Set up in the options: A for 1P Left, and a Marvelous only 5 ms wide.
    prompt.answers = {Answer::Ok};
    whenShown<PlaytestOptionsDialog>([&](PlaytestOptionsDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmPlaytestOptions"));
        auto *key1 = FindNamed<QKeySequenceEdit>(d, QLatin1String("txtKey1"));
        EXPECT_EQ(key1->keySequence(), QKeySequence(Qt::Key_D));
        // A key used twice is refused, said, and the window stays.
        key1->setKeySequence(QKeySequence(Qt::Key_F));
        FindNamed<QPushButton>(d, QLatin1String("cmdOK"))->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.messages.size(), 1);
        key1->setKeySequence(QKeySequence(Qt::Key_A));
        FindNamed<QDoubleSpinBox>(d, QLatin1String("txtWindow1"))->setValue(5);
        FindNamed<QPushButton>(d, QLatin1String("cmdOK"))->click();
    });
    item("mnuOptionPlaytest")->trigger();
    const PlaytestPreferences kept = ReadPlaytestPreferences(settings());
    EXPECT_EQ(kept.keys.value(0), QStringLiteral("A"));
    EXPECT_EQ(kept.windowsMs[0], 5);

    item("mnuViewPlaytest")->trigger();
    ASSERT_TRUE(playback().isPlaying());
    playedTo(0, 6000);
    elapsed.nanoseconds = 7'000'000'000;
    press(view, Qt::Key_A, 6000 + 12); // row 0 (1P Left), 12 late: Perfect now
    playedTo(1000, 7000);
    press(view, Qt::Key_D, 7000);      // no longer a step key: it ends the play
    EXPECT_FALSE(playback().isPlaying());
    const QStringList rows = resultsAfterTheEnd();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1], QStringLiteral("パーフェクト\t1"));
}
