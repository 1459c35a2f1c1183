/*
 * Checks how the editor finds and starts its external programs. Program paths come from a settings
 * file in a temporary directory, and a recording launcher and a scripted prompt capture every
 * start and message, so nothing reaches the system. Before each test the fixture writes one real
 * program file and leaves a second path absent. Registered entries can therefore point at an
 * existing file, a missing one or a directory. The tests cover which menu items are enabled, the
 * exact program and arguments of each start, the message after a failed start, and the save
 * question before viewing an unsaved chart.
 */
#include "app/CommonModule.h"
#include "app/ExternalApps.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

class ExternalAppsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString settings = SettingsFilePath(dir.path());
    QString existing = dir.filePath("QUIV.EXE");
    QString missing = dir.filePath("GONE.EXE");
    RecordingLauncher launcher;
    ScriptedPrompt prompt;

    // Only the existing path gets a file; the missing path is never created, which lets the menu
    // cases tell a registered but vanished program from a present one.
    void SetUp() override { WriteBytes(existing, "program"); }
    // Writes all three entries every time, empty ones included, so a table case never inherits a
    // path left by the case before it.
    void registerApps(const QString &editor, const QString &unlinker, const QString &simulator)
    {
        WriteSetting(settings, "Application", "P3XEDIT", editor);
        WriteSetting(settings, "Application", "P3XUNLINKER", unlinker);
        WriteSetting(settings, "Application", "QUIV", simulator);
    }
};

TEST_F(ExternalAppsTest, MenuItemsFollowWhetherTheProgramFilesExist)
{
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
    // Indexed by the codes in the table: the empty string stands for an unregistered entry, and
    // the temporary directory itself for a path that is a directory.
    const QString paths[] = {"", existing, missing, dir.path()};
    for (const auto &c : cases) {
        registerApps(paths[c.editor], paths[c.unlinker], paths[c.simulator]);
        // For "simulator, named chart", code 1 makes the simulator entry the existing file, so
        // booting is enabled, and the non-empty chart name also enables viewing; with "" as the
        // name the same file enables booting but not viewing.
        const AppMenuState s = AppMenuStates(settings, c.fileName);
        EXPECT_EQ(s.chartEditorBoot, c.editorBoot) << c.what;
        EXPECT_EQ(s.unlinkerBoot, c.unlinkerBoot) << c.what;
        EXPECT_EQ(s.simulatorBoot, c.simulatorBoot) << c.what;
        EXPECT_EQ(s.simulatorView, c.view) << c.what;
        // The returned paths are the registered text unchanged, even when the file is missing or
        // is a directory.
        EXPECT_EQ(s.apps.SimulatorPath, paths[c.simulator]) << c.what;
        EXPECT_EQ(s.apps.ChartEditorPath, paths[c.editor]) << c.what;
        EXPECT_EQ(s.apps.UnlinkerPath, paths[c.unlinker]) << c.what;
    }
}

