/*
 * Tests two skin dialogs against a program directory built by SkinFixture. SelectSkinDialog lists
 * "(None)" plus each skin directory that holds a definition, and previews the highlighted one.
 * SkinMakerDialog lists every skin directory, filters a directory's picture files by the chosen
 * slot, and writes a definition on finish. SetUp makes "Blue" with a full definition and pictures,
 * "Bare" with pictures only, and a stray plain file at the root; the selection list therefore
 * shows Blue alone, and the maker shows both directories.
 */
#include "support/SkinFixture.h"
#include "support/FindNamed.h"

#include "settings/SettingsFile.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "ui/widgets/SkinPictures.h"
#include "ui/dialogs/SelectSkinDialog.h"
#include "ui/dialogs/SkinMakerDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Item texts in row order, for comparing a whole list at once.
QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// setCurrentRow emits the current-row change signals a click would, so the dialogs react without
// any mouse event.
void clickRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

} // namespace

class SkinDialogsTest : public ::testing::Test
{
protected:
    // Owns the temporary program directory; fx.program.path() is what each dialog is given.
    SkinFixture fx;
    // Supplies scripted colour-dialog answers to SkinMakerDialog.
    ScriptedPrompt prompt;

    void SetUp() override
    {
        // The seventh to ninth strings are the stored colour: the maker later loads this skin as
        // red 0 and blue 255.
        SkinDefinition blue{"main.bmp", "", "l.ico", "b.ico", "f.ico", "r.ico",
                            "0", "0", "255", "Blue sky", "someone", "a blue skin"};
        fx.makeSkin("Blue", &blue);
        // A 64x48 background, so the preview's size can be checked against it.
        fx.writePicture("Blue", "main.bmp", "BMP", {64, 48}, Qt::blue);
        // Arrows of 40x40; the preview test relies on these being larger than the built-in arrows.
        for (const char *arrow : {"l.ico", "b.ico", "f.ico", "r.ico"})
            fx.writePicture("Blue", arrow, "ICO", {40, 40});
        fx.makeSkin("Bare", nullptr);
        // Mixed-case names and .cur/.jpg extensions test the maker's filters; readme.txt holds BMP
        // data yet is listed in neither slot, so filtering goes by extension.
        const struct { const char *name; const char *format; } files[] = {
            {"Back.BMP", "BMP"}, {"wall.jpg", "JPG"}, {"Left.ICO", "ICO"}, {"b.cur", "CUR"},
            {"f.ico", "ICO"}, {"R.ico", "ICO"}, {"readme.txt", "BMP"},
        };
        for (const auto &f : files)
            fx.writePicture("Bare", f.name, f.format);
        // A plain file at the root, not a directory, so neither dialog offers it as a skin.
        WriteBytes(JoinPath(fx.root(), "plain.txt"), "[Description]\r\nTITLE=x\r\n");
    }
};

TEST_F(SkinDialogsTest, SelectionListsSkinsWithDefinitionsAndHighlightsTheExactName)
{
    // Only an exact-case name with a definition is highlighted: "blue" matches nothing, "Removed"
    // does not exist, and "Bare" has no definition. An empty name highlights row 0, "(None)",
    // whose result is empty.
    const struct {
        const char *selected; int row; const char *result;
    } cases[] = {
        {"Blue", 1, "Blue"}, {"", 0, ""}, {"blue", -1, ""}, {"Removed", -1, ""},
        {"Bare", -1, ""},
    };
    for (const auto &c : cases) {
        SelectSkinDialog dialog(fx.program.path(), c.selected);
        EXPECT_EQ(texts(FindNamed<QListWidget>(dialog, QStringLiteral("lstSkinList"))), QStringList({"(None)", "Blue"})) << c.selected;
        const QList<QListWidgetItem *> selected = FindNamed<QListWidget>(dialog, QStringLiteral("lstSkinList"))->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? -1 : FindNamed<QListWidget>(dialog, QStringLiteral("lstSkinList"))->row(selected.first()), c.row)
            << c.selected;
        // Closing keeps whatever row is highlighted as the result.
        FindNamed<QPushButton>(dialog, QStringLiteral("cmdClose"))->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.SkinSelected(), QString(c.result)) << c.selected;
    }
}

