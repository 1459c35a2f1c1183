/*
 * Tests the settings import dialog through its named child controls. A path box enables the read
 * button only for a readable file. A tree lists every key read from another INI file, each row
 * with a choice of sections to import. The start button writes the chosen values into the
 * program's own settings file. Each test gets a fresh temporary directory, the other file written
 * in SetUp, and a ScriptedPrompt that answers the dialog's file and message requests in order and
 * records them.
 */
#include "settings/SettingsFile.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/FindNamed.h"
#include "ui/dialogs/SettingsImportDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class ImportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The key differs in case between the sections ("Canon" and "canon"), so one upper-cased
        // row, CANON, must gather values from both sections.
        WriteBytes(other, "[Artist]\r\nCanon=Pachelbel\r\nDawn=Birds\r\n"
                          "[Tempo]\r\ncanon=104\r\nOnly Tempo=150\r\n");
    }

    // Returns the texts of the first four columns of top-level row i. When no such row exists, the
    // null item stops the loop at once and the list stays empty.
    QStringList row(int i) const
    {
        QStringList texts;
        const QTreeWidgetItem *item = lvwInportingData->topLevelItem(i);
        for (int column = 0; item && column < 4; ++column)
            texts << item->text(column);
        return texts;
    }

    void select(int i)
    {
        lvwInportingData->setCurrentItem(lvwInportingData->topLevelItem(i));
    }

    int rowCount() const { return lvwInportingData->topLevelItemCount(); }

    // Members are built in declaration order. The directory exists before both paths are formed
    // from it, the prompt before the dialog that holds it, and the dialog before the lookups of
    // its controls.
    QTemporaryDir dir;
    QString own = SettingsFilePath(dir.path());
    QString other = dir.filePath("OTHER.INI");
    ScriptedPrompt prompt;
    SettingsImportDialog dialog{own, prompt};
    // The dialog's controls by the object names they keep.
    QLineEdit *txtInportTarget = FindNamed<QLineEdit>(dialog, "txtInportTarget");
    QPushButton *cmdBrowse = FindNamed<QPushButton>(dialog, "cmdBrowse");
    QPushButton *cmdLoadFile = FindNamed<QPushButton>(dialog, "cmdLoadFile");
    QTreeWidget *lvwInportingData = FindNamed<QTreeWidget>(dialog, "lvwInportingData");
    QLabel *lblInportType = FindNamed<QLabel>(dialog, "lblInportType");
    QComboBox *cboInportType = FindNamed<QComboBox>(dialog, "cboInportType");
    QPushButton *cmdInportStart = FindNamed<QPushButton>(dialog, "cmdInportStart");
};

TEST_F(ImportDialogTest, ReadButtonFollowsWhetherThePathNamesAReadableFile)
{
    // A fresh dialog has read nothing, so reading and the choice controls start off.
    EXPECT_FALSE(cmdLoadFile->isEnabled());
    EXPECT_FALSE(cboInportType->isEnabled());
    EXPECT_FALSE(lblInportType->isEnabled());
    // Nothing polls: no timer of the dialog runs while nothing changes.
    for (const QTimer *timer : dialog.findChildren<QTimer *>())
        EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(cboInportType->currentIndex(), 0);

    // Only an existing file enables reading; a directory, a missing file and an empty path all
    // leave it off.
    const std::pair<QString, bool> paths[] = {
        {other, true}, {dir.path(), false}, {dir.filePath("NONE.INI"), false}, {"", false}};
    for (const auto &[path, enabled] : paths) {
        txtInportTarget->setText(path);
        EXPECT_EQ(cmdLoadFile->isEnabled(), enabled) << path.toStdString();
    }

    // Browse: the chosen file replaces the path; Cancel changes nothing.
    prompt.openPaths = {other, std::nullopt};
    cmdBrowse->click();
    ASSERT_EQ(prompt.openRequests.size(), 1);
    EXPECT_EQ(prompt.openRequests[0].title, QStringLiteral("取り込む設定ファイルの指定"));
    EXPECT_EQ(prompt.openRequests[0].filter, QStringLiteral("設定ファイル(*.INI)|*.INI"));
    EXPECT_EQ(prompt.openRequests[0].defaultExtension, QStringLiteral("INI"));
    EXPECT_TRUE(prompt.openRequests[0].mustExist);
    EXPECT_EQ(txtInportTarget->text(), other);
    EXPECT_TRUE(cmdLoadFile->isEnabled());
    // The queued nullopt answers this second request as Cancel, so the path stays as the first
    // click set it.
    cmdBrowse->click();
    EXPECT_EQ(txtInportTarget->text(), other);
}

