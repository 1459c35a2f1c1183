/*
 * Fills a menu with MaxRecentFiles numbered actions and their own separator, inserted before a
 * given action. show keeps at most that many paths, labels only the items that have one, hides the
 * rest, and hides the separator when the list is empty.
 */
#include "ui/mainwindow/RecentFilesMenu.h"

#include <QAction>
#include <QMenu>

namespace Voske {

RecentFilesMenu::RecentFilesMenu(QMenu *menu, QAction *before, QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < int(m_items.size()); ++i) {
        m_items[i] = new QAction(menu);
        m_items[i]->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(i));
        menu->insertAction(before, m_items[i]);
        // The path is read at click time; an index past the current list does nothing.
        connect(m_items[i], &QAction::triggered, this, [this, i] {
            if (i < m_files.size())
                emit picked(m_files.at(i));
        });
    }
    m_separator = menu->insertSeparator(before);
    m_separator->setObjectName(QStringLiteral("mnuFileRecentSeparator"));
    show({});
}

void RecentFilesMenu::show(const QStringList &files)
{
    // Paths beyond the item count are dropped.
    m_files = files.mid(0, int(m_items.size()));
    for (int i = 0; i < int(m_items.size()); ++i) {
        m_items[i]->setVisible(i < m_files.size());
        m_items[i]->setText(i < m_files.size() ? RecentFileCaption(i, m_files.at(i)) : QString());
    }
    m_separator->setVisible(!m_files.isEmpty());
}

} // namespace Voske
