/*
 * Checks ChartSession's open, save, save-as, recovery and import against the scripted prompt,
 * clock and files of SessionFixture. Each test calls session methods, passing the LongRunner from
 * run() where one is needed. It then checks the Result (ok, cancelled, or failed with a reason),
 * the document's file name and dirty state, the signals emitted, and the recent files kept in the
 * settings file. The prompt's answers and save paths are consumed in the order the session asks,
 * so each case also fixes which questions come and in what order. make() is called wherever a case
 * needs a new session.
 */
#include "session/Autosave.h"
#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "formats/juv/RecoveryFile.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsFile.h"

#include "support/Fakes.h"
#include "support/SessionFixture.h"
#include "support/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Reasons are checked against these openings. ReadFailed already ends in CRLF and the path follows
// it directly; after WriteFailed the cases add CRLF, the path and ": ".
const QString ReadFailed = QStringLiteral("ファイル読み込みに失敗しました。\r\n");
const QString WriteFailed = QStringLiteral("ファイル書き込みに失敗しました。");

// The session on scripted services in a fresh program directory.
class ChartSessionTest : public SessionFixture
{
protected:
    // Counts the calls to the runners that run() hands out.
    int runs = 0;

    // Runs the work as the window does when no other long operation runs.
    LongRunner run()
    {
        // Runs the work at once through RunWithoutProgress and passes its result on. A runner that
        // returns false without running the work makes open cancelled, as the open test shows.
        return [this](const std::function<void(ProgressSink &)> &work) {
            ++runs;
            return RunWithoutProgress(work);
        };
    }

    // A change that is not saved.
    void change()
    {
        // Goes through record with a label, as an edit would, so the document counts the line as
        // unsaved.
        session->document().record(QStringLiteral("入力"), [this] {
            session->document().addLine(QStringLiteral("#001:1000"));
            return true;
        });
    }

    // A small chart in CRLF lines: title, tempo, a blank line and one bar line. The tests tell
    // which version is on disk by its title.
    void writeChart(const QString &file, const QByteArray &title)
    {
        WriteBytes(file, "#Title " + title + "\r\n#Tempo 150\r\n\r\n#001:1000\r\n");
    }
};

TEST_F(ChartSessionTest, SaveChangesFirstAsksOnlyWithChangesAndSavesOnYes)
{
    // answers lists the replies in the order asked: first to the save question, then to
    // MSD-Style's. savePath feeds the name dialog, and nullopt means no name was given. failure is
    // only a prefix of the expected reason.
    const struct Case
    {
        const char *name;
        bool dirty;
        std::deque<Answer> answers;
        std::optional<QString> savePath;
        enum { IsOk, IsCancelled, IsFailed } outcome;
        QString failure;
        bool written;
    } cases[] = {
        {"clean: nothing asked", false, {}, {}, Case::IsOk, {}, false},
        {"No: nothing written", true, {Answer::No}, {}, Case::IsOk, {}, false},
        {"Cancel", true, {Answer::Cancel}, {}, Case::IsCancelled, {}, false},
        {"Yes, no name given", true, {Answer::Yes}, std::nullopt, Case::IsCancelled, {}, false},
        // Cancel at the MSD-Style question still says the chart was not written.
        {"Yes, MSD-Style question cancelled", true, {Answer::Yes, Answer::Cancel},
         path("a.JUV"), Case::IsFailed, WriteFailed, false},
        {"Yes, written", true, {Answer::Yes, Answer::No}, path("a.JUV"), Case::IsOk, {}, true},
        {"Yes, the write fails", true, {Answer::Yes, Answer::No}, path("gone/a.JUV"),
         Case::IsFailed, WriteFailed + QStringLiteral("\r\n") + path("gone/a.JUV") + ": ", false},
    };
    // Every case starts on a new session with a.JUV removed, so a file written by an earlier case
    // cannot count.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        make();
        QFile::remove(path("a.JUV"));
        if (c.dirty)
            change();
        prompt.messages.clear();
        prompt.answers = c.answers;
        prompt.savePaths = {c.savePath};
        const Result<void> result = session->saveChangesFirst(run());
        EXPECT_EQ(result.isOk(), c.outcome == Case::IsOk);
        EXPECT_EQ(result.isCancelled(), c.outcome == Case::IsCancelled);
        EXPECT_EQ(result.isFailed(), c.outcome == Case::IsFailed);
        if (c.outcome == Case::IsFailed) {
            // startsWith, because the failing-write reason goes on after ": " with the system's
            // own text.
            EXPECT_TRUE(result.reason().startsWith(c.failure)) << result.reason().toStdString();
        }
        // One message per scripted answer: none for a clean chart, two when MSD-Style's question
        // follows.
        EXPECT_EQ(prompt.messages.size(), qsizetype(c.answers.size()));
        if (c.dirty) {
            EXPECT_EQ(prompt.messages.first().text,
                      QStringLiteral("ファイルが保存されていません。保存しますか？"));
        }
        // "gone/a.JUV" cannot be written because the folder "gone" does not exist.
        EXPECT_EQ(QFile::exists(path("a.JUV")), c.written);
        // The chart is about to go, so a chart written here stays marked as changed.
        EXPECT_EQ(session->document().isDirty(), c.dirty);
        if (c.written) {
            EXPECT_EQ(ReadRecentFiles(settings()).value(0), path("a.JUV"));
        }
    }
}

