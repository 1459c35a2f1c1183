/*
 * Adds a submenu with two exclusive checkable languages. refresh runs at construction and each
 * time the submenu opens. It re-reads the kept language so the check follows changes made by
 * another editor. Choosing writes the setting. A failed write is reported and the check restored;
 * a language other than the shown one brings a message that it applies at the next start.
 */
#include "ui/mainwindow/LanguageMenu.h"

#include "base/Platform.h"
#include "session/Questions.h"
#include "settings/SettingsKeys.h"

#include <QActionGroup>
#include <QMenu>

namespace Voske {

LanguageMenu::LanguageMenu(QMenu *parentMenu, Prompt &prompt,
                           std::function<QString()> settingsFile,
                           const QStringList &translationDirectories, QObject *parent)
    : QObject(parent)
    , m_menu(parentMenu->addMenu(tr("言語(&L)")))
    , m_prompt(prompt)
    , m_settingsFile(std::move(settingsFile))
    , m_englishAvailable(TranslationAvailable(Language::English, translationDirectories))
{
    m_menu->setObjectName(QStringLiteral("mnuOptionLanguage"));
    // The menu and its bar action carry the same name, so either can be found by it.
    m_menu->menuAction()->setObjectName(QStringLiteral("mnuOptionLanguage"));
    // Each language under its own name, whichever is shown.
    m_japanese = m_menu->addAction(QStringLiteral("日本語"));
    m_japanese->setObjectName(QStringLiteral("mnuOptionLanguageJapanese"));
    m_english = m_menu->addAction(QStringLiteral("English"));
    m_english->setObjectName(QStringLiteral("mnuOptionLanguageEnglish"));
    // The group makes the items exclusive: checking one clears the other.
    auto *group = new QActionGroup(this);
    for (QAction *a : {m_japanese, m_english}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    connect(m_japanese, &QAction::triggered, this, [this] { choose(Language::Japanese); });
    connect(m_english, &QAction::triggered, this, [this] { choose(Language::English); });
    // Re-read on every opening rather than kept from the last choice.
    connect(m_menu, &QMenu::aboutToShow, this, &LanguageMenu::refresh);
    refresh();
}

QAction *LanguageMenu::item(Language language) const
{
    return language == Language::English ? m_english : m_japanese;
}

// The language the next start will show: the one kept, or the one shown now.
void LanguageMenu::refresh()
{
    const QString file = m_settingsFile();
    // With no settings path, nothing is read. ChosenLanguage then decides from the empty text and
    // the shown language.
    const QString kept = file.isEmpty() ? QString() : Settings::InterfaceLanguage.read(file);
    item(ChosenLanguage(kept, ShownLanguage()))->setChecked(true);
    // Without its translation English cannot be chosen, and the menu says why.
    m_english->setEnabled(m_englishAvailable);
    m_english->setText(m_englishAvailable ? QStringLiteral("English")
                                          : tr("English（利用できません）"));
}

void LanguageMenu::choose(Language language)
{
    const Result<void> written =
        Settings::InterfaceLanguage.write(m_settingsFile(), LanguageSettingText(language));
    if (!written) {
        ReportWriteFailure(m_prompt, written.reason());
        // The group already moved the check to the clicked item. refresh puts it back on the kept
        // language.
        refresh();
        return;
    }
    // The kept value now matches what is shown, so there is nothing to announce.
    if (language == ShownLanguage())
        return;
    MessageRequest request;
    request.text = language == Language::English ? tr("次回の起動から英語で表示します。")
                                                 : tr("次回の起動から日本語で表示します。");
    request.icon = Icon::Information;
    m_prompt.message(request);
}

} // namespace Voske
