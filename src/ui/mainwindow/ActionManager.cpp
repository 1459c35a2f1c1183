/*
 * Keeps the menu table, each item's enabling, and the busy guard. An item's shown state is
 * recomputed whenever one of its three inputs changes: its rule, whether it still awaits its
 * command, and whether it owns the running long operation. Commands wrapped by idle check the
 * guard when triggered, and runBusy holds the guard around a synchronous operation.
 */
#include "ui/mainwindow/ActionManager.h"

#include <QAction>
#include <QMenu>

namespace Voske {

ActionManager::ActionManager(QObject *parent)
    : QObject(parent)
{
}

void ActionManager::add(Item item, QAction *action)
{
    // A second add for the same item replaces the first action.
    m_actions.insert(int(item), action);
}

QAction *ActionManager::action(Item item) const
{
    // An unknown item gives nullptr, which each caller here checks.
    return m_actions.value(int(item));
}

void ActionManager::awaitCommand(Item item)
{
    if (QAction *a = action(item)) {
        m_withoutCommand.insert(a);
        a->setEnabled(false);
    }
}

bool ActionManager::shownEnabled(QAction *item) const
{
    // An item whose rule was never set counts as enabled.
    return m_ruleEnabled.value(item, true) && !m_withoutCommand.contains(item) && item != m_busyItem;
}

void ActionManager::onItem(QAction *item, const std::function<void()> &command, WhileBusy whileBusy)
{
    // A refused command checks the busy flag each time it is triggered, not once when it is
    // connected.
    const std::function<void()> run = whileBusy == WhileBusy::Runs ? command : idle(command);
    // Each call adds one more connection, and earlier ones for the item stay.
    connect(item, &QAction::triggered, this, [item, run] {
        // Qt runs an item's shortcut while its menu is disabled; here a
        // disabled menu disables its items for the keyboard as for the mouse.
        for (QObject *owner : item->associatedObjects()) {
            const auto *menu = qobject_cast<const QMenu *>(owner);
            if (menu && !menu->isEnabled())
                return;
        }
        run();
    });
}

void ActionManager::setCommand(Item item, const std::function<void()> &command, WhileBusy whileBusy)
{
    QAction *a = action(item);
    if (!a)
        return;
    onItem(a, command, whileBusy);
    // The item leaves the awaiting set before it is recomputed, so it shows its rule and busy
    // state instead of staying off.
    m_withoutCommand.remove(a);
    a->setEnabled(shownEnabled(a));
}

void ActionManager::runCommand(Item item)
{
    if (QAction *a = action(item))
        a->trigger();
}

void ActionManager::setEnabled(QAction *item, bool enabled)
{
    m_ruleEnabled.insert(item, enabled);
    item->setEnabled(shownEnabled(item));
}

void ActionManager::setItemEnabled(Item item, bool enabled)
{
    if (QAction *a = action(item))
        setEnabled(a, enabled);
}

void ActionManager::setItemChecked(Item item, bool checked)
{
    if (QAction *a = action(item))
        a->setChecked(checked);
}

void ActionManager::whenIdle(const std::function<void()> &command)
{
    // While busy, the command is dropped, not queued.
    if (!m_busy)
        command();
}

std::function<void()> ActionManager::idle(const std::function<void()> &command)
{
    return [this, command] { whenIdle(command); };
}

void ActionManager::setProgress(ProgressSink *progress)
{
    // Null falls back to the built-in sink, so m_progress is never null.
    m_progress = progress ? progress : &m_noProgress;
}

bool ActionManager::runBusy(QAction *ownItem, const std::function<void(ProgressSink &)> &operation)
{
    // Operations do not nest: a second long operation is refused while one runs.
    if (m_busy)
        return false;
    m_busy = true;
    m_busyItem = ownItem;
    Q_EMIT busyStarted();
    if (ownItem)
        ownItem->setEnabled(false);

    operation(*m_progress);
    m_progress->end();

    m_busy = false;
    m_busyItem = nullptr;
    if (ownItem)
        ownItem->setEnabled(shownEnabled(ownItem));
    Q_EMIT busyEnded();
    return true;
}

LongRunner ActionManager::runnerFor(QAction *ownItem)
{
    // The runner calls back into this manager, so it must not be used after the manager is
    // destroyed.
    return [this, ownItem](const std::function<void(ProgressSink &)> &work) {
        return runBusy(ownItem, work);
    };
}

} // namespace Voske