TEST_F(ExternalAppsTest, ProgramsStartDirectlyWithTheChartAsOneWholeArgument)
{
    const RegisteredApps apps{"/opt/quiv/QUIV.EXE", "/opt/p3x/P3XEDIT.EXE",
                              "/opt/p3x/AP3X2JUV.EXE"};
    BootSimulator(launcher, prompt, apps);
    BootChartEditor(launcher, prompt, apps);
    BootUnlinker(launcher, prompt, apps);
    // Spaces, a semicolon, quotes and $( ) in the name must still reach the simulator as one
    // unaltered argument.
    const QString odd = "/home/me/my charts/a b;rm -rf ~ $(x) \"q\".juv";
    // The empty name stands for an untitled chart: the simulator still starts, but with no
    // argument.
    for (const QString &name : {QStringLiteral("/c.juv"), odd, QString()})
        ViewInSimulator(launcher, prompt, apps.SimulatorPath, false, {}, [&] { return name; });

    // Three boots and then three views, recorded in call order; boots start without focus and
    // views with it.
    ASSERT_EQ(launcher.calls.size(), 6);
    const struct { QString program; QStringList arguments; bool focus; } expected[] = {
        {apps.SimulatorPath, {}, false},
        {apps.ChartEditorPath, {}, false},
        {apps.UnlinkerPath, {}, false},
        {apps.SimulatorPath, {"/c.juv"}, true},
        {apps.SimulatorPath, {odd}, true},
        {apps.SimulatorPath, {}, true},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(launcher.calls[i].program, expected[i].program) << i;
        EXPECT_EQ(launcher.calls[i].arguments, expected[i].arguments) << i;
        EXPECT_EQ(launcher.calls[i].withFocus, expected[i].focus) << i;
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(ExternalAppsTest, AFailedStartIsReportedAndTheEditorGoesOn)
{
    // Every start now fails; the two scripted Ok answers dismiss the two error messages, one per
    // failed start.
    launcher.result = false;
    prompt.answers = {Answer::Ok, Answer::Ok};
    // The third member of the apps is the unlinker path, as the first message below shows.
    EXPECT_FALSE(BootUnlinker(launcher, prompt, {"", "", "/gone/AP3X2JUV.EXE"}));
    EXPECT_EQ(ViewInSimulator(launcher, prompt, "/gone/QUIV.EXE", false, {},
                              [] { return QStringLiteral("/c.juv"); }),
              ViewOutcome::StartFailed);
    ASSERT_EQ(prompt.messages.size(), 2);
    const MessageRequest &m = prompt.messages[0];
    // The message is the fixed Japanese text, a CRLF, then the path of the program that could not
    // start.
    EXPECT_EQ(m.text, QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/AP3X2JUV.EXE"));
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(prompt.messages[1].text,
              QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/QUIV.EXE"));
}

TEST_F(ExternalAppsTest, ViewingUnsavedChangesAsksWhetherToSaveFirst)
{
    const struct {
        bool dirty; std::optional<Answer> answer; bool saves; bool starts;
    } cases[] = {
        {false, std::nullopt, false, true},
        {true, Answer::Yes, true, true},
        {true, Answer::No, false, true},
        {true, Answer::Cancel, false, false},
    };
    for (const auto &c : cases) {
        // Fresh recorders for each case hide the fixture's, so the counts of calls and messages
        // start at zero.
        RecordingLauncher launcher;
        ScriptedPrompt prompt;
        if (c.answer)
            prompt.answers.push_back(*c.answer);
        QString fileName; // untitled: saving gives it a name
        int saves = 0;
        // The file name is read only after the save step. With Yes, the start therefore gets
        // "/saved.juv" as its argument. With No, the untitled empty name gives no argument. With
        // Cancel, nothing is saved or started and the outcome is Canceled.
        const ViewOutcome outcome = ViewInSimulator(
            launcher, prompt, "/q/QUIV.EXE", c.dirty,
            [&] { ++saves; fileName = "/saved.juv"; }, [&] { return fileName; });

        EXPECT_EQ(saves, c.saves ? 1 : 0);
        EXPECT_EQ(outcome, c.starts ? ViewOutcome::Started : ViewOutcome::Canceled);
        ASSERT_EQ(launcher.calls.size(), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(launcher.calls[0].arguments,
                      c.saves ? QStringList{"/saved.juv"} : QStringList{});
        }
        // A clean chart is viewed without asking anything.
        ASSERT_EQ(prompt.messages.size(), c.dirty ? 1 : 0);
        if (c.dirty) {
            const MessageRequest &m = prompt.messages[0];
            EXPECT_EQ(m.text, QStringLiteral("保存しますか？"));
            EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
            EXPECT_EQ(m.icon, Icon::Question);
            EXPECT_EQ(m.caption, ProgramTitle());
        }
    }
}