TEST_F(ChartSessionTest, AFailingOpenSaysWhyAndKeepsTheOpenChart)
{
    writeChart(path("kept.JUV"), "Kept");
    ASSERT_TRUE(session->open(path("kept.JUV"), run()));
    change();
    // A folder with a chart's name gives the "not a plain file" refusal rather than a missing-file
    // error.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.JUV")));
    EXPECT_TRUE(WriteRecentFiles(settings(), {path("missing.JUV"), path("folder.JUV"), path("kept.JUV")}));

    QSignalSpy replaced(session.get(), &ChartSession::chartReplaced);
    const struct
    {
        QString file;
        QString reason;
    } cases[] = {
        {path("missing.JUV"), ": cannot open for reading: No such file or directory"},
        {path("folder.JUV"), ": not a plain file"},
    };
    for (const auto &c : cases) {
        const Result<void> opened = session->open(c.file, run());
        ASSERT_TRUE(opened.isFailed());
        // The reason is ReadFailed, then the path, then the cause. The chart already open must
        // stay untouched.
        EXPECT_EQ(opened.reason(), ReadFailed + c.file + c.reason);
        // Drops only the path that no longer exists; folder.JUV is still on disk and stays.
        session->forgetRecentIfGone(c.file);
    }
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(session->document().fileName(), path("kept.JUV"));
    EXPECT_EQ(session->document().header().songTitle, QStringLiteral("Kept"));
    EXPECT_TRUE(session->document().isDirty());
    // A file that has gone leaves the recent files; one still there stays.
    EXPECT_EQ(session->recentFiles(), (QStringList{path("folder.JUV"), path("kept.JUV")}));
}

TEST_F(ChartSessionTest, OpenTakesTheChartAsItsOwnOrNothingWhenItMayNotRun)
{
    writeChart(path("b.JUV"), "Song B");
    change();
    QSignalSpy replaced(session.get(), &ChartSession::chartReplaced);
    QSignalSpy recent(session.get(), &ChartSession::recentFilesChanged);

    const LongRunner refuse = [](const std::function<void(ProgressSink &)> &) { return false; };
    // The refusing runner never runs the work, so open is cancelled and nothing is loaded.
    EXPECT_TRUE(session->open(path("b.JUV"), refuse).isCancelled());
    EXPECT_TRUE(session->document().fileName().isEmpty());
    EXPECT_EQ(replaced.count(), 0);

    ASSERT_TRUE(session->open(path("b.JUV"), run()));
    EXPECT_EQ(session->document().fileName(), path("b.JUV"));
    EXPECT_EQ(session->document().header().songTitle, QStringLiteral("Song B"));
    EXPECT_EQ(session->document().lines(), QStringList{QStringLiteral("#001:1000")});
    EXPECT_FALSE(session->document().isDirty());
    // A freshly opened chart is clean and has nothing to undo. Opening emits chartReplaced once
    // and recentFilesChanged once, carrying the same list the settings file now holds.
    EXPECT_FALSE(session->document().undoStack()->canUndo());
    EXPECT_EQ(replaced.count(), 1);
    ASSERT_EQ(recent.count(), 1);
    EXPECT_EQ(recent[0][0].toStringList(), QStringList{path("b.JUV")});
    EXPECT_EQ(ReadRecentFiles(settings()), QStringList{path("b.JUV")});
}

