#include "settings/SettingsFile.h"
#include "formats/juv/RecoveryFile.h"
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"
#include "session/Autosave.h"
#include "ui/dialogs/CopyBarsDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/MusicInfoDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class HistoryAndRecoveryTest : public MainWindowFixture
{
protected:
    QString recoveryDirectory; // empty: the window's own

    Services services() override
    {
        Services s = MainWindowFixture::services();
        s.recoveryDirectory = recoveryDirectory;
        return s;
    }

    void input(const QString &bar, bool step = true)
    {
        ui->txtBar->setText(bar);
        ui->chkLeft[0]->setChecked(step);
        ui->cmdInput->click();
    }
};

} // namespace

TEST_F(HistoryAndRecoveryTest, EachKindOfChangeIsUndoneAndRedoneExactly)
{
    open();
    window->session().setLastPlayerKind(1);
    struct Step { const char *name; std::function<void()> change; };
    const Step steps[] = {
        {"input", [&] { input("3"); }},
        {"input over", [&] { input("3", false); }},
        {"delete", [&] { ui->txtBar->setText("3"); ui->cmdDelete->click(); }},
        {"input 2", [&] { input("2"); }},
        {"slide", [&] {
             prompt.inputs.push_back("2");
             ui->mnuStepSlide->trigger();
         }},
        {"copy", [&] {
             whenShown<CopyBarsDialog>([](CopyBarsDialog &d) {
                 FindNamed<QLineEdit>(d, QStringLiteral("txtSourceStart"))->setText("4");
                 FindNamed<QLineEdit>(d, QStringLiteral("txtSourceEnd"))->setText("4");
                 FindNamed<QLineEdit>(d, QStringLiteral("txtTarget"))->setText("9");
                 FindNamed<QPushButton>(d, QStringLiteral("cmdStart"))->click();
             });
             ui->mnuStepBarCopy->trigger();
         }},
        {"convert", [&] { ui->mnuStepConvertToCouple->trigger(); }},
        {"song info", [&] {
             prompt.answers.push_back(Answer::Yes); // the 2P lines go
             whenShown<MusicInfoDialog>([](MusicInfoDialog &d) {
                 FindNamed<QLineEdit>(d, QStringLiteral("txtTitle"))->setText("Title");
                 FindNamed<QComboBox>(d, QStringLiteral("cboPlayers"))->setCurrentIndex(0);
                 d.close();
             });
             ui->mnuSongEditInfo->trigger();
         }},
        {"empty bar", [&] { input("6", false); }},
        {"compress", [&] { ui->mnuStepCompress->trigger(); }},
    };
    QList<Chart> states{window->document().chart()};
    for (const Step &step : steps) {
        window->applyRules();
        step.change();
        EXPECT_NE(window->document().chart(), states.last()) << step.name;
        states << window->document().chart();
    }
    EXPECT_EQ(window->document().header().songTitle, QStringLiteral("Title"));

    for (int i = states.size() - 2; i >= 0; --i) {
        ASSERT_TRUE(ui->mnuEditUndo->isEnabled()) << i;
        ui->mnuEditUndo->trigger();
        EXPECT_EQ(window->document().chart(), states[i]) << "undo " << steps[i].name;
    }
    EXPECT_FALSE(ui->mnuEditUndo->isEnabled());
    EXPECT_FALSE(window->document().isDirty()); // back at the chart as started

    for (int i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(ui->mnuEditRedo->isEnabled()) << i;
        ui->mnuEditRedo->trigger();
        EXPECT_EQ(window->document().chart(), states[i]) << "redo " << steps[i - 1].name;
    }
    EXPECT_FALSE(ui->mnuEditRedo->isEnabled());
}