TEST_F(SkinDialogsTest, SelectionDescriptionWrapsWithinItsBox)
{
    // Japanese text followed by one long underscore-joined token, so the wrapping must handle both
    // kinds of text.
    SkinDefinition wordy{"", "", "", "", "", "", "0", "0", "0", "Wordy", "me",
                         QStringLiteral("夜空に浮かぶ青い矢印と星の背景で、長い説明文が箱の幅を越えても"
                                        " all of it stays readable_without_any_sideways_scrolling")};
    fx.makeSkin("Wordy", &wordy);
    SelectSkinDialog dialog(fx.program.path(), "Wordy");
    dialog.show();
    QPlainTextEdit *box = dialog.m_skinDescriptionEdit;
    ASSERT_EQ(box->toPlainText(), wordy.DESCRIPTION);
    EXPECT_TRUE(box->isReadOnly());
    // Laid out now, as for painting.
    box->document()->documentLayout()->blockBoundingRect(box->document()->firstBlock());
    const QTextLayout *layout = box->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    // More than two lines proves the text wrapped; a line wider than the viewport would need
    // sideways scrolling.
    EXPECT_GT(layout->lineCount(), 2);
    for (int i = 0; i < layout->lineCount(); ++i)
        EXPECT_LE(layout->lineAt(i).naturalTextWidth(), box->viewport()->width()) << i;
}

TEST_F(SkinDialogsTest, SelectionPreviewsTheHighlightedSkinAndNoneShowsTheBuiltInArrows)
{
    // Blue is preselected, so the preview is filled when the dialog is built.
    SelectSkinDialog dialog(fx.program.path(), "Blue");
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSkinTitle"))->text(), QStringLiteral("Blue sky"));
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSkinAuthor"))->text(), QStringLiteral("someone"));
    EXPECT_EQ(dialog.m_skinDescriptionEdit->toPlainText(), QStringLiteral("a blue skin"));
    EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("imgWinBack"))->pixmap().size(), QSize(64, 48));
    // Blue's definition names no preview background, so that picture stays empty.
    EXPECT_TRUE(FindNamed<QLabel>(dialog, QStringLiteral("imgPrvBack"))->pixmap().isNull());
    // Pictures larger than the built-in arrows keep their own size.
    EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("imgLeftArrow"))->size(), QSize(40, 40));

    // Row 0, "(None)", clears the fields, shows "Default" as author and falls back to the built-in
    // arrows.
    clickRow(FindNamed<QListWidget>(dialog, QStringLiteral("lstSkinList")), 0);
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSkinTitle"))->text(), QString());
    EXPECT_EQ(FindNamed<QLineEdit>(dialog, QStringLiteral("txtSkinAuthor"))->text(), QStringLiteral("Default"));
    EXPECT_EQ(dialog.m_skinDescriptionEdit->toPlainText(), QString());
    EXPECT_TRUE(FindNamed<QLabel>(dialog, QStringLiteral("imgWinBack"))->pixmap().isNull());
    EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("imgLeftArrow"))->pixmap().toImage(),
              BuiltInArrow(ArrowPanel::Left).toImage());
    EXPECT_EQ(FindNamed<QLabel>(dialog, QStringLiteral("imgRightArrow"))->pixmap().toImage(),
              BuiltInArrow(ArrowPanel::Right).toImage());
    EXPECT_EQ(dialog.SkinSelected(), QString());

    // Escape is no way to cancel; the close box closes like the button.
    dialog.show();
    // Escape is ignored here, while close() keeps the highlighted skin, Blue in row 1, as the
    // button does.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    clickRow(FindNamed<QListWidget>(dialog, QStringLiteral("lstSkinList")), 1);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SkinSelected(), QStringLiteral("Blue"));
}

