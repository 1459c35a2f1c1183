#include "settings/SettingsFile.h"
#include "settings/ProfileFile.h"
#include "settings/RecentFiles.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(RecentFilesTest, NewestFirstWithoutDuplicatesAndAtMostEight)
{
    QStringList list;
    for (int i = 1; i <= 9; ++i)
        list = RememberRecentFile(list, QStringLiteral("/c/%1.JUV").arg(i));
    ASSERT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), "/c/9.JUV");
    EXPECT_EQ(list.last(), "/c/2.JUV"); // the oldest has gone

    // The same file, also spelt differently, moves to the top instead of twice.
    list = RememberRecentFile(list, "/c/./5.JUV");
    EXPECT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), "/c/./5.JUV");
    EXPECT_EQ(list.count("/c/5.JUV"), 0);
    EXPECT_EQ(list.at(1), "/c/9.JUV");

    list = ForgetRecentFile(list, "/c/9.JUV");
    EXPECT_EQ(list.size(), MaxRecentFiles - 1);
    EXPECT_FALSE(list.contains("/c/9.JUV"));
    EXPECT_EQ(RememberRecentFile(list, QString()), list);

    // A chart opened by a relative path is kept by its absolute one: a later
    // start in another folder opens the same file.
    const QString here = QDir::currentPath();
    EXPECT_EQ(RememberRecentFile({}, "x.JUV").first(), here + "/x.JUV");
    EXPECT_EQ(RememberRecentFile({}, "./a/../-x.JUV").first(), here + "/-x.JUV");
}

TEST(RecentFilesTest, KeptInTheSettingsFileAsOneBatch)
{
    QTemporaryDir dir;
    const QString settings = SettingsFilePath(dir.path());
    WriteBytes(settings, "[StartUp]\r\nSkin=Blue\r\n");
    const QStringList files{"/c/曲 1.JUV", "/c/b.JUV"};
    ASSERT_TRUE(WriteRecentFiles(settings, files));
    EXPECT_EQ(ReadRecentFiles(settings), files);
    EXPECT_EQ(ReadSetting(settings, "StartUp", "Skin"), "Blue");
    EXPECT_EQ(ReadSetting(settings, "RecentFiles", "File1"), "/c/曲 1.JUV");

    // A shorter list empties the keys it no longer uses.
    ASSERT_TRUE(WriteRecentFiles(settings, {"/c/b.JUV"}));
    EXPECT_EQ(ReadRecentFiles(settings), QStringList{"/c/b.JUV"});
    EXPECT_EQ(ProfileFile::load(settings).keys("RecentFiles").size(), MaxRecentFiles);

    // Gaps and duplicates written by hand read as one list.
    WriteBytes(settings, "[RecentFiles]\r\nFile2=/c/a.JUV\r\nFile5=/c/a.JUV\r\nFile8=/c/z.JUV\r\n");
    EXPECT_EQ(ReadRecentFiles(settings), (QStringList{"/c/a.JUV", "/c/z.JUV"}));
}

TEST(RecentFilesTest, CaptionNumbersTheEntryAndShowsAnAmpersandAsItself)
{
    EXPECT_EQ(RecentFileCaption(0, "/c/a.JUV"), "&1 /c/a.JUV");
    EXPECT_EQ(RecentFileCaption(7, "/c/R&B.JUV"), "&8 /c/R&&B.JUV");
}
