/*
 * Drives the session's question helpers through a ScriptedPrompt, which hands back queued answers
 * and inputs and records every message and input prompt, and a RecordingLauncher, which records
 * each start request and returns a preset result. The tests pin the exact Japanese texts, buttons,
 * icons and default buttons, the order in which questions come, and how each answer decides
 * whether the chart is saved, a value is returned or a program is started.
 */
#include "support/Charts.h"
#include "formats/juv/ChartFile.h"
#include "support/Fakes.h"
#include "session/Questions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Expected texts are compared whole, so any change of wording in the session code must be made
// here too.
const QString MsdQuestion = QStringLiteral("MSD-Styleで保存しますか？");
const QString MsdLossQuestion = QStringLiteral(
    "MSD-Styleでは3つ以上のパネルを同時に踏むステップを保存できません。"
    "該当する行は空になります。保存しますか？");

} // namespace

TEST(QuestionsTest, MsdStyleAsksBeforeEmptyingRowsOfThreeOrFourPanels)
{
    const Chart lossy = ChartOf({"#001:1007", "#002:1248", "$003:0b00e00f"});
    const Chart whole = ChartOf({"#001:1248", "#002:0000"});
    // Each case scripts exactly the answers the flow should consume; an answer left over, or a
    // question asked beyond the script, fails the checks below.
    struct Case { const Chart &chart; std::vector<Answer> answers; std::optional<bool> style; };
    // Yes then Yes saves as MSD-Style, Yes then No or a Cancel gives no decision, and No skips the
    // loss warning; the warning comes only for the chart that cannot be held whole.
    const Case cases[] = {
        {lossy, {Answer::Yes, Answer::Yes}, true},
        {lossy, {Answer::Yes, Answer::No}, std::nullopt},
        {lossy, {Answer::Cancel}, std::nullopt},
        {lossy, {Answer::No}, false},
        {whole, {Answer::Yes}, true}, // a chart MSD-Style can hold asks once
    };
    for (const Case &c : cases) {
        ScriptedPrompt prompt;
        prompt.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(AskMsdStyle(prompt, c.chart), c.style) << &c - cases;
        EXPECT_TRUE(prompt.answers.empty()) << "questions left unasked";
        ASSERT_EQ(prompt.messages.size(), qsizetype(c.answers.size()));
        EXPECT_EQ(prompt.messages[0].text, MsdQuestion);
        EXPECT_EQ(prompt.messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(prompt.messages[0].icon, Icon::Information);
        EXPECT_EQ(prompt.messages[0].defaultButton, 1);
        if (c.answers.size() == 2) {
            EXPECT_EQ(prompt.messages[1].text, MsdLossQuestion);
            EXPECT_EQ(prompt.messages[1].buttons, Buttons::YesNo);
            EXPECT_EQ(prompt.messages[1].icon, Icon::Exclamation);
            EXPECT_EQ(prompt.messages[1].defaultButton, 1);
        }
    }
}

TEST(QuestionsTest, SlideAmountIsAskedWithItsPrompt)
{
    ScriptedPrompt prompt;
    prompt.inputs = {QStringLiteral("-3"), QString()};
    // The text "-3" parses to -3, an empty input gives no amount, and both calls show the same
    // prompt.
    EXPECT_EQ(AskSlideAmount(prompt), std::optional<qint16>(-3));
    EXPECT_EQ(AskSlideAmount(prompt), std::nullopt);
    EXPECT_EQ(prompt.inputPrompts,
              QStringList(2, QStringLiteral("何小節ずらしますか？")));
}

TEST(QuestionsTest, AFailedStartIsReportedAndTheEditorGoesOn)
{
    RecordingLauncher launcher;
    ScriptedPrompt prompt;
    launcher.result = false;
    prompt.answers = {Answer::Ok, Answer::Ok};
    // BootUnlinker is given three paths and the failure message names the third; ReportLaunch
    // shows one OK message and passes the launch result through.
    EXPECT_FALSE(ReportLaunch(prompt, BootUnlinker(launcher, {"", "", "/gone/AP3X2JUV.EXE"})));
    // With a clean chart nothing is asked and no save callback is given, so the only message is
    // the failure report for the simulator path.
    EXPECT_EQ(AskAndViewInSimulator(launcher, prompt, "/gone/QUIV.EXE", false, {},
                                    [] { return QStringLiteral("/c.juv"); }),
              ViewOutcome::StartFailed);
    ASSERT_EQ(prompt.messages.size(), 2);
    const MessageRequest &m = prompt.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/AP3X2JUV.EXE"));
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(prompt.messages[1].text,
              QStringLiteral("アプリケーションを起動できませんでした。\r\n/gone/QUIV.EXE"));

    // A program that starts says nothing.
    launcher.result = true;
    // BootSimulator takes the first of its three paths; a true launch result adds no message, so
    // the count stays at two.
    EXPECT_TRUE(ReportLaunch(prompt, BootSimulator(launcher, {"/q/QUIV.EXE", "", ""})));
    EXPECT_EQ(prompt.messages.size(), 2);
}

TEST(QuestionsTest, ViewingUnsavedChangesAsksWhetherToSaveFirst)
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
        RecordingLauncher launcher;
        ScriptedPrompt prompt;
        if (c.answer)
            prompt.answers.push_back(*c.answer);
        // The save callback gives the chart a name, so the launch argument shows whether a save
        // happened: an untitled chart is started with no arguments.
        QString fileName; // untitled: saving gives it a name
        int saves = 0;
        const ViewOutcome outcome = AskAndViewInSimulator(
            launcher, prompt, "/q/QUIV.EXE", c.dirty,
            [&] { ++saves; fileName = "/saved.juv"; }, [&] { return fileName; });

        EXPECT_EQ(saves, c.saves ? 1 : 0);
        EXPECT_EQ(outcome, c.starts ? ViewOutcome::Started : ViewOutcome::Canceled);
        ASSERT_EQ(launcher.calls.size(), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(launcher.calls[0].arguments,
                      c.saves ? QStringList{"/saved.juv"} : QStringList{});
            EXPECT_TRUE(launcher.calls[0].withFocus);
        }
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