TEST_F(ChartSessionTest, SaveAndSaveAsNameTheFileOnlyOnceItIsWritten)
{
    change();
    QSignalSpy saved(session.get(), &ChartSession::saved);

    // Untitled: Save asks for a name, which the chart keeps even when the
    // write fails, so the next Save uses it.
    prompt.savePaths = {path("gone/a.JUV")};
    // No answers the MSD-Style question. The write then fails because the folder is missing.
    prompt.answers = {Answer::No};
    Result<void> result = session->save(run());
    ASSERT_TRUE(result.isFailed());
    EXPECT_TRUE(result.reason().startsWith(WriteFailed + QStringLiteral("\r\n") + path("gone/a.JUV") + ": "))
        << result.reason().toStdString();
    EXPECT_EQ(session->document().fileName(), path("gone/a.JUV"));
    EXPECT_TRUE(session->document().isDirty());
    EXPECT_EQ(saved.count(), 0);

    // Save As to a place that cannot take the file keeps the old name.
    prompt.savePaths = {path("gone/b.JUV")};
    prompt.answers = {Answer::No};
    // A failing Save As keeps the name gone/a.JUV rather than taking gone/b.JUV.
    EXPECT_TRUE(session->saveAs(run()).isFailed());
    EXPECT_EQ(session->document().fileName(), path("gone/a.JUV"));

    // Cancel at the MSD-Style question writes nothing and says nothing.
    prompt.savePaths = {path("b.JUV")};
    prompt.answers = {Answer::Cancel};
    EXPECT_TRUE(session->saveAs(run()).isCancelled());
    EXPECT_FALSE(QFile::exists(path("b.JUV")));

    prompt.savePaths = {path("b.JUV")};
    prompt.answers = {Answer::No};
    ASSERT_TRUE(session->saveAs(run()));
    EXPECT_EQ(session->document().fileName(), path("b.JUV"));
    EXPECT_FALSE(session->document().isDirty());
    EXPECT_EQ(saved.count(), 1);
    // The saved text ends with the blank line and the bar line that change() added.
    EXPECT_TRUE(ReadBytes(path("b.JUV")).endsWith("\r\n\r\n#001:1000\r\n"));
    EXPECT_EQ(ReadRecentFiles(settings()).value(0), path("b.JUV"));
    // The file dialog starts from the file of its last use.
    EXPECT_EQ(prompt.saveRequests.last().fileName, path("b.JUV"));
}

TEST_F(ChartSessionTest, ARecoveryFileIsOfferedOnceAndOpensUnsavedUnderItsName)
{
    Chart chart;
    chart.header.songTitle = QStringLiteral("Lost work");
    chart.lines = {QStringLiteral("#004:0100")};
    // The recovery file stores the chart together with the name it was being edited under. The
    // recovered chart must come back under work.JUV, still unsaved, and the recovery file must be
    // gone.
    ASSERT_TRUE(WriteRecoveryFile(path("recovery-1.JUV"), chart, path("work.JUV"), clock));
    make(); // an editor started after the one that left it

    prompt.answers = {Answer::Yes};
    const Result<bool> recovered = session->recover();
    ASSERT_TRUE(recovered);
    EXPECT_TRUE(recovered.value());
    EXPECT_EQ(session->document().fileName(), path("work.JUV"));
    EXPECT_EQ(session->document().lines(), chart.lines);
    EXPECT_TRUE(session->document().isDirty());
    EXPECT_FALSE(QFile::exists(path("recovery-1.JUV")));

    // Offered once only; this editor ends normally.
    session->end();
    // Once the session has ended normally, a new session finds no recovery file. recover reports
    // false and asks nothing, so the one message is the first offer.
    make();
    const Result<bool> again = session->recover();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again.value());
    EXPECT_EQ(prompt.messages.size(), 1);
}

TEST_F(ChartSessionTest, ARecoveryFileThatCannotBeReadIsFailedAndKept)
{
    // Bytes that are no recovery file: the failure names the file, the file stays on disk, and the
    // document stays untitled.
    WriteBytes(path("recovery-1.JUV"), "not a recovery file");
    make();
    prompt.answers = {Answer::Yes};
    const Result<bool> recovered = session->recover();
    ASSERT_TRUE(recovered.isFailed());
    EXPECT_EQ(recovered.reason(), QStringLiteral("復元ファイルを読み込めません。\r\n")
                                      + path("recovery-1.JUV")
                                      + QStringLiteral(": No chart could be recovered from it"));
    EXPECT_TRUE(QFile::exists(path("recovery-1.JUV")));
    EXPECT_TRUE(session->document().fileName().isEmpty());
}

