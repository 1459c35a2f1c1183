#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

namespace Voske {

// The languages of the interface. Japanese is the one the texts are written
// in; English comes from a translation file.
enum class Language { Japanese, English };

// The desktop's choice, from its list of interface languages (most wanted
// first, as QLocale::uiLanguages gives it): Japanese for "ja", English for
// any other language. No language at all (the C or POSIX locale) keeps
// Japanese, the program's own.
Language LanguageOfLocale(const QStringList &uiLanguages);

// The same choice made from the environment alone, as gettext makes it: the
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; LANGUAGE,
// a list, counts only when that locale is not C or POSIX. `variable` reads
// one variable (empty when unset).
Language LanguageOfEnvironment(const std::function<QString(const char *)> &variable);
Language LanguageOfProcessEnvironment();

// The setting's text ("ja", "en") wins over the desktop; an empty or unknown
// text leaves the choice to it.
Language ChosenLanguage(const QString &setting, Language desktop);
QString LanguageSettingText(Language language);

// The translation file's name for a language, or empty for Japanese.
QString TranslationFileName(Language language);

// Loads the translation of `language` from the first of `directories` that
// holds it and installs it in the application, in place of the one installed
// before. Japanese needs none. False when English was asked for and no file
// was found: the texts stay Japanese.
bool InstallTranslation(QCoreApplication &app, Language language, const QStringList &directories);
// Whether the language can be shown: Japanese always, English when its
// translation loads from one of the directories.
bool TranslationAvailable(Language language, const QStringList &directories);
// The line a program writes on standard error when the language asked for
// cannot be loaded, naming the file and where it was looked for.
QString MissingTranslationNote(const QString &program, Language language,
                               const QStringList &directories);

// The language the texts are shown in: the one InstallTranslation installed.
Language ShownLanguage();

// Where the translations lie: beside the program (a build folder or an
// unpacked copy) or in the shared data folder of an installed one.
QStringList TranslationDirectories(const QString &executableDirectory);

// The help file of a language: the Japanese one's name, with "_en" before
// the extension for English, in the same folder.
QString HelpFileFor(const QString &japaneseHelpFile, Language language);

} // namespace Voske
