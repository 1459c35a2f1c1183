/*
 * Tests the external-program menu logic and program launching. AppMenuStates reads three paths
 * from the [Application] section. Each boot item is enabled only when its path names an existing
 * regular file, and viewing in the simulator also needs a chart file name. The Boot and
 * ViewInSimulator calls go through a launcher; here a RecordingLauncher logs the program, argument
 * list and focus flag of each call and returns a result the test can set.
 */
#include "settings/SettingsFile.h"
#include "settings/ExternalApps.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/ProgramDirectory.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

class ExternalAppsTest : public ProgramDirectoryTest
{
protected:
    // SetUp writes this file, so it exists; GONE.EXE is never created.
    QString existing = dir.filePath("QUIV.EXE");
    QString missing = dir.filePath("GONE.EXE");
    RecordingLauncher launcher;

    void SetUp() override { WriteBytes(existing, "program"); }
    void registerApps(const QString &editor, const QString &unlinker, const QString &simulator)
    {
        EXPECT_TRUE(WriteSetting(settings, "Application", "P3XEDIT", editor));
        EXPECT_TRUE(WriteSetting(settings, "Application", "P3XUNLINKER", unlinker));
        EXPECT_TRUE(WriteSetting(settings, "Application", "QUIV", simulator));
    }
};

TEST_F(ExternalAppsTest, MenuItemsFollowWhetherTheProgramFilesExist)
{
    // For example, "simulator, untitled" can boot the simulator but cannot view, because the file
    // name is empty.
    const struct {
        const char *what; int editor, unlinker, simulator; const char *fileName;
        bool editorBoot, unlinkerBoot, simulatorBoot, view;
    } cases[] = {
        // 0 = not registered, 1 = existing file, 2 = missing file, 3 = a directory
        {"nothing registered", 0, 0, 0, "c.juv", false, false, false, false},
        {"simulator, untitled", 0, 0, 1, "", false, false, true, false},
        {"simulator, named chart", 0, 0, 1, "c.juv", false, false, true, true},
        {"simulator gone", 1, 1, 2, "c.juv", true, true, false, false},
        {"simulator is a directory", 0, 0, 3, "c.juv", false, false, false, false},
        {"editor only", 1, 2, 0, "c.juv", true, false, false, false},
        {"unlinker only", 2, 1, 0, "", false, true, false, false},
    };
    const QString paths[] = {"", existing, missing, dir.path()};
    for (const auto &c : cases) {
        // All three keys are rewritten in every case, so no case inherits the previous case's
        // paths.
        registerApps(paths[c.editor], paths[c.unlinker], paths[c.simulator]);
        const AppMenuState s = AppMenuStates(settings, c.fileName);
        EXPECT_EQ(s.chartEditorBoot, c.editorBoot) << c.what;
        EXPECT_EQ(s.unlinkerBoot, c.unlinkerBoot) << c.what;
        EXPECT_EQ(s.simulatorBoot, c.simulatorBoot) << c.what;
        EXPECT_EQ(s.simulatorView, c.view) << c.what;
        // The paths come back as stored, even when they name a missing file or a directory.
        EXPECT_EQ(s.apps.SimulatorPath, paths[c.simulator]) << c.what;
        EXPECT_EQ(s.apps.ChartEditorPath, paths[c.editor]) << c.what;
        EXPECT_EQ(s.apps.UnlinkerPath, paths[c.unlinker]) << c.what;
    }
}

TEST_F(ExternalAppsTest, ProgramsStartDirectlyWithTheChartAsOneWholeArgument)
{
    // The order is simulator, chart editor, unlinker, as the expected table below shows.
    const RegisteredApps apps{"/opt/quiv/QUIV.EXE", "/opt/p3x/P3XEDIT.EXE",
                              "/opt/p3x/AP3X2JUV.EXE"};
    QList<Result<void>> results{BootSimulator(launcher, apps), BootChartEditor(launcher, apps),
                                BootUnlinker(launcher, apps)};
    // Spaces, a semicolon, quotes and shell-like characters must reach the program as one list
    // element, unchanged.
    const QString odd = "/home/me/my charts/a b;rm -rf ~ $(x) \"q\".juv";
    // An absolute name, the odd name, an empty name (which passes no argument) and a relative name
    // starting with a dash.
    for (const QString &name : {QStringLiteral("/c.juv"), odd, QString(), QStringLiteral("-x.JUV")})
        results << ViewInSimulator(launcher, apps.SimulatorPath, name);

    // Three plain boots plus four views give seven calls.
    ASSERT_EQ(launcher.calls.size(), 7);
    const struct { QString program; QStringList arguments; bool focus; } expected[] = {
        {apps.SimulatorPath, {}, false},
        {apps.ChartEditorPath, {}, false},
        {apps.UnlinkerPath, {}, false},
        {apps.SimulatorPath, {"/c.juv"}, true},
        {apps.SimulatorPath, {odd}, true},
        {apps.SimulatorPath, {}, true},
        // A relative name goes absolute: never read as an option, found from anywhere.
        {apps.SimulatorPath, {QDir::currentPath() + "/-x.JUV"}, true},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(launcher.calls[i].program, expected[i].program) << i;
        EXPECT_EQ(launcher.calls[i].arguments, expected[i].arguments) << i;
        EXPECT_EQ(launcher.calls[i].withFocus, expected[i].focus) << i;
        EXPECT_TRUE(results[i].isOk()) << i;
    }
}

TEST_F(ExternalAppsTest, AFailedStartIsReportedWithTheProgram)
{
    // The launcher now reports every start as failed.
    launcher.result = false;
    const Result<void> boot = BootUnlinker(launcher, {"", "", "/gone/AP3X2JUV.EXE"});
    const Result<void> view = ViewInSimulator(launcher, "/gone/QUIV.EXE", "/c.juv");
    EXPECT_TRUE(boot.isFailed());
    EXPECT_TRUE(view.isFailed());
    // The reason is a fixed message, then CR LF, then the program path.
    EXPECT_EQ(boot.reason(),
              QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/AP3X2JUV.EXE"));
    EXPECT_EQ(view.reason(),
              QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/QUIV.EXE"));
}
