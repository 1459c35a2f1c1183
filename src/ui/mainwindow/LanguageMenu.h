#pragma once

#include "settings/Language.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace Voske {

class Prompt;

// "言語(&L)" of the option menu: Japanese or English, kept in the settings
// file. The texts are chosen once at start, so a change waits for the next
// one, which the menu says.
class LanguageMenu final : public QObject
{
    Q_OBJECT

public:
    // English is offered when its translation loads from one of the directories.
    LanguageMenu(QMenu *parentMenu, Prompt &prompt, std::function<QString()> settingsFile,
                 const QStringList &translationDirectories, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QAction *item(Language language) const;

private:
    void refresh();
    void choose(Language language);

    QMenu *m_menu;
    QAction *m_japanese;
    QAction *m_english;
    Prompt &m_prompt;
    std::function<QString()> m_settingsFile;
    bool m_englishAvailable;
};

} // namespace Voske