TEST_F(SkinDialogsTest, MakerListsEveryDirectoryAndFiltersFilesBySlot)
{
    // Nothing is selected at first, so the file list, the slot buttons and Finish all start
    // disabled.
    SkinMakerDialog maker(fx.program.path(), prompt);
    EXPECT_EQ(texts(FindNamed<QListWidget>(maker, QStringLiteral("lstSkinDirList"))), QStringList({"Bare", "Blue"}));
    EXPECT_FALSE(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->isEnabled());
    EXPECT_FALSE(FindNamed<QRadioButton>(maker, QStringLiteral("optLeft"))->isEnabled());
    EXPECT_FALSE(FindNamed<QPushButton>(maker, QStringLiteral("cmdFinish"))->isEnabled());

    // Row 0 is Bare; picking a directory enables the file list and checks the main background
    // slot.
    clickRow(FindNamed<QListWidget>(maker, QStringLiteral("lstSkinDirList")), 0);
    EXPECT_TRUE(FindNamed<QRadioButton>(maker, QStringLiteral("optMainBack"))->isChecked());
    EXPECT_TRUE(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->isEnabled());
    // Both lists are ordered without regard to case; both background slots share the picture list,
    // and the arrow slots take .ico and .cur files.
    const QStringList backgrounds{"Back.BMP", "wall.jpg"};
    const QStringList arrows{"b.cur", "f.ico", "Left.ICO", "R.ico"};
    EXPECT_EQ(texts(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))), backgrounds);
    FindNamed<QRadioButton>(maker, QStringLiteral("optPrevBack"))->click();
    EXPECT_EQ(texts(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))), backgrounds);
    FindNamed<QRadioButton>(maker, QStringLiteral("optLeft"))->click();
    EXPECT_EQ(texts(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))), arrows);
    // Bare has no definition yet, so no file is preselected for the arrow slot.
    EXPECT_TRUE(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->selectedItems().isEmpty());
    EXPECT_TRUE(FindNamed<QLabel>(maker, QStringLiteral("imgLeft"))->pixmap().isNull()); // the directory has no arrows set yet
}

TEST_F(SkinDialogsTest, MakerFinishesOnlyWithFourArrowsAndWritesTheDefinition)
{
    SkinMakerDialog maker(fx.program.path(), prompt);
    clickRow(FindNamed<QListWidget>(maker, QStringLiteral("lstSkinDirList")), 0);

    // Finish stays disabled until all four arrows are set; the background alone never enables it.
    // "LEFT.ico" and "R.ICO" are matched without regard to case against the list's names.
    const struct { QRadioButton *slot; const char *file; bool finishable; } steps[] = {
        {FindNamed<QRadioButton>(maker, QStringLiteral("optMainBack")), "wall.jpg", false},
        {FindNamed<QRadioButton>(maker, QStringLiteral("optLeft")), "LEFT.ico", false},   // stored name in other case: list's case kept
        {FindNamed<QRadioButton>(maker, QStringLiteral("optBack")), "b.cur", false},
        {FindNamed<QRadioButton>(maker, QStringLiteral("optFront")), "f.ico", false},
        {FindNamed<QRadioButton>(maker, QStringLiteral("optRight")), "R.ICO", true},
    };
    for (const auto &s : steps) {
        s.slot->click();
        // Selects the list item whose name matches and assigns it to the checked slot.
        maker.SelectSlotFile(s.file);
        EXPECT_EQ(FindNamed<QPushButton>(maker, QStringLiteral("cmdFinish"))->isEnabled(), s.finishable) << s.file;
    }
    // The list's spelling is stored, not the name passed in.
    EXPECT_EQ(maker.pictures().LEFT, QStringLiteral("Left.ICO"));
    EXPECT_FALSE(FindNamed<QLabel>(maker, QStringLiteral("imgLeft"))->pixmap().isNull());

    // A name that matches nothing selects nothing and keeps the slot as it is.
    FindNamed<QRadioButton>(maker, QStringLiteral("optLeft"))->click();
    EXPECT_EQ(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->currentItem()->text(), QStringLiteral("Left.ICO"));
    // An unmatched name clears the selection but leaves the slot's picture in place.
    maker.SelectSlotFile("gone.ico");
    EXPECT_TRUE(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->selectedItems().isEmpty());
    EXPECT_EQ(maker.pictures().LEFT, QStringLiteral("Left.ICO"));

    // Cancelling the colour dialog changes nothing; a chosen colour is taken.
    prompt.colors = {std::nullopt, RgbColor{10, 20, 30}};
    FindNamed<QPushButton>(maker, QStringLiteral("cmdColor"))->click();
    // Bare had no stored colour, so the maker starts at black.
    EXPECT_EQ(maker.color(), (RgbColor{0, 0, 0}));
    FindNamed<QPushButton>(maker, QStringLiteral("cmdColor"))->click();
    EXPECT_EQ(maker.color(), (RgbColor{10, 20, 30}));
    // The Line1 frame previews the colour through its window background.
    EXPECT_EQ(FindNamed<QFrame>(maker, QStringLiteral("Line1"))->palette().color(QPalette::Window), QColor(10, 20, 30));

    FindNamed<QLineEdit>(maker, QStringLiteral("txtSkinName"))->setText("Bare skin");
    // The 100-character description is written in full, not truncated.
    FindNamed<QLineEdit>(maker, QStringLiteral("txtDescription"))->setText(QString(100, u'x'));
    FindNamed<QPushButton>(maker, QStringLiteral("cmdFinish"))->click();
    EXPECT_EQ(maker.result(), QDialog::Accepted);
    // The sections are written in the order ARROW, WINDOW, Description, Style with CRLF endings;
    // empty PrevBack and AUTHOR are still written as keys.
    EXPECT_EQ(ReadBytes(SkinDefinitionPath(fx.skinDir("Bare"))),
              "[ARROW]\r\nLEFT=Left.ICO\r\nRIGHT=R.ico\r\nBACK=b.cur\r\nFRONT=f.ico\r\n"
              "[WINDOW]\r\nMainBack=wall.jpg\r\nPrevBack=\r\n"
              "[Description]\r\nTITLE=Bare skin\r\nAUTHOR=\r\nDESCRIPTION="
                  + QByteArray(100, 'x') + "\r\n"
              "[Style]\r\nForeR=10\r\nForeG=20\r\nForeB=30\r\n");
    // A finished skin without a preview background is offered for selection.
    SelectSkinDialog selection(fx.program.path(), "Bare");
    // Bare now has a definition, so the selection dialog lists it and keeps it as the result, even
    // without a preview background.
    EXPECT_EQ(selection.SkinSelected(), QStringLiteral("Bare"));
}