TEST_F(ImportDialogTest, ReadChooseAndImportRepeatedly)
{
    txtInportTarget->setText(other);
    cmdLoadFile->click();
    // Four keys make three rows: CANON from both sections, DAWN from Artist only and ONLY TEMPO
    // from Tempo only. The fourth column holds each row's choice, AT at first.
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(row(0), (QStringList{"CANON", "Pachelbel", "104", "AT"}));
    EXPECT_EQ(row(1), (QStringList{"DAWN", "Birds", "", "AT"}));
    EXPECT_EQ(row(2), (QStringList{"ONLY TEMPO", "", "150", "AT"}));
    EXPECT_TRUE(cboInportType->isEnabled());

    // The choice list shows and sets the selected row's choice.
    select(1);
    // Combo index 3 shows AT, index 2 shows T, and index 0 shows an empty choice, which imports
    // nothing from that row.
    EXPECT_EQ(cboInportType->currentIndex(), 3);
    cboInportType->setCurrentIndex(0);
    EXPECT_EQ(row(1).value(3), QString());
    select(0);
    cboInportType->setCurrentIndex(2);
    EXPECT_EQ(row(0).value(3), QStringLiteral("T"));
    select(1);
    EXPECT_EQ(cboInportType->currentIndex(), 0);

    // Worked import: CANON set to T writes only its Tempo value, so Artist's Old stays. DAWN, with
    // an empty choice, is skipped. ONLY TEMPO, with AT, replaces Kept? with the other file's empty
    // Artist value and adds its Tempo value.
    WriteBytes(own, "[Artist]\r\nCANON=Old\r\nONLY TEMPO=Kept?\r\n");
    cmdInportStart->click();
    EXPECT_EQ(ReadBytes(own), QByteArray("[Artist]\r\nCANON=Old\r\nONLY TEMPO=\r\n"
                                         "[Tempo]\r\nCANON=104\r\nONLY TEMPO=150\r\n"));
    EXPECT_EQ(rowCount(), 3);
    cmdInportStart->click(); // the same import again changes nothing
    EXPECT_EQ(ReadBytes(own), QByteArray("[Artist]\r\nCANON=Old\r\nONLY TEMPO=\r\n"
                                         "[Tempo]\r\nCANON=104\r\nONLY TEMPO=150\r\n"));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(ImportDialogTest, AFileGoneSinceThePathWasTypedIsReportedAndTheListStaysEmpty)
{
    txtInportTarget->setText(other);
    cmdLoadFile->click();
    ASSERT_EQ(rowCount(), 3);
    ASSERT_TRUE(QFile::remove(other));
    prompt.answers = {Answer::Ok};
    // Reading again after the file is gone must clear the three rows read before.
    cmdLoadFile->click();
    ASSERT_EQ(prompt.messages.size(), 1);
    // The file and the system's reason, in the system's words.
    const QString named = QStringLiteral("ファイル読み込みに失敗しました。\r\n") + other + ": ";
    EXPECT_TRUE(prompt.messages[0].text.startsWith(named)) << prompt.messages[0].text.toStdString();
    EXPECT_GT(prompt.messages[0].text.size(), named.size());
    EXPECT_EQ(prompt.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(prompt.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(cboInportType->isEnabled());
}

TEST_F(ImportDialogTest, EnterPressesTheButtonOfWhereTheFocusIs)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    txtInportTarget->setFocus();
    txtInportTarget->setText(other);
    EXPECT_TRUE(cmdLoadFile->isDefault());
    // Return in the path box presses the default button, which is the read button while that box
    // has the focus.
    QTest::keyClick(txtInportTarget, Qt::Key_Return);
    ASSERT_EQ(rowCount(), 3);

    lvwInportingData->setFocus();
    EXPECT_TRUE(cmdInportStart->isDefault());
    EXPECT_FALSE(cmdLoadFile->isDefault());
    QTest::keyClick(lvwInportingData, Qt::Key_Return);
    EXPECT_EQ(ReadSetting(own, "Artist", "Dawn"), QStringLiteral("Birds"));

    txtInportTarget->setFocus();
    EXPECT_TRUE(cmdLoadFile->isDefault());
    EXPECT_FALSE(cmdInportStart->isDefault());
    // The timer keeps the choice controls in step by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cboInportType->isEnabled(); }, 1000));
}

} // namespace
