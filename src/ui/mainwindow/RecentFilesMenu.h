#pragma once

#include "settings/RecentFiles.h"

#include <QObject>
#include <QStringList>

#include <array>

class QAction;
class QMenu;

namespace Voske {

// The recent charts in a menu: up to eight numbered items with a separator of
// their own, placed before a given item. Only the entries in use show.
class RecentFilesMenu final : public QObject
{
    Q_OBJECT

public:
    RecentFilesMenu(QMenu *menu, QAction *before, QObject *parent = nullptr);

    void show(const QStringList &files);
    QAction *item(int index) const { return m_items.at(index); }

signals:
    void picked(const QString &path);

private:
    std::array<QAction *, MaxRecentFiles> m_items{};
    QAction *m_separator;
    QStringList m_files;
};

} // namespace Voske