TEST_F(HistoryAndRecoveryTest, DirtyFlagFollowsTheHistoryThroughSaving)
{
    open();
    input("1");
    input("2");
    prompt.savePaths.push_back(path("a.JUV"));
    prompt.answers.push_back(Answer::No); // not MSD-Style
    ASSERT_TRUE(host().saveChart());
    EXPECT_FALSE(window->document().isDirty());

    ui->mnuEditUndo->trigger();
    EXPECT_TRUE(window->document().isDirty());
    ui->mnuEditRedo->trigger();
    EXPECT_FALSE(window->document().isDirty()); // the state on disk again
    ui->mnuEditUndo->trigger();
    ui->mnuEditUndo->trigger();
    EXPECT_TRUE(window->document().isDirty());

    // Delete of a bar that is not there still marks the chart, and undo takes that back.
    ui->mnuEditRedo->trigger();
    ui->mnuEditRedo->trigger();
    ASSERT_FALSE(window->document().isDirty());
    ui->txtBar->setText("77");
    ui->cmdDelete->click();
    EXPECT_TRUE(window->document().isDirty());
    ui->mnuEditUndo->trigger();
    EXPECT_FALSE(window->document().isDirty());

    // New starts a history of its own.
    input("5");
    prompt.answers.push_back(Answer::No); // do not save
    ui->mnuFileNew->trigger();
    EXPECT_FALSE(ui->mnuEditUndo->isEnabled());
    EXPECT_FALSE(ui->mnuEditRedo->isEnabled());
}

TEST_F(HistoryAndRecoveryTest, UndoKeysBelongToTheWindowAlsoInTheBarBox)
{
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    input("4");
    ui->txtBar->setFocus();
    QTest::keyClicks(ui->txtBar, "9");
    QTest::keyClick(ui->txtBar, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->document().lineCount(), 0);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("59")); // the scratch area stays
    QTest::keyClick(ui->txtBar, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->document().lines(), QStringList{"#004:1000"});
}

TEST_F(HistoryAndRecoveryTest, AFailingAutosaveIsSaidOnceAndTriedAgain)
{
    open();
    Autosave &autosave = window->autosave();
    const QString recovery = autosave.recoveryPath();
    ASSERT_TRUE(QDir().mkpath(recovery)); // a directory in the file's way
    input("1");
    const qsizetype before = prompt.messages.size();
    prompt.answers.push_back(Answer::Ok);
    EXPECT_FALSE(autosave.saveNow());
    ASSERT_EQ(prompt.messages.size(), before + 1);
    EXPECT_TRUE(prompt.messages.last().text.contains(recovery))
        << prompt.messages.last().text.toStdString();
    EXPECT_TRUE(autosave.isPending()); // tried again a minute later
    EXPECT_FALSE(autosave.saveNow());
    EXPECT_EQ(prompt.messages.size(), before + 1); // not again while it keeps failing

    ASSERT_TRUE(QDir(recovery).removeRecursively());
    EXPECT_TRUE(autosave.saveNow());
    EXPECT_TRUE(QFileInfo(recovery).isFile());
    ASSERT_TRUE(QFile::remove(recovery));
    ASSERT_TRUE(QDir().mkpath(recovery));
    prompt.answers.push_back(Answer::Ok);
    EXPECT_FALSE(autosave.saveNow());
    EXPECT_EQ(prompt.messages.size(), before + 2); // a new failure after a good write is said
}

TEST_F(HistoryAndRecoveryTest, NoPlaceForARecoveryFileIsSaidOnceTheChartChanges)
{
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where a folder must go
    recoveryDirectory = path("blocker/recovery");
    open();
    EXPECT_TRUE(prompt.messages.isEmpty()); // nothing to keep yet
    input("1");
    prompt.answers.push_back(Answer::Ok);
    EXPECT_FALSE(window->autosave().saveNow());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.last().text.contains(recoveryDirectory));
    EXPECT_FALSE(window->autosave().saveNow());
    EXPECT_EQ(prompt.messages.size(), 1);
}

