#include "ui/mainwindow/ActionManager.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

using Item = ActionManager::Item;
using WhileBusy = ActionManager::WhileBusy;

} // namespace

// An item shows enabled only while its rule allows it, it has its command,
// and no long operation of its own runs; a rule set meanwhile applies after.
TEST(ActionManagerTest, AnItemIsEnabledByItsRuleItsCommandAndNoOperationOfItsOwn)
{
    ActionManager actions;
    QAction save, draft;
    actions.add(Item::FileSave, &save);
    actions.add(Item::StepDraft, &draft);
    actions.awaitCommand(Item::StepDraft);
    EXPECT_TRUE(save.isEnabled());
    EXPECT_FALSE(draft.isEnabled());
    actions.setItemEnabled(Item::StepDraft, true);
    EXPECT_FALSE(draft.isEnabled()); // still without its command

    int drafts = 0;
    actions.setCommand(Item::StepDraft, [&] { ++drafts; });
    EXPECT_TRUE(draft.isEnabled());
    actions.setItemEnabled(Item::StepDraft, false);
    EXPECT_FALSE(draft.isEnabled());
    actions.setItemEnabled(Item::StepDraft, true);
    actions.runCommand(Item::StepDraft);
    EXPECT_EQ(drafts, 1);

    for (const bool ruleMeanwhile : {true, false}) {
        SCOPED_TRACE(ruleMeanwhile);
        actions.setItemEnabled(Item::StepDraft, true);
        const bool ran = actions.runBusy(&draft, [&](ProgressSink &) {
            EXPECT_FALSE(draft.isEnabled());
            actions.setItemEnabled(Item::StepDraft, ruleMeanwhile);
            EXPECT_FALSE(draft.isEnabled());
            EXPECT_TRUE(save.isEnabled());
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(draft.isEnabled(), ruleMeanwhile);
    }
}

// While a long operation runs, the commands that may change the chart are
// refused, from their items and through the guard; those that Run still do,
// and a second long operation does not start.
TEST(ActionManagerTest, WhileALongOperationRunsOnlyTheCommandsThatRunWhileBusyRun)
{
    ActionManager actions;
    QAction save, play, undo;
    actions.add(Item::FileSave, &save);
    actions.add(Item::ViewPlay, &play);
    int saves = 0, plays = 0, undos = 0, guarded = 0;
    actions.setCommand(Item::FileSave, [&] { ++saves; });
    actions.setCommand(Item::ViewPlay, [&] { ++plays; }, WhileBusy::Runs);
    actions.onItem(&undo, [&] { ++undos; });
    int started = 0, ended = 0;
    QObject::connect(&actions, &ActionManager::busyStarted, [&] { ++started; });
    QObject::connect(&actions, &ActionManager::busyEnded, [&] { ++ended; });

    bool nested = true;
    const bool ran = actions.runnerFor(nullptr)([&](ProgressSink &) {
        EXPECT_TRUE(actions.isBusy());
        EXPECT_EQ(started, 1);
        save.trigger();
        play.trigger();
        undo.trigger();
        actions.whenIdle([&] { ++guarded; });
        actions.idle([&] { ++guarded; })();
        nested = actions.runBusy(nullptr, [&](ProgressSink &) { ++guarded; });
        EXPECT_EQ(ended, 0);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nested);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(actions.isBusy());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(guarded, 0);
    EXPECT_EQ(plays, 1);

    save.trigger();
    undo.trigger();
    actions.whenIdle([&] { ++guarded; });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(guarded, 1);
}
