/*
 * Tests RegisterAppDialog, which edits the paths of three helper programs kept under the settings
 * file's Application section. The first test drives each row's browse button through a
 * ScriptedPrompt that cancels once and then answers a path, and checks the request each click
 * sends. The second test checks that only cmdClose dismisses the dialog, and that it then writes
 * all three keys, including an empty one.
 */
#include "settings/SettingsFile.h"
#include "settings/ProfileFile.h"
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "ui/dialogs/RegisterAppDialog.h"
#include "support/ProgramDirectory.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

class RegisterAppTest : public ProgramDirectoryTest
{
protected:
    // Answers queued here are consumed one per prompt call; each request made is recorded in
    // order.
    ScriptedPrompt prompt;
};

TEST_F(RegisterAppTest, BrowsingFillsARowAndCancellingLeavesIt)
{
    EXPECT_TRUE(WriteSetting(settings, "Application", "QUIV", "/old/QUIV.EXE"));
    RegisterAppDialog dialog(settings, prompt);
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtQUIV"))->text(), QStringLiteral("/old/QUIV.EXE"));
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtP3XEditor"))->text(), QString());

    const struct { QPushButton *button; QLineEdit *box; const char *filter; } rows[] = {
        {FindNamed<QPushButton>(dialog, QStringLiteral("cmdQUIV")), FindNamed<QLineEdit>(dialog, QStringLiteral("txtQUIV")), "QUIV(QUIV.EXE)|QUIV.EXE"},
        {FindNamed<QPushButton>(dialog, QStringLiteral("cmdP3XUnlinker")), FindNamed<QLineEdit>(dialog, QStringLiteral("txtP3XUnlinker")),
         "P3X Unlinker(AP3X2JUV.EXE)|AP3X2JUV.EXE"},
        {FindNamed<QPushButton>(dialog, QStringLiteral("cmdP3XEditor")), FindNamed<QLineEdit>(dialog, QStringLiteral("txtP3XEditor")), "P3X譜面エディタ(P3XEDIT.EXE)|P3XEDIT.EXE"},
    };
    for (const auto &row : rows) {
        const QString before = row.box->text();
        // The first click receives nullopt, a cancelled browse, and the box must keep its text;
        // the second receives the path.
        prompt.openPaths = {std::nullopt, QStringLiteral("/new path/x.exe")};
        row.button->click();
        EXPECT_EQ(row.box->text(), before);
        row.button->click();
        EXPECT_EQ(row.box->text(), QStringLiteral("/new path/x.exe"));
        // The last recorded request belongs to the second click, the one that filled the box.
        const FileDialogRequest &r = prompt.openRequests.last();
        EXPECT_EQ(r.title, QStringLiteral("アプリケーションの指定"));
        EXPECT_EQ(r.filter, QString::fromUtf8(row.filter));
        EXPECT_TRUE(r.mustExist);
    }
}

TEST_F(RegisterAppTest, OnlyTheFinishButtonClosesAndItWritesAllThreeKeysInOrder)
{
    RegisterAppDialog dialog(settings, prompt);
    dialog.show();
    // Neither Escape nor close() hides it, the title bar has no close box, and nothing is written
    // before the finish button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(QFile::exists(settings));

    FindNamed<QLineEdit>(dialog, QStringLiteral("txtQUIV"))->setText("/q/QUIV.EXE");
    FindNamed<QLineEdit>(dialog, QStringLiteral("txtP3XUnlinker"))->setText("/u/AP3X2JUV.EXE");
    FindNamed<QPushButton>(dialog, QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(dialog.isVisible());
    // P3XEDIT is written even though its box was left empty, so all three keys appear, with an
    // empty value for it.
    EXPECT_EQ(ProfileFile::load(settings).keys("Application"),
              QStringList({"P3XEDIT", "P3XUNLINKER", "QUIV"}));
    EXPECT_EQ(ReadSetting(settings, "Application", "P3XEDIT"), QString());
    EXPECT_EQ(ReadSetting(settings, "Application", "P3XUNLINKER"), QStringLiteral("/u/AP3X2JUV.EXE"));
    EXPECT_EQ(ReadSetting(settings, "Application", "QUIV"), QStringLiteral("/q/QUIV.EXE"));
}