TEST_F(SkinDialogsTest, MakerLoadsAStoredSkinAndCancelWritesNothing)
{
    const QString file = SkinDefinitionPath(fx.skinDir("Blue"));
    // A fractional value above 255, to see how the maker reads and rewrites it.
    EXPECT_TRUE(WriteSetting(file, "Style", "ForeG", "300.5"));
    // A byte snapshot, so that cancelling can be shown to write nothing.
    const QByteArray before = ReadBytes(file);
    {
        SkinMakerDialog maker(fx.program.path(), prompt);
        // Row 1 is Blue, because Bare sorts first.
        clickRow(FindNamed<QListWidget>(maker, QStringLiteral("lstSkinDirList")), 1);
        EXPECT_EQ(FindNamed<QLineEdit>(maker, QStringLiteral("txtSkinName"))->text(), QStringLiteral("Blue sky"));
        EXPECT_EQ(maker.color(), (RgbColor{0, 300, 255})); // kept as stored, rounded
        EXPECT_TRUE(FindNamed<QPushButton>(maker, QStringLiteral("cmdFinish"))->isEnabled());
        // The checked main background slot shows its stored picture selected.
        EXPECT_EQ(FindNamed<QListWidget>(maker, QStringLiteral("filSkinFile"))->currentItem()->text(), QStringLiteral("main.bmp"));
        FindNamed<QLineEdit>(maker, QStringLiteral("txtSkinName"))->setText("changed");
        maker.show();
        // Unlike the selection dialog, Escape rejects the maker and hides it.
        QTest::keyClick(&maker, Qt::Key_Escape);
        EXPECT_FALSE(maker.isVisible());
        EXPECT_EQ(maker.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ReadBytes(file), before);

    SkinMakerDialog maker(fx.program.path(), prompt);
    clickRow(FindNamed<QListWidget>(maker, QStringLiteral("lstSkinDirList")), 1);
    // Finishing rewrites the file, and ForeG goes back as the whole number the maker loaded.
    FindNamed<QPushButton>(maker, QStringLiteral("cmdFinish"))->click();
    EXPECT_EQ(ReadSetting(file, "Style", "ForeG"), QStringLiteral("300"));
    EXPECT_EQ(ReadSetting(file, "Description", "TITLE"), QStringLiteral("Blue sky"));
}
