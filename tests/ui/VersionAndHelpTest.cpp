/*
 * Drives the version dialog and the help window through their widgets, checking texts, fonts and
 * placement, and the settings they leave behind. The version test runs a table of cases, each on a
 * fresh temporary settings file. The help tests first open the built help file directly, then
 * press F1 on a main window whose program directory holds no help file. A ScriptedPrompt stands in
 * for message boxes; it answers from its list and keeps the messages shown, which the tests count.
 */
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/Files.h"

#include "settings/SettingsFile.h"
#include "ui/dialogs/HelpWindow.h"
#include "support/EditorParts.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/VersionDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(VersionInfoTest, UserNameIsEnteredOnceAndShownLockedAfterwards)
{
    // One row per run: the name stored before the dialog opens, the name typed, how the dialog
    // closes, whether the field must be read-only, the name expected in the settings file
    // afterwards, and whether one write-failure message is expected. For example, the "Mio" row
    // finds the field read-only and holding Mio, types nothing, and leaves Mio stored.
    const struct {
        const char *stored;
        const char *typed;
        bool escape;           // closed with Esc instead of OK
        bool readOnly;
        const char *afterwards;
        bool failure = false;
    } cases[] = {
        {"", "Kei", false, false, "Kei"},
        {"", "Kei", true, false, "Kei"},
        {"", "", false, false, ""},
        {"Mio", "", false, true, "Mio"},
        {"", "Zoë", false, false, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir dir;
        const QString settings = SettingsFilePath(dir.path());
        // Only a row with a non-empty stored name writes it before the dialog reads the settings;
        // the other rows start with no such key.
        if (*c.stored) {
            EXPECT_TRUE(WriteSetting(settings, QStringLiteral("StartUp"), QStringLiteral("UserName"),
                                     QString::fromUtf8(c.stored)));
        }
        ScriptedPrompt prompt;
        // The failure row expects one message box, so the prompt is given one OK to answer it.
        if (c.failure)
            prompt.answers = {Answer::Ok};
        VersionDialog dialog(settings, prompt);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
        EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("lblTitle"))->text(), QStringLiteral("QUIV Step Editor"));
        EXPECT_TRUE(FindNamed<QLabel>(dialog, QStringLiteral("lblTitle"))->font().bold());
        EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("lblTitle"))->font().pointSize(), 18);
        EXPECT_TRUE(FindNamed<QLabel>(dialog, QStringLiteral("lblVersionNumber"))->text().contains(
            QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))));
        EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("lblUser"))->text(), QStringLiteral("ユーザー名"));
        EXPECT_EQ(FindNamed<QPushButton>(dialog, QStringLiteral("cmdOK"))->text(), QStringLiteral("OK(&O)"));
        EXPECT_TRUE(FindNamed<QPushButton>(dialog, QStringLiteral("cmdOK"))->isDefault());
        EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtUserName"))->text(), QString::fromUtf8(c.stored));
        EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtUserName"))->isReadOnly(), c.readOnly);
        if (!c.readOnly)
            FindNamed<QLineEdit>(dialog, QStringLiteral("txtUserName"))->setText(QString::fromUtf8(c.typed));
        dialog.show();
        // Esc and OK must both end with the dialog hidden and Accepted, and either way the typed
        // name is saved: the second row closes with Esc and still stores Kei.
        if (c.escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            FindNamed<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ReadSetting(settings, QStringLiteral("StartUp"), QStringLiteral("UserName")),
                  QString::fromUtf8(c.afterwards));
        // A name the settings file cannot hold is not kept as "?", and that is said.
        EXPECT_EQ(prompt.messages.size(), c.failure ? 1 : 0);
        // In the Zoë row the setting stays empty, and the only message begins with the file-write
        // failure text.
        if (c.failure) {
            EXPECT_TRUE(prompt.messages[0].text.startsWith(QStringLiteral("ファイル書き込みに失敗しました。")));
        }
    }
}

TEST(HelpTest, HelpFileLiesBesideTheProgramAndOpensAtItsContents)
{
    // VOSKE_BINARY_DIR comes from the build, so the test reads the help file where the build
    // places it, beside the program.
    const QString helpFile = QStringLiteral(VOSKE_BINARY_DIR "/src/VOSKE.HLP");
    ASSERT_TRUE(FileExists(helpFile));
    HelpWindow help;
    help.openContents(helpFile);
    const QString text = help.browser()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("QUIV Step Editor ヘルプ")));
    // Every menu command of the main window has its place in the guide.
    for (const char *command : {"新規作成", "開く", "名前を付けて保存", "終了", "曲情報の設定",
                                "小節プレビュー", "小節単位でずらす", "小節単位でコピー", "圧縮",
                                "SingleをCoupleに変換", "各種情報", "左90度回転", "右90度回転",
                                "180度回転", "前後反転", "左右反転", "スキンの選択", "スキン作成",
                                "設定のインポート", "アプリケーションの登録", "QUIV起動",
                                "QUIVで見る", "P3X Unlinker起動", "P3X譜面エディタ起動",
                                "バージョン情報", "元に戻す", "やり直し", "最近使ったファイル"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(command))) << command;
}

TEST(HelpTest, F1OpensTheHelpWindowWhichReportsAMissingFile)
{
    // An empty temporary directory as the program directory means the help file cannot be found,
    // which is the case this test needs.
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    Services services;
    services.prompt = &prompt;
    services.programDirectory = dir.path();
    EditorParts editor(services);
    MainWindow &window = *editor.window;
    window.start(QString());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    auto *help = window.findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("見つかりません")));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("VOSKE.HLP")));
    // The missing file is reported inside the help browser, naming VOSKE.HLP, and never through a
    // message box.
    EXPECT_TRUE(prompt.messages.isEmpty());

    // Centred over the editor, and Esc closes it; it opens centred again.
    for (int round = 0; round < 2; ++round) {
        // Each round checks that the window now shown is centred on the editor to within 2 pixels,
        // closes it with Esc, moves the editor by (40, 30) and reopens it with F1. The second
        // round therefore checks the centring after a move.
        EXPECT_LE((help->geometry().center() - window.geometry().center()).manhattanLength(), 2)
            << round;
        QTest::keyClick(help->browser(), Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible()) << round;
        window.move(window.pos() + QPoint(40, 30));
        QTest::keyClick(&window, Qt::Key_F1);
        ASSERT_TRUE(help->isVisible());
    }
}
