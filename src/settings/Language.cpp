/*
 * Decides the interface language and loads its translation. The choice can come from the desktop's
 * language list, from the locale environment variables, or from the setting's "ja"/"en" text,
 * which overrides the desktop. InstallTranslation replaces whatever translator it installed before
 * and records the outcome in file-level state, which ShownLanguage reports. Japanese needs no
 * file. English needs voske_en.qm from one of the directories TranslationDirectories lists. It
 * also derives the English help file's name.
 */
#include "settings/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace Voske {

namespace {

// Japanese until an install succeeds. Each InstallTranslation call resets it before it tries to
// load.
Language g_shown = Language::Japanese;
// The translator this file installed, owned by the application object. It is removed and deleted
// before the next install.
QTranslator *g_installed = nullptr;

// "ja", "ja-JP", "ja_JP.UTF-8" are Japanese; "C", "POSIX" and an empty name
// mean no language.
bool isNoLanguage(const QString &name)
{
    // Drops any encoding and any modifier before the check. For example, "ja_JP.UTF-8" becomes
    // "ja_JP" and "C.UTF-8" becomes "C", which counts as no language.
    const QString base = name.section(u'.', 0, 0).section(u'@', 0, 0);
    return base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")
           || name.startsWith(QLatin1String("en-US-u-va-posix"));
}

Language languageOfName(const QString &name)
{
    if (isNoLanguage(name))
        return Language::Japanese;
    // Keeps only the first subtag. "ja-JP" and "JA_jp" give Japanese, since the comparison ignores
    // case, and "en_GB.UTF-8" gives "en", which is English.
    const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0);
    return language.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0 ? Language::Japanese
                                                                           : Language::English;
}

} // namespace

Language LanguageOfLocale(const QStringList &uiLanguages)
{
    // Only the first, most wanted entry decides. For example, {"fr", "ja"} gives English.
    return uiLanguages.isEmpty() ? Language::Japanese : languageOfName(uiLanguages.first());
}

Language LanguageOfEnvironment(const std::function<QString(const char *)> &variable)
{
    QString locale;
    // The first variable with a non-empty value wins, so a variable set to empty counts as unset.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    // A C or POSIX locale, or none set at all, gives Japanese and ignores LANGUAGE.
    if (isNoLanguage(locale))
        return Language::Japanese;
    // Returns on the first non-empty entry of the colon list. LANGUAGE="fr:ja" gives English, and
    // an empty LANGUAGE falls back to the locale.
    for (const QString &entry : variable("LANGUAGE").split(u':', Qt::SkipEmptyParts))
        return languageOfName(entry);
    return languageOfName(locale);
}

Language LanguageOfProcessEnvironment()
{
    return LanguageOfEnvironment(
        [](const char *name) { return QString::fromLocal8Bit(qgetenv(name)); });
}

Language ChosenLanguage(const QString &setting, Language desktop)
{
    // The comparison is exact and case-sensitive, so "EN" or " en" leaves the choice to the
    // desktop.
    if (setting == QLatin1String("ja"))
        return Language::Japanese;
    if (setting == QLatin1String("en"))
        return Language::English;
    return desktop;
}

QString LanguageSettingText(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

QString TranslationFileName(Language language)
{
    return language == Language::English ? QStringLiteral("voske_en.qm") : QString();
}

bool InstallTranslation(QCoreApplication &app, Language language, const QStringList &directories)
{
    // The old translator goes first, so a failed English load still leaves the texts in Japanese,
    // and ShownLanguage reports that.
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        g_installed = nullptr;
    }
    g_shown = Language::Japanese;
    const QString name = TranslationFileName(language);
    if (name.isEmpty())
        return true;
    for (const QString &directory : directories) {
        // Parented to the application so that it lives as long as the application does. It is
        // deleted at once when the load fails in this directory.
        auto *translator = new QTranslator(&app);
        if (translator->load(QDir(directory).filePath(name))) {
            QCoreApplication::installTranslator(translator);
            g_installed = translator;
            g_shown = language;
            return true;
        }
        delete translator;
    }
    return false;
}

bool TranslationAvailable(Language language, const QStringList &directories)
{
    const QString name = TranslationFileName(language);
    if (name.isEmpty())
        return true;
    for (const QString &directory : directories) {
        // Only probes whether the file loads. Nothing is installed and ShownLanguage is left as it
        // is.
        QTranslator translator;
        if (translator.load(QDir(directory).filePath(name)))
            return true;
    }
    return false;
}

QString MissingTranslationNote(const QString &program, Language language,
                               const QStringList &directories)
{
    // In English whatever is shown: the translation is what is missing.
    return QStringLiteral("%1: the translation %2 could not be loaded from %3; "
                          "the interface stays in Japanese.")
        .arg(program, TranslationFileName(language), directories.join(QStringLiteral(", ")));
}

Language ShownLanguage()
{
    return g_shown;
}

QStringList TranslationDirectories(const QString &executableDirectory)
{
    // For example, "/usr/bin" gives "/usr/bin" and "/usr/share/voske", because cleanPath folds the
    // "..".
    return {executableDirectory,
            QDir::cleanPath(executableDirectory + QStringLiteral("/../share/voske"))};
}

QString HelpFileFor(const QString &japaneseHelpFile, Language language)
{
    if (language == Language::Japanese)
        return japaneseHelpFile;
    const QFileInfo info(japaneseHelpFile);
    // completeBaseName keeps every part but the last suffix. For example, "doc/voske.help.html"
    // becomes "doc/voske.help_en.html".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_en.")
                               + info.suffix());
}

} // namespace Voske
