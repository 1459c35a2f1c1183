/*
 * Drives the main window's SM import and export menu items end to end. A fake prompt answers
 * questions and file dialogs from queues and records each request and message. Export writes the
 * open chart, or it with the checked charts of the same title, and says what SM cannot express.
 * Import lets the user pick one chart or all of them, turns the choice into a new untitled chart
 * or saved files, and shows non-modal reports of what was lost. Callbacks registered with
 * whenShown act inside the chooser dialogs, and the last two tests check the dialogs' ordering,
 * selection, wrapping and copying on their own.
 */
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/MainWindowFixture.h"
#include "support/Files.h"

#include "formats/sm/SmFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/SelectSmChartDialog.h"
#include "ui/dialogs/SmReportDialog.h"
#include "ui/dialogs/SmSongChartsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Two charts this editor holds around one it does not.
const QByteArray ThreeCharts = "#TITLE:Song;\n#BPMS:0=140,16=70;\n"
                               "#NOTES:dance-single:Light:Easy:3:0:\n1000\n0000\n0100\n0000\n;\n"
                               "#NOTES:pump-single::Hard:8:0:\n10000\n00000\n00000\n00000\n;\n"
                               "#NOTES:dance-double:Heavy:Challenge:11:0:\n"
                               "10000001\n000000M0\n00000000\n00000000\n;\n";

// typeChart sets the header and two lines directly on the document rather than through the editor,
// and report finds an open report window.
class SmMenuTest : public MainWindowFixture
{
protected:
    // A chart with steps and unsaved changes, as if typed in.
    void typeChart(const QString &tempo)
    {
        ChartHeader header = window->document().header();
        header.songTitle = "Typed";
        header.tempo = tempo;
        window->document().setHeader(header);
        // The "/" line comes back in the export message as bar 2 being a step battle bar, which is
        // written as an ordinary bar.
        window->document().setLines({"#001:1000", "#002/0100"});
        // resetClean leaves the stack with no clean state, so the document reads as having unsaved
        // changes until it is saved.
        window->document().undoStack()->resetClean(); // unsaved changes
    }

    // Null when no report window exists among the main window's children.
    SmReportDialog *report() const { return window->findChild<SmReportDialog *>(); }
};

} // namespace

TEST_F(SmMenuTest, ExportWritesTheFileAndTellsWhatItCouldNotSay)
{
    open();
    typeChart("150");
    // One queued save path, and one Ok for the information message that follows the export.
    prompt.savePaths = {path("typed.sm")};
    prompt.answers = {Answer::Ok};
    FindNamed<QAction>(*window, QStringLiteral("mnuFileExportSm"))->trigger();

    ASSERT_EQ(prompt.saveRequests.size(), 1);
    EXPECT_EQ(prompt.saveRequests[0].title, QString("SM形式で書き出し"));
    EXPECT_EQ(prompt.saveRequests[0].defaultExtension, QString("sm"));
    EXPECT_TRUE(prompt.saveRequests[0].overwritePrompt);
    // Reading the file back with the SM parser shows it is well formed, not only that it exists.
    const Result<SmSong> read = ReadSm(ReadBytes(path("typed.sm")));
    ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
    EXPECT_EQ(read->title, QString("Typed"));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0].icon, Icon::Information);
    EXPECT_EQ(prompt.messages[0].text,
              QString("SM形式で書き出しました。次の内容はSM形式で表せません。\r\n"
                      "ステップバトルの小節 1小節（小節 2）は通常の小節として書き出しました"));
    // Exporting is not saving: the chart keeps its unsaved changes.
    EXPECT_TRUE(window->document().isDirty());

    // A chart without a tempo is refused, and nothing is written.
    typeChart("");
    // A save path is queued that must stay unused, with an Ok for the refusal message.
    prompt.savePaths = {path("none.sm")};
    prompt.answers = {Answer::Ok};
    FindNamed<QAction>(*window, QStringLiteral("mnuFileExportSm"))->trigger();
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[1].icon, Icon::Exclamation);
    EXPECT_EQ(prompt.messages[1].text,
              QString("テンポ「」が正の数ではないため、SM形式で書き出せません。"));
    EXPECT_FALSE(QFile::exists(path("none.sm")));
}

