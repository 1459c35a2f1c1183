// Every window and menu in both languages: English shows no Japanese but
// what the chart, a skin or a file name brings, and no two access keys of a
// window or of a menu are the same.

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

namespace {

bool hasJapanese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff)
               || (u >= 0xff00 && u <= 0xffef);
    });
}

// The access key of a caption: the character after a single "&".
std::optional<QChar> accessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return std::nullopt;
}

// Every text a window shows the user, with where it is.
std::vector<std::pair<QString, QString>> shownTexts(QWidget *window)
{
    std::vector<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QObject *o, const QString &what, const QString &text) {
        if (!text.isEmpty())
            texts.emplace_back(o->objectName() + u' ' + what, text);
    };
    add(window, QStringLiteral("caption"), window->windowTitle());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        add(w, QStringLiteral("tooltip"), w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, QStringLiteral("text"), label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, QStringLiteral("text"), button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, QStringLiteral("title"), group->title());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, QStringLiteral("item"), combo->itemText(i));
        if (auto *tree = qobject_cast<QTreeWidget *>(w))
            for (int i = 0; i < tree->columnCount(); ++i)
                add(w, QStringLiteral("column"), tree->headerItem()->text(i));
    }
    for (QAction *action : window->findChildren<QAction *>()) {
        add(action, QStringLiteral("item"), action->text());
        add(action, QStringLiteral("tip"), action->statusTip());
    }
    return texts;
}

// Access keys that the Japanese interface shares; its texts stay as they
// are. English has none.
const std::map<QString, QString> JapaneseCollisions = {
    // ステップ and Left, 拍子パターン and Right, 曲 and ステップ, Step Battle and 小節
    {QStringLiteral("frmMain"), QStringLiteral("LRSB")},
    {QStringLiteral("frmMusicInfo"), QStringLiteral("E")},       // モード, テンポ
    {QStringLiteral("frmINIFileInporter"), QStringLiteral("I")}, // このデータを, インポート開始
    {QStringLiteral("frmSkinMaker"), QStringLiteral("F")},       // 前矢印, 完了
    {QStringLiteral("frmMain/mnuEdit"), QStringLiteral("R")},    // やり直し, 選択範囲を右回転
};

// Checks one group of captions that share their access keys.
void expectUniqueKeys(const QString &where, const QStringList &captions, Language language)
{
    std::map<QChar, QString> seen;
    for (const QString &caption : captions) {
        const std::optional<QChar> key = accessKey(caption);
        if (!key)
            continue;
        const auto [at, fresh] = seen.emplace(*key, caption);
        if (fresh)
            continue;
        const auto known = JapaneseCollisions.find(where);
        if (language == Language::Japanese && known != JapaneseCollisions.end()
            && known->second.contains(*key))
            continue;
        ADD_FAILURE() << LanguageName(language) << " " << where.toStdString() << ": \""
                      << at->second.toStdString() << "\" and \"" << caption.toStdString()
                      << "\" share the access key " << QString(*key).toStdString();
    }
}

} // namespace

TEST(LanguageTest, InEnglishNoWindowOrMenuShowsJapanese)
{
    const LanguageScope english(Language::English);
    EveryWindow every;
    for (const EveryWindow::Entry &entry : every.entries()) {
        std::unique_ptr<QWidget> window = entry.make();
        window->show();
        for (const auto &[where, text] : shownTexts(window.get())) {
            // The language menu names each language in itself.
            if (text == QStringLiteral("日本語"))
                continue;
            EXPECT_FALSE(hasJapanese(text)) << entry.name.toStdString() << "/"
                                            << where.toStdString() << ": " << text.toStdString();
        }
    }
}

TEST(LanguageTest, NoTwoAccessKeysOfAWindowOrAMenuAreTheSame)
{
    for (const Language language : BothLanguages) {
        const LanguageScope scope(language);
        EveryWindow every;
        for (const EveryWindow::Entry &entry : every.entries()) {
            std::unique_ptr<QWidget> window = entry.make();
            window->show();
            // A window's controls and its menu bar's titles answer the same Alt keys.
            QStringList captions;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(window.get()))
                    continue;
                if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
                    captions << label->text();
                if (auto *button = qobject_cast<QAbstractButton *>(w))
                    captions << button->text();
            }
            for (QMenuBar *bar : window->findChildren<QMenuBar *>())
                for (QAction *title : bar->actions())
                    captions << title->text();
            expectUniqueKeys(entry.name, captions, language);
            for (QMenu *menu : window->findChildren<QMenu *>()) {
                if (menu->objectName().isEmpty())
                    continue; // Qt's own, such as the menu bar's overflow
                QStringList items;
                for (QAction *item : menu->actions())
                    if (item->isVisible())
                        items << item->text();
                expectUniqueKeys(entry.name + u'/' + menu->objectName(), items, language);
            }
        }
    }
}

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

// Without its translation English cannot be chosen, and the menu says so.
class MissingTranslationTest : public MainWindowFixture
{
protected:
    Services services() override
    {
        Services s = MainWindowFixture::services();
        s.translationDirectories = {dir.path()}; // holds no translation
        return s;
    }
};

TEST_F(MissingTranslationTest, EnglishIsOfferedOnlyWithItsTranslation)
{
    open();
    auto *english = window->findChild<QAction *>(QStringLiteral("mnuOptionLanguageEnglish"));
    ASSERT_NE(english, nullptr);
    EXPECT_FALSE(english->isEnabled());
    EXPECT_EQ(english->text(), QStringLiteral("English（利用できません）"));
    EXPECT_FALSE(TranslationAvailable(Language::English, {dir.path()}));
    EXPECT_TRUE(TranslationAvailable(Language::English, {dir.path(), QStringLiteral(VOSKE_BINARY_DIR "/src")}));
    EXPECT_TRUE(MissingTranslationNote("voske", Language::English, {dir.path()}).contains(dir.path()));
}
