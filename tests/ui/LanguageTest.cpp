// The language menu of the main window.

#include "EveryWindow.h"

#include "support/Fakes.h"
#include "support/MainWindowFixture.h"

#include "settings/SettingsKeys.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

using namespace Voske;
using namespace Voske::Testing;

class LanguageMenuTest : public MainWindowFixture
{
};

TEST_F(LanguageMenuTest, ChoosingALanguageKeepsItAndSaysItTakesEffectAtTheNextStart)
{
    open();
    auto *japanese = window->findChild<QAction *>(QStringLiteral("mnuOptionLanguageJapanese"));
    auto *english = window->findChild<QAction *>(QStringLiteral("mnuOptionLanguageEnglish"));
    ASSERT_TRUE(japanese && english);
    auto *menu = window->findChild<QMenu *>(QStringLiteral("mnuOptionLanguage"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("言語(&L)"));
    EXPECT_EQ(menu->menuAction()->objectName(), QStringLiteral("mnuOptionLanguage"));
    // Nothing kept: the language shown now is the one ticked.
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(japanese->isChecked());

    prompt.answers = {Answer::Ok};
    english->trigger();
    EXPECT_EQ(Settings::InterfaceLanguage.read(settings()), QStringLiteral("en"));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages.last().text, QStringLiteral("次回の起動から英語で表示します。"));
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(english->isChecked());

    // Back to the language shown: kept, nothing to say.
    japanese->trigger();
    EXPECT_EQ(Settings::InterfaceLanguage.read(settings()), QStringLiteral("ja"));
    EXPECT_EQ(prompt.messages.size(), 1);
}