TEST_F(HistoryAndRecoveryTest, AutosaveKeepsUnsavedWorkForTheNextStart)
{
    open();
    QString recovery = window->autosave().recoveryPath();
    EXPECT_FALSE(window->autosave().saveNow()); // nothing unsaved yet
    // A named chart, changed afterwards.
    prompt.savePaths.push_back(path("named chart.JUV"));
    prompt.answers.push_back(Answer::No);
    input("7");
    ASSERT_TRUE(host().saveChart());
    EXPECT_FALSE(window->autosave().isPending()); // a saved chart wakes nobody
    input("8");
    EXPECT_TRUE(window->autosave().isPending());
    window->autosave().setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(recovery); }, 5000));
    EXPECT_FALSE(window->autosave().isPending()); // written: idle until the next change
    const Chart unsaved = window->document().chart();

    // A second editor started meanwhile leaves the first one's live work alone.
    {
        Services services{&prompt, &beeper, &launcher, &clock, dir.path(), dir.path()};
        EditorParts editor(services);
        MainWindow &second = *editor.window;
        second.start(QString());
        EXPECT_EQ(prompt.messages.size(), 1); // only the style question of the save
        EXPECT_NE(second.autosave().recoveryPath(), recovery);
    }
    EXPECT_TRUE(QFile::exists(recovery));
    window.reset(); // the program ends without closing: a crash

    prompt.answers.push_back(Answer::Yes);
    open();
    ASSERT_EQ(prompt.messages.size(), 2); // the style question of the save, then this
    EXPECT_EQ(prompt.messages.last().text,
              QStringLiteral("前回保存されなかった譜面が残っています。復元しますか？"));
    EXPECT_EQ(prompt.messages.last().buttons, Buttons::YesNo);
    EXPECT_EQ(prompt.messages.last().icon, Icon::Question);
    EXPECT_EQ(window->document().lines(), unsaved.lines);
    EXPECT_EQ(window->document().fileName(), path("named chart.JUV"));
    EXPECT_TRUE(window->document().isDirty());
    EXPECT_EQ(window->windowTitle(), "QUIV Step Editor - " + path("named chart.JUV"));
    // Offered once: the recovered work lives on in this editor's own file.
    EXPECT_FALSE(QFile::exists(recovery));
    recovery = window->autosave().recoveryPath();
    EXPECT_TRUE(QFile::exists(recovery));

    // Saving writes the chart and nothing of the recovery file, which goes.
    prompt.answers.push_back(Answer::No);
    ASSERT_TRUE(host().saveChart());
    EXPECT_FALSE(QFile::exists(recovery));
    EXPECT_FALSE(ReadBytes(path("named chart.JUV")).contains("VOSKE-RECOVERY"));

    // No at the question removes the file.
    input("9");
    ASSERT_TRUE(window->autosave().saveNow());
    window.reset();
    prompt.answers.push_back(Answer::No);
    open();
    EXPECT_FALSE(QFile::exists(recovery));
    EXPECT_EQ(window->document().lineCount(), 0);

    // A normal exit leaves none behind.
    input("1");
    recovery = window->autosave().recoveryPath();
    ASSERT_TRUE(window->autosave().saveNow());
    prompt.answers.push_back(Answer::No); // do not save
    window->close();
    EXPECT_FALSE(QFile::exists(recovery));
}

TEST_F(HistoryAndRecoveryTest, DroppingAChartOpensItAfterTheUnsavedChangesQuestion)
{
    const QString chart = path("dropped.JUV");
    WriteBytes(chart, "#Title Dropped\r\n#Basic\r\n\r\n#001:1000\r\n");
    open();
    input("3");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(chart)});
    // A drag enters, then drops, as the window system delivers them.
    const auto drop = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        // The opening runs once the drop is over and asks the question first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompt.answers.empty(); }));
    };

    prompt.answers.push_back(Answer::Cancel);
    drop();
    EXPECT_EQ(window->document().lines(), QStringList{"#003:1000"});

    prompt.answers.push_back(Answer::No);
    drop();
    EXPECT_EQ(window->document().lines(), QStringList{"#001:1000"});
    EXPECT_EQ(window->document().fileName(), chart);
    EXPECT_EQ(prompt.messages.size(), 2);
}

TEST_F(HistoryAndRecoveryTest, ARecoveryFileThatCannotBeReadIsSaidAndKept)
{
    // Left by an editor that ended abnormally: a slot's file without its lock.
    const QString recovery = dir.filePath("recovery-1.JUV");
    const QString cannotRead = QStringLiteral("復元ファイルを読み込めません。\r\n") + recovery;
    // No recovery file: Yes restores nothing and says so, and the file stays.
    WriteBytes(recovery, "#Title damaged\r\n");
    prompt.answers = {Answer::Yes, Answer::Ok};
    open();
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[1].text, cannotRead + ": No chart could be recovered from it");
    EXPECT_EQ(window->document().lineCount(), 0);
    EXPECT_FALSE(window->document().isDirty());
    EXPECT_EQ(ReadBytes(recovery), QByteArray("#Title damaged\r\n"));

    // A directory named like a recovery file is neither offered nor in the way.
    window.reset();
    ASSERT_TRUE(QFile::remove(recovery));
    ASSERT_TRUE(QDir().mkdir(recovery));
    prompt.messages.clear();
    open();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_NE(window->autosave().recoveryPath(), recovery);
    EXPECT_TRUE(QFileInfo(recovery).isDir());
}