TEST_F(ChartSessionTest, AnImportedChartIsUntitledAndUnsavedWithItsSong)
{
    writeChart(path("open.JUV"), "Open");
    ASSERT_TRUE(session->open(path("open.JUV"), run()));
    Chart chart;
    chart.header.songTitle = QStringLiteral("From elsewhere");
    chart.lines = {QStringLiteral("#002:0010")};
    const ChartSong song{path("song.ogg"), 120};
    // The import replaces the open chart. The result is untitled and unsaved, and the playback
    // takes the given song.
    session->importChart(chart, song);
    EXPECT_TRUE(session->document().fileName().isEmpty());
    EXPECT_TRUE(session->document().isDirty());
    EXPECT_EQ(session->document().chart(), chart);
    EXPECT_EQ(session->playback().song(), song);
}

} // namespace

TEST_F(ChartSessionTest, SaveOverAFileChangedOnDiskAsksFirst)
{
    // Answer::Ok in a case means no question is expected, because the file on disk is left as the
    // session read it.
    struct Case
    {
        const char *name;
        bool keepSizeAndTime; // only the contents tell the change
        Answer answer;        // to the question; Ok: none is expected
        bool ok;
        const char *leftInFile; // the title c.JUV holds afterwards
        const char *savedAs;   // the chart's file afterwards
    };
    const Case cases[] = {
        {"unchanged", false, Answer::Ok, true, "Mine", "c.JUV"},
        {"overwrite", false, Answer::Yes, true, "Mine", "c.JUV"},
        {"same size and time", true, Answer::Yes, true, "Mine", "c.JUV"},
        {"another name", false, Answer::No, true, "Someone else's", "other.JUV"},
        {"cancel", true, Answer::Cancel, false, "Them", "c.JUV"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("other.JUV"));
        writeChart(path("c.JUV"), "Mine");
        prompt.answers = {};
        ASSERT_TRUE(session->open(path("c.JUV"), run()));
        change();
        // Every case that expects a question has c.JUV rewritten after it was opened. "Them" is as
        // long as "Mine", and the modification time is reset as well, so in those cases only the
        // contents can show the change.
        if (c.answer != Answer::Ok) {
            const QDateTime before = QFileInfo(path("c.JUV")).lastModified();
            writeChart(path("c.JUV"), c.keepSizeAndTime ? "Them" : "Someone else's");
            if (c.keepSizeAndTime) {
                QFile file(path("c.JUV"));
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
            }
        }
        // The question first, then MSD-Style's (No), then a name when asked.
        prompt.answers.clear();
        if (c.answer != Answer::Ok)
            prompt.answers.push_back(c.answer);
        // After the question, each successful case answers No to MSD-Style. The cancel case stops
        // at the question.
        if (c.ok)
            prompt.answers.push_back(Answer::No);
        // other.JUV is used only when No to the question asks for another name.
        prompt.savePaths = {path("other.JUV")};
        prompt.messages.clear();
        const Result<void> saved = session->save(run());
        EXPECT_EQ(saved.isOk(), c.ok) << saved.reason().toStdString();
        EXPECT_EQ(session->document().fileName(), path(c.savedAs));
        // The chart stays unsaved exactly when the save did not succeed.
        EXPECT_EQ(session->document().isDirty(), !c.ok);
        if (c.answer != Answer::Ok) {
            ASSERT_FALSE(prompt.messages.empty());
            // The question starts with the file's path and offers Yes, No and Cancel.
            EXPECT_TRUE(prompt.messages.front().text.startsWith(path("c.JUV")))
                << prompt.messages.front().text.toStdString();
            EXPECT_EQ(prompt.messages.front().buttons, Buttons::YesNoCancel);
        }
        const QByteArray kept = ReadBytes(path("c.JUV"));
        // c.JUV holds "Mine" when overwritten, and another writer's text when the chart went
        // elsewhere or the save was cancelled.
        EXPECT_TRUE(kept.startsWith(QByteArray("#Title ") + c.leftInFile + "\r\n")) << kept.constData();
        if (QString(c.savedAs) == "other.JUV") {
            EXPECT_TRUE(ReadBytes(path("other.JUV")).startsWith("#Title Mine\r\n"));
        }
        // Every scripted answer was used, so the session asked neither fewer nor more questions
        // than the case expects.
        EXPECT_TRUE(prompt.answers.empty());

        // Saved, the file is the chart's again: the next Save asks nothing.
        if (c.ok) {
            // Once saved, the file on disk is taken as the chart's own again. The next Save asks
            // only MSD-Style's question.
            change();
            prompt.answers = {Answer::No};
            EXPECT_TRUE(session->save(run()).isOk());
            EXPECT_TRUE(prompt.answers.empty());
        }
    }
}