TEST_F(SmMenuTest, ImportShowsTheChosenChartAsANewUntitledOneWithItsReport)
{
    open();
    typeChart("150");
    WriteBytes(path("song.sm"), ThreeCharts);
    // No answers the unsaved-changes question that comes before the open dialog.
    prompt.answers = {Answer::No}; // do not save the typed chart
    prompt.openPaths = {path("song.sm")};
    bool pumpChoosable = true;
    // The callback runs while the chooser is open. Style order single, double, pump puts the pump
    // chart (file index 1) in row 2, which must neither become the selection nor be enabled. Row
    // 1, the double chart, is then accepted.
    whenShown<SelectSmChartDialog>([&pumpChoosable](SelectSmChartDialog &d) {
        ASSERT_EQ(FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->topLevelItemCount(), 3);
        // Listed by style: single, double, then the others.
        EXPECT_EQ(FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->topLevelItem(1)->text(SelectSmChartDialog::StyleColumn),
                  QString("dance-double"));
        // The first chart it can hold is chosen to begin with.
        EXPECT_EQ(d.selectedChart(), std::optional<int>(0));
        FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->setCurrentItem(FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->topLevelItem(2));
        pumpChoosable = d.selectedChart() == std::optional<int>(1)
                        || (FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->topLevelItem(2)->flags() & Qt::ItemIsEnabled);
        FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->setCurrentItem(FindNamed<QTreeWidget>(d, QStringLiteral("lvwCharts"))->topLevelItem(1));
        FindNamed<QPushButton>(d, QStringLiteral("cmdOK"))->click();
    });
    FindNamed<QAction>(*window, QStringLiteral("mnuFileImportSm"))->trigger();

    EXPECT_EQ(prompt.messages.size(), 1); // the unsaved-changes question
    ASSERT_EQ(prompt.openRequests.size(), 1);
    EXPECT_EQ(prompt.openRequests[0].title, QString("SM形式から読み込み"));
    EXPECT_TRUE(prompt.openRequests[0].mustExist);
    // False means row 2 could neither be selected nor was enabled.
    EXPECT_FALSE(pumpChoosable);

    const ChartDocument &document = window->document();
    EXPECT_EQ(document.lines(), QStringList({"#001:1000", "$001:8000"}));
    // Player kind 2 comes from the dance-double chart accepted in the chooser, and tempo 140 from
    // the first #BPMS entry.
    EXPECT_EQ(document.header().playerKind, 2);
    EXPECT_EQ(document.header().tempo, QString("140"));
    EXPECT_EQ(document.fileName(), QString());
    // An import is a new, unsaved chart, so it has no file name and counts as changed.
    EXPECT_TRUE(document.isDirty());
    EXPECT_EQ(window->windowTitle(), QString("QUIV Step Editor - 無題"));

    SmReportDialog *shown = report();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    // One line per kind; the song the file does not name is said too.
    const QStringList kinds{"難易度名", "レベル", "曲", "テンポ変化", "地雷"};
    ASSERT_EQ(FindNamed<QTreeWidget>(*shown, QStringLiteral("lvwReport"))->topLevelItemCount(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(FindNamed<QTreeWidget>(*shown, QStringLiteral("lvwReport"))->topLevelItem(i)->text(SmReportDialog::KindColumn), kinds[i]);
    // The #BPMS change at beat 16 lands on bar 5: with bar 1 starting at beat 0 and four beats to
    // a bar, beats 16 to 19 are bar 5.
    const QTreeWidgetItem *tempo = FindNamed<QTreeWidget>(*shown, QStringLiteral("lvwReport"))->topLevelItem(3);
    EXPECT_EQ(tempo->text(SmReportDialog::BarColumn), QString("5"));
    EXPECT_EQ(tempo->text(SmReportDialog::TextColumn),
              QString("テンポ変化 1個（小節 5）は保持されません"));
    // Row 2 is the song line, reported because the file has no #MUSIC.
    EXPECT_EQ(FindNamed<QTreeWidget>(*shown, QStringLiteral("lvwReport"))->topLevelItem(2)->text(SmReportDialog::TextColumn),
              QString("#MUSIC がありません。曲は設定していません"));
    // The window can be made larger for a long report.
    EXPECT_LT(shown->minimumSize().width(), shown->maximumSize().width());
}

TEST_F(SmMenuTest, ImportThatDoesNotHappenLeavesTheChartAsItWas)
{
    open();
    typeChart("150");
    // Each case compares the whole chart and its dirty state with this snapshot.
    const Chart before = window->document().chart();
    WriteBytes(path("song.sm"), ThreeCharts);
    WriteBytes(path("bad.sm"), "#TITLE:x;\n#NOTES:dance-single:a:b;\n");
    WriteBytes(path("pump.sm"), "#NOTES:pump-single::Hard:8:0:\n10000\n;\n");

    struct Case
    {
        const char *name;
        std::deque<Answer> answers;
        std::optional<QString> file;
        bool cancelChoice;
        QString message; // the failure shown, if any
    };
    // Answers are consumed in order: first the unsaved-changes question, then, for failures, the
    // Ok the loop adds for the error message. A missing file means the open dialog is cancelled.
    const Case cases[] = {
        {"cancel at the question", {Answer::Cancel}, std::nullopt, false, {}},
        {"cancel in the open dialog", {Answer::No}, std::nullopt, false, {}},
        {"cancel in the choice", {Answer::No}, path("song.sm"), true, {}},
        {"a damaged file", {Answer::No}, path("bad.sm"),
         false, path("bad.sm") + "\r\n2行目: #NOTES の項目が足りません"},
        {"a style this editor cannot hold", {Answer::No}, path("pump.sm"), false,
         "譜面 1 のスタイル「pump-single」は読み込めません"
         "（読み込めるのは dance-single、dance-couple、dance-double です）"},
    };
    for (const Case &c : cases) {
        prompt.answers = c.answers;
        if (!c.message.isEmpty())
            prompt.answers.push_back(Answer::Ok);
        // Messages are cleared for each case, so a failure always sits at index 1, behind the
        // question.
        prompt.messages.clear();
        prompt.openPaths = {c.file};
        // Only the third case registers a callback, and it cancels the chooser.
        if (c.cancelChoice)
            whenShown<SelectSmChartDialog>([](SelectSmChartDialog &d) { FindNamed<QPushButton>(d, QStringLiteral("cmdCancel"))->click(); });
        FindNamed<QAction>(*window, QStringLiteral("mnuFileImportSm"))->trigger();
        EXPECT_EQ(window->document().chart(), before) << c.name;
        EXPECT_TRUE(window->document().isDirty()) << c.name;
        // No report appears when nothing was imported.
        EXPECT_EQ(report(), nullptr) << c.name;
        if (!c.message.isEmpty()) {
            ASSERT_EQ(prompt.messages.size(), 2) << c.name;
            EXPECT_EQ(prompt.messages[1].text, c.message) << c.name;
            EXPECT_EQ(prompt.messages[1].icon, Icon::Exclamation) << c.name;
        }
    }
}

TEST_F(SmMenuTest, ExportOffersTheSongsOtherChartsAndWritesTheCheckedOnes)
{
    // Writes a one-bar JUV chart with the given title and difficulty mode; a and b share the title
    // Song, while c does not.
    const auto chart = [&](const QString &name, const char *mode, const char *title) {
        WriteBytes(path(name), QByteArray("#Title ") + title + "\r\n#" + mode
                                   + "\r\n#Level 5\r\n#Tempo 128\r\n\r\n#001:1000\r\n");
    };
    chart("a.JUV", "Maniac", "Song");
    chart("b.JUV", "Basic", "Song");
    chart("c.JUV", "Hard", "Other");
    open(path("a.JUV"));

    // The first pass leaves b checked and the second unchecks it; the list of save requests grows
    // by one each pass.
    for (const bool keep : {true, false}) {
        QStringList listed;
        whenShown<SmSongChartsDialog>([&](SmSongChartsDialog &d) {
            auto *list = FindNamed<QListWidget>(d, QStringLiteral("lstCharts"));
            for (int i = 0; i < list->count(); ++i) {
                listed << list->item(i)->text();
                // Every offered chart starts checked.
                EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
            }
            if (!keep)
                list->item(0)->setCheckState(Qt::Unchecked);
            FindNamed<QPushButton>(d, QStringLiteral("cmdOK"))->click();
        });
        prompt.savePaths = {path("song.sm")};
        FindNamed<QAction>(*window, QStringLiteral("mnuFileExportSm"))->trigger();
        // Only the other chart of the same title is offered.
        EXPECT_EQ(listed, QStringList{"b.JUV"});
        ASSERT_EQ(prompt.saveRequests.size(), keep ? 1 : 2);
        // The suggested name is the open chart's own name with an .sm extension, even though the
        // queued path saves to song.sm.
        EXPECT_EQ(prompt.saveRequests.last().fileName, path("a.sm"));
        const Result<SmSong> read = ReadSm(ReadBytes(path("song.sm")));
        ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
        QStringList difficulties;
        for (const SmChart &c : read->charts)
            difficulties << c.difficulty;
        // b's Basic becomes Easy and a's Maniac becomes Challenge, listed Easy first; unchecking b
        // leaves only a's chart.
        EXPECT_EQ(difficulties, keep ? QStringList({"Easy", "Challenge"}) : QStringList{"Challenge"});
    }
    // These plain charts lose nothing, so no message appears in either pass.
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(SmMenuTest, ImportAllWritesEveryChartToAFolderAndOpensTheFirst)
{
    open();
    WriteBytes(path("song.sm"), ThreeCharts);
    ASSERT_TRUE(QDir(dir.path()).mkdir("charts"));
    prompt.openPaths = {path("song.sm")};
    prompt.folderPaths = {path("charts")};
    whenShown<SelectSmChartDialog>([](SelectSmChartDialog &d) {
        FindNamed<QPushButton>(d, QStringLiteral("cmdAll"))->click();
    });
    FindNamed<QAction>(*window, QStringLiteral("mnuFileImportSm"))->trigger();

    ASSERT_EQ(prompt.folderRequests.size(), 1);
    // The folder dialog starts in the directory of the .sm file.
    EXPECT_EQ(prompt.folderRequests[0].fileName, dir.path());
    // Two files rather than three, since the pump chart is not written. Each file is named from
    // the title and mode, with Easy becoming Basic and Challenge becoming Maniac.
    EXPECT_EQ(QDir(path("charts")).entryList(QDir::Files),
              QStringList({"Song Basic.JUV", "Song Maniac.JUV"}));
    // The first file in that listing is the one opened, and it was saved, so it is clean.
    EXPECT_EQ(window->document().fileName(), path("charts/Song Basic.JUV"));
    EXPECT_EQ(window->document().header().mode, 2); // Basic, from Easy
    EXPECT_EQ(window->document().lines(), QStringList{"#001:1020"});
    EXPECT_FALSE(window->document().isDirty());
    // A report for each chart that lost something, titled by its file.
    const QList<SmReportDialog *> reports = window->findChildren<SmReportDialog *>();
    // Both charts lose the tempo change at bar 5, so each gets its own report.
    EXPECT_EQ(reports.size(), 2);
}

TEST(SelectSmChartDialogTest, ChartsAreListedByStyleThenDifficultyKeepingTheirNumbers)
{
    SmSong song;
    // The numbers shown in the list are one-based positions in this array.
    const struct { const char *style; const char *difficulty; const char *meter; } charts[] = {
        {"dance-double", "Hard", "9"},  {"dance-single", "Challenge", "12"}, {"pump-single", "Easy", "2"},
        {"dance-single", "Beginner", "1"}, {"dance-couple", "Medium", "5"}, {"dance-single", "Edit", "7"},
        {"dance-single", "Hard", "10"}, {"dance-double", "Easy", "3"}, {"dance-single", "Hard", "8"},
    };
    for (const auto &c : charts) {
        SmChart chart;
        chart.style = QString::fromLatin1(c.style);
        chart.difficulty = QString::fromLatin1(c.difficulty);
        chart.meter = QString::fromLatin1(c.meter);
        song.charts << chart;
    }
    SelectSmChartDialog dialog(song);
    auto *list = FindNamed<QTreeWidget>(dialog, QStringLiteral("lvwCharts"));
    // Expected order: singles by difficulty Beginner, Hard 8, Hard 10, Challenge, Edit (4, 9, 7,
    // 2, 6), then doubles Easy and Hard (8, 1), the couple chart (5) and pump (3). The two Hard
    // singles sort by meter as numbers, since compared as text "10" would come before "8".
    QStringList numbers;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        numbers << list->topLevelItem(row)->text(SelectSmChartDialog::IndexColumn);
    // Hard 8 before Hard 10; pump last.
    EXPECT_EQ(numbers, (QStringList{"4", "9", "7", "2", "6", "8", "1", "5", "3"}));
    // A row chosen gives its chart's place in the file.
    list->setCurrentItem(list->topLevelItem(3));
    // Row 3 shows number 2, and selectedChart gives its zero-based index, 1.
    EXPECT_EQ(dialog.selectedChart(), std::optional<int>(1));
}

TEST(SmReportDialogTest, EveryBarOfAKindIsShownWrappedAndCanBeCopied)
{
    QList<SmLoss> losses;
    for (int bar = 1; bar <= 19; bar += 2) // ten ranges: more than the list's column shows
        losses << SmLoss{SmLossKind::Mine, bar, 1, 0, {}, {}};
    // A second kind gives the list its second row, since there is one row per kind, not per bar.
    losses << SmLoss{SmLossKind::Lift, 4, 2, 0, {}, {}};
    SmReportDialog dialog(QStringLiteral("song.sm"), losses);
    auto *list = FindNamed<QTreeWidget>(dialog, QStringLiteral("lvwReport"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QTreeWidgetItem *mines = list->topLevelItem(0);
    // Ten bars do not fit the bar column, so its text is cut with an ellipsis while the detail
    // shows them all.
    EXPECT_TRUE(mines->text(SmReportDialog::BarColumn).endsWith(QStringLiteral("…")));
    auto *detail = FindNamed<QPlainTextEdit>(dialog, QStringLiteral("txtReportDetail"));
    // The first row is selected on opening, so the detail already shows the mines.
    EXPECT_EQ(list->currentItem(), mines);
    EXPECT_TRUE(detail->toPlainText().startsWith(mines->text(SmReportDialog::TextColumn)));
    EXPECT_TRUE(detail->toPlainText().endsWith(QStringLiteral("小節：1, 3, 5, 7, 9, 11, 13, 15, 17, 19")))
        << detail->toPlainText().toStdString();
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(detail->toPlainText().endsWith(QStringLiteral("小節：4")));

    // Narrow, the text wraps: nothing reaches past the right edge.
    dialog.resize(dialog.minimumSize());
    dialog.show();
    // Waiting until the window is exposed lets the layout settle before the scroll bar is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(detail->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(detail->horizontalScrollBar()->maximum(), 0);

    QGuiApplication::clipboard()->clear();
    FindNamed<QPushButton>(dialog, QStringLiteral("cmdCopy"))->click();
    const QString copied = QGuiApplication::clipboard()->text();
    // Four lines joined by three newlines: the sentence and its bars for mines, then for lifts.
    EXPECT_EQ(copied.count(u'\n'), 3); // two kinds, each its sentence and its bars
    EXPECT_TRUE(copied.contains(QStringLiteral("17, 19")));
}
