/*
 * Adds a "再生速度" submenu to the View menu with one checkable item per entry of PlayRatePercents,
 * grouped so that only one can be checked at a time. Choosing an item stores that rate in the
 * playback preferences, then checks the item of whatever rate the playback then reports.
 */
#include "ui/mainwindow/PlaybackRateMenu.h"

#include "session/ChartPlayback.h"
#include "session/Questions.h"
#include "settings/SongSettings.h"

#include <QActionGroup>
#include <QMenu>

namespace Voske {

PlaybackRateMenu::PlaybackRateMenu(QMenu *viewMenu, ChartPlayback &playback, Prompt &prompt,
                                   QObject *parent)
    : QObject(parent)
    , m_menu(viewMenu->addMenu(tr("再生速度")))
    , m_playback(playback)
    , m_prompt(prompt)
{
    m_menu->setObjectName(QStringLiteral("mnuViewRate"));
    m_menu->menuAction()->setObjectName(QStringLiteral("mnuViewRate"));
    auto *group = new QActionGroup(this);
    for (int percent : PlayRatePercents) {
        QAction *action = m_menu->addAction(QStringLiteral("%1 %").arg(percent));
        action->setObjectName(QStringLiteral("mnuViewRate%1").arg(percent));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { choose(percent); });
        m_items[percent] = action;
    }
    // Checks the item of the rate already in effect when the menu is built.
    showChosen();
}

void PlaybackRateMenu::choose(int percent)
{
    PlaybackPreferences preferences = m_playback.preferences();
    preferences.ratePercent = percent;
    // Played at the new rate whether or not it could be kept.
    if (const Result<void> kept = m_playback.setPreferences(preferences); !kept)
        ShowFailure(m_prompt, kept.reason());
    // Rechecks from the playback's preferences rather than from percent.
    showChosen();
}

void PlaybackRateMenu::showChosen()
{
    // at() throws std::out_of_range when the preferred rate is not in PlayRatePercents, so the
    // stored rate must always be one of the offered values.
    m_items.at(m_playback.preferences().ratePercent)->setChecked(true);
}

} // namespace Voske
