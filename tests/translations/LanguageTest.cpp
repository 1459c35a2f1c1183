/*
 * Checks how the interface language is chosen: from the desktop's list of UI languages, from
 * gettext's environment variables and from the saved setting, then the help file path and loading
 * the built English translation into a QCoreApplication. When nothing names a language the result
 * is Japanese, and a named language other than Japanese gives English.
 */
#include "settings/Language.h"

#include <QCoreApplication>
#include <QHash>

#include <gtest/gtest.h>

using namespace Voske;

TEST(LanguageTest, TheDesktopsFirstLanguageDecidesAndNoLanguageIsJapanese)
{
    // Only the first entry counts; "jv" shows the match is on the whole language code, and "C" and
    // the POSIX variant of en-US count as naming no language.
    const struct { QStringList ui; Language expected; } cases[] = {
        {{QStringLiteral("ja-JP"), QStringLiteral("en-US")}, Language::Japanese},
        {{QStringLiteral("ja")}, Language::Japanese},
        {{QStringLiteral("en-US"), QStringLiteral("ja-JP")}, Language::English},
        {{QStringLiteral("de-DE")}, Language::English},
        {{QStringLiteral("jv-ID")}, Language::English}, // Javanese is not Japanese
        {{QStringLiteral("C")}, Language::Japanese},
        {{QStringLiteral("en-US-u-va-posix")}, Language::Japanese},
        {{}, Language::Japanese},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageOfLocale(c.ui), c.expected) << c.ui.join(u',').toStdString();
}

TEST(LanguageTest, TheEnvironmentDecidesAsGettextReadsIt)
{
    using Env = QHash<QString, QString>;
    // Covers the precedence LC_ALL, LC_MESSAGES, LANG and the override by LANGUAGE's first entry,
    // which is ignored when empty or when the locale is C.
    const struct { Env env; Language expected; } cases[] = {
        {{}, Language::Japanese},
        {{{"LANG", "C.UTF-8"}}, Language::Japanese},
        {{{"LANG", "POSIX"}}, Language::Japanese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::English},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "ja_JP.eucJP"}},
         Language::Japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "de_DE@euro"}}, Language::English},
        // LANGUAGE's first entry, unless the locale is C.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, Language::Japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB:ja"}}, Language::English},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, Language::Japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, Language::Japanese},
    };
    for (const auto &c : cases) {
        // Unset variables read as an empty string, the form LanguageOfEnvironment receives.
        const auto variable = [&c](const char *name) { return c.env.value(QLatin1String(name)); };
        QString shown;
        // Builds the listing of variables shown when a case fails.
        for (auto it = c.env.begin(); it != c.env.end(); ++it)
            shown += it.key() + u'=' + it.value() + u' ';
        EXPECT_EQ(LanguageOfEnvironment(variable), c.expected) << shown.toStdString();
    }
}

TEST(LanguageTest, TheSettingOverridesTheDesktopAndEmptyLeavesIt)
{
    // "ja" and "en" win over either desktop language; empty or unknown text keeps the desktop's,
    // and LanguageSettingText round-trips through ChosenLanguage.
    for (const Language desktop : {Language::Japanese, Language::English}) {
        EXPECT_EQ(ChosenLanguage(QStringLiteral("ja"), desktop), Language::Japanese);
        EXPECT_EQ(ChosenLanguage(QStringLiteral("en"), desktop), Language::English);
        EXPECT_EQ(ChosenLanguage(QString(), desktop), desktop);
        EXPECT_EQ(ChosenLanguage(QStringLiteral("xx"), desktop), desktop);
        EXPECT_EQ(ChosenLanguage(LanguageSettingText(desktop), Language::Japanese), desktop);
    }
}

TEST(LanguageTest, EnglishHelpLiesBesideTheJapaneseOne)
{
    EXPECT_EQ(HelpFileFor(QStringLiteral("/usr/share/voske/VOSKE.HLP"), Language::Japanese),
              QStringLiteral("/usr/share/voske/VOSKE.HLP"));
    // The English help file has "_en" before the extension, in the same folder.
    EXPECT_EQ(HelpFileFor(QStringLiteral("/usr/share/voske/VOSKE.HLP"), Language::English),
              QStringLiteral("/usr/share/voske/VOSKE_en.HLP"));
}

TEST(LanguageTest, TheBuiltTranslationIsFoundBesideThePrograms)
{
    // argc is passed by reference to QCoreApplication, so it must outlive app.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString programs = QStringLiteral(VOSKE_BINARY_DIR "/src");
    // No translation exists under /nonexistent, so installing fails and the shown language stays
    // Japanese.
    EXPECT_FALSE(InstallTranslation(app, Language::English, {QStringLiteral("/nonexistent")}));
    EXPECT_EQ(ShownLanguage(), Language::Japanese);
    // The folders are searched in order, so the built translation beside the programs is found
    // after the missing folder.
    ASSERT_TRUE(InstallTranslation(app, Language::English, {QStringLiteral("/nonexistent"), programs}));
    EXPECT_EQ(ShownLanguage(), Language::English);
    EXPECT_EQ(QCoreApplication::translate("Voske::LanguageMenu", "言語(&L)"), QStringLiteral("&Language"));
    // Switching back to Japanese makes translate return the source text.
    ASSERT_TRUE(InstallTranslation(app, Language::Japanese, {programs}));
    EXPECT_EQ(ShownLanguage(), Language::Japanese);
    EXPECT_EQ(QCoreApplication::translate("Voske::LanguageMenu", "言語(&L)"), QStringLiteral("言語(&L)"));
}
