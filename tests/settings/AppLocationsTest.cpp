/*
 * Tests ResolveAppLocations, which picks the settings directory and help file from the
 * executable's directory, a per-user directory and a writability probe, and also tests the real
 * probe IsDirectoryWritable. A writable folder that is not under a bin prefix keeps both beside
 * the program, and the user directory is never created. An unwritable folder, or an install under
 * a bin prefix, sends settings to the user directory, creating it. The help file then comes either
 * from beside the program or from the shared data directory.
 */
#include "settings/AppLocations.h"
#include "settings/SettingsFile.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(AppLocationsTest, PortableLayoutKeepsEverythingBesideTheProgram)
{
    QTemporaryDir root;
    const QString exeDir = root.filePath("voske");
    QDir().mkpath(exeDir);
    const QString userDir = root.filePath("user/voske");
    // The real probe is used here, and a fresh temporary directory is writable.
    const auto locations = ResolveAppLocations(exeDir, userDir, IsDirectoryWritable);
    EXPECT_EQ(locations.programDirectory, exeDir);
    EXPECT_EQ(locations.helpFile, JoinPath(exeDir, "VOSKE.HLP"));
    EXPECT_FALSE(QDir(userDir).exists());
}

TEST(AppLocationsTest, ReadOnlyOrInstalledProgramUsesTheUsersDirectory)
{
    QTemporaryDir root;
    const QString userDir = root.filePath("home/.local/share/voske");

    // Not writable, portable layout: settings move, help stays beside the program.
    const QString exeDir = root.filePath("portable");
    QDir().mkpath(exeDir);
    // A probe that always says no forces the user directory even for a portable layout.
    auto locations = ResolveAppLocations(exeDir, userDir, [](const QString &) { return false; });
    EXPECT_EQ(locations.programDirectory, userDir);
    EXPECT_TRUE(QDir(userDir).exists());

    // Installed under a prefix: the help comes from the shared data directory.
    const QString bin = root.filePath("usr/bin");
    QDir().mkpath(bin);
    QDir().mkpath(root.filePath("usr/share/voske"));
    WriteBytes(root.filePath("usr/share/voske/VOSKE.HLP"), "<html></html>");
    // The probe says writable, yet a bin folder with a sibling share/voske still moves settings to
    // the user directory.
    locations = ResolveAppLocations(bin, userDir, [](const QString &) { return true; });
    EXPECT_EQ(locations.programDirectory, userDir);
    // Compared after cleanPath, so only the file named matters, not how its path is spelled.
    EXPECT_EQ(QDir::cleanPath(locations.helpFile), root.filePath("usr/share/voske/VOSKE.HLP"));
}

TEST(AppLocationsTest, WritabilityProbeLeavesNothingBehind)
{
    QTemporaryDir root;
    EXPECT_TRUE(IsDirectoryWritable(root.path()));
    // Neither a plain nor a hidden file remains after probing.
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(IsDirectoryWritable(root.filePath("missing")));
}
