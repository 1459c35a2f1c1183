#pragma once

#include "ui/mainwindow/MenuCommandHost.h"
#include "session/ChartSession.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

class QAction;

namespace Voske {

// The main window's menu items by what they do, the commands they run, their
// enabling, and the one busy guard: a command that may change the chart runs
// only while no long operation runs. Every such entry point (menu items,
// buttons, the chart view, a dropped file) goes through here.
//
// An item is enabled when its rule says so, it has its command, and it is not
// the item whose long operation runs.
class ActionManager final : public QObject
{
    Q_OBJECT

public:
    using Item = MenuCommandHost::Item;
    using WhileBusy = MenuCommandHost::WhileBusy;

    explicit ActionManager(QObject *parent = nullptr);

    // The table: which menu item does what the menu commands call `item`.
    void add(Item item, QAction *action);
    QAction *action(Item item) const;
    // The item's command comes later, from another part; it stays disabled
    // until setCommand gives it.
    void awaitCommand(Item item);

    // Runs `command` when the item is chosen, by the mouse or its shortcut,
    // unless the item's menu is disabled; refused while busy unless it Runs.
    void onItem(QAction *item, const std::function<void()> &command,
                WhileBusy whileBusy = WhileBusy::Refused);
    void setCommand(Item item, const std::function<void()> &command,
                    WhileBusy whileBusy = WhileBusy::Refused);
    void runCommand(Item item);

    // The item's rule; what it shows also depends on its command and the busy guard.
    void setEnabled(QAction *item, bool enabled);
    void setItemEnabled(Item item, bool enabled);
    void setItemChecked(Item item, bool checked);

    bool isBusy() const { return m_busy; }
    void whenIdle(const std::function<void()> &command);
    std::function<void()> idle(const std::function<void()> &command);

    // Where long operations report their progress; none until set.
    void setProgress(ProgressSink *progress);
    // Runs a long operation: its own item disabled meanwhile, every guarded
    // command refused. False, running nothing, while another one runs.
    bool runBusy(QAction *ownItem, const std::function<void(ProgressSink &)> &operation);
    LongRunner runnerFor(QAction *ownItem);

Q_SIGNALS:
    // A long operation begins, before its first progress.
    void busyStarted();
    // The guard lifted after a long operation.
    void busyEnded();

private:
    bool shownEnabled(QAction *item) const;

    QHash<int, QAction *> m_actions; // by Item
    QSet<QAction *> m_withoutCommand;
    QHash<QAction *, bool> m_ruleEnabled;
    bool m_busy = false;
    QAction *m_busyItem = nullptr;
    NullProgress m_noProgress;
    ProgressSink *m_progress = &m_noProgress;
};

} // namespace Voske
