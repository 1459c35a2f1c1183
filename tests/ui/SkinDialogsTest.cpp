#include "support/SkinFixture.h"

#include "settings/SettingsFile.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "ui/widgets/SkinPictures.h"
#include "ui/dialogs/frmSelectSkin.h"
#include "ui/dialogs/frmSkinMaker.h"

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

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

void clickRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

} // namespace

class SkinDialogsTest : public ::testing::Test
{
protected:
    SkinFixture fx;
    ScriptedPrompt prompt;

    void SetUp() override
    {
        SkinDefinition blue{"main.bmp", "", "l.ico", "b.ico", "f.ico", "r.ico",
                            "0", "0", "255", "Blue sky", "someone", "a blue skin"};
        fx.makeSkin("Blue", &blue);
        fx.writePicture("Blue", "main.bmp", "BMP", {64, 48}, Qt::blue);
        for (const char *arrow : {"l.ico", "b.ico", "f.ico", "r.ico"})
            fx.writePicture("Blue", arrow, "ICO", {40, 40});
        fx.makeSkin("Bare", nullptr);
        const struct { const char *name; const char *format; } files[] = {
            {"Back.BMP", "BMP"}, {"wall.jpg", "JPG"}, {"Left.ICO", "ICO"}, {"b.cur", "CUR"},
            {"f.ico", "ICO"}, {"R.ico", "ICO"}, {"readme.txt", "BMP"},
        };
        for (const auto &f : files)
            fx.writePicture("Bare", f.name, f.format);
        WriteBytes(JoinPath(fx.root(), "plain.txt"), "[Description]\r\nTITLE=x\r\n");
    }
};

TEST_F(SkinDialogsTest, SelectionListsSkinsWithDefinitionsAndHighlightsTheExactName)
{
    const struct {
        const char *selected; int row; const char *result;
    } cases[] = {
        {"Blue", 1, "Blue"}, {"", 0, ""}, {"blue", -1, ""}, {"Removed", -1, ""},
        {"Bare", -1, ""},
    };
    for (const auto &c : cases) {
        frmSelectSkin dialog(fx.program.path(), c.selected);
        EXPECT_EQ(texts(dialog.lstSkinList), QStringList({"(None)", "Blue"})) << c.selected;
        const QList<QListWidgetItem *> selected = dialog.lstSkinList->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? -1 : dialog.lstSkinList->row(selected.first()), c.row)
            << c.selected;
        dialog.cmdClose->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.SkinSelected(), QString(c.result)) << c.selected;
    }
}

TEST_F(SkinDialogsTest, SelectionDescriptionWrapsWithinItsBox)
{
    SkinDefinition wordy{"", "", "", "", "", "", "0", "0", "0", "Wordy", "me",
                         QStringLiteral("夜空に浮かぶ青い矢印と星の背景で、長い説明文が箱の幅を越えても"
                                        " all of it stays readable_without_any_sideways_scrolling")};
    fx.makeSkin("Wordy", &wordy);
    frmSelectSkin dialog(fx.program.path(), "Wordy");
    dialog.show();
    QPlainTextEdit *box = dialog.txtSkinDescription;
    ASSERT_EQ(box->toPlainText(), wordy.DESCRIPTION);
    EXPECT_TRUE(box->isReadOnly());
    // Laid out now, as for painting.
    box->document()->documentLayout()->blockBoundingRect(box->document()->firstBlock());
    const QTextLayout *layout = box->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_GT(layout->lineCount(), 2);
    for (int i = 0; i < layout->lineCount(); ++i)
        EXPECT_LE(layout->lineAt(i).naturalTextWidth(), box->viewport()->width()) << i;
}

TEST_F(SkinDialogsTest, SelectionPreviewsTheHighlightedSkinAndNoneShowsTheBuiltInArrows)
{
    frmSelectSkin dialog(fx.program.path(), "Blue");
    EXPECT_EQ(dialog.txtSkinTitle->text(), QStringLiteral("Blue sky"));
    EXPECT_EQ(dialog.txtSkinAuthor->text(), QStringLiteral("someone"));
    EXPECT_EQ(dialog.txtSkinDescription->toPlainText(), QStringLiteral("a blue skin"));
    EXPECT_EQ(dialog.imgWinBack->pixmap().size(), QSize(64, 48));
    EXPECT_TRUE(dialog.imgPrvBack->pixmap().isNull());
    // Pictures larger than the built-in arrows keep their own size.
    EXPECT_EQ(dialog.imgLeftArrow->size(), QSize(40, 40));

    clickRow(dialog.lstSkinList, 0);
    EXPECT_EQ(dialog.txtSkinTitle->text(), QString());
    EXPECT_EQ(dialog.txtSkinAuthor->text(), QStringLiteral("Default"));
    EXPECT_EQ(dialog.txtSkinDescription->toPlainText(), QString());
    EXPECT_TRUE(dialog.imgWinBack->pixmap().isNull());
    EXPECT_EQ(dialog.imgLeftArrow->pixmap().toImage(),
              BuiltInArrow(ArrowPanel::Left).toImage());
    EXPECT_EQ(dialog.imgRightArrow->pixmap().toImage(),
              BuiltInArrow(ArrowPanel::Right).toImage());
    EXPECT_EQ(dialog.SkinSelected(), QString());

    // Escape is no way to cancel; the close box closes like the button.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    clickRow(dialog.lstSkinList, 1);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SkinSelected(), QStringLiteral("Blue"));
}

TEST_F(SkinDialogsTest, MakerListsEveryDirectoryAndFiltersFilesBySlot)
{
    frmSkinMaker maker(fx.program.path(), prompt);
    EXPECT_EQ(texts(maker.lstSkinDirList), QStringList({"Bare", "Blue"}));
    EXPECT_FALSE(maker.filSkinFile->isEnabled());
    EXPECT_FALSE(maker.optLeft->isEnabled());
    EXPECT_FALSE(maker.cmdFinish->isEnabled());

    clickRow(maker.lstSkinDirList, 0);
    EXPECT_TRUE(maker.optMainBack->isChecked());
    EXPECT_TRUE(maker.filSkinFile->isEnabled());
    const QStringList backgrounds{"Back.BMP", "wall.jpg"};
    const QStringList arrows{"b.cur", "f.ico", "Left.ICO", "R.ico"};
    EXPECT_EQ(texts(maker.filSkinFile), backgrounds);
    maker.optPrevBack->click();
    EXPECT_EQ(texts(maker.filSkinFile), backgrounds);
    maker.optLeft->click();
    EXPECT_EQ(texts(maker.filSkinFile), arrows);
    EXPECT_TRUE(maker.filSkinFile->selectedItems().isEmpty());
    EXPECT_TRUE(maker.imgLeft->pixmap().isNull()); // the directory has no arrows set yet
}

TEST_F(SkinDialogsTest, MakerFinishesOnlyWithFourArrowsAndWritesTheDefinition)
{
    frmSkinMaker maker(fx.program.path(), prompt);
    clickRow(maker.lstSkinDirList, 0);

    const struct { QRadioButton *slot; const char *file; bool finishable; } steps[] = {
        {maker.optMainBack, "wall.jpg", false},
        {maker.optLeft, "LEFT.ico", false},   // stored name in other case: list's case kept
        {maker.optBack, "b.cur", false},
        {maker.optFront, "f.ico", false},
        {maker.optRight, "R.ICO", true},
    };
    for (const auto &s : steps) {
        s.slot->click();
        maker.SelectSlotFile(s.file);
        EXPECT_EQ(maker.cmdFinish->isEnabled(), s.finishable) << s.file;
    }
    EXPECT_EQ(maker.pictures().LEFT, QStringLiteral("Left.ICO"));
    EXPECT_FALSE(maker.imgLeft->pixmap().isNull());

    // A name that matches nothing selects nothing and keeps the slot as it is.
    maker.optLeft->click();
    EXPECT_EQ(maker.filSkinFile->currentItem()->text(), QStringLiteral("Left.ICO"));
    maker.SelectSlotFile("gone.ico");
    EXPECT_TRUE(maker.filSkinFile->selectedItems().isEmpty());
    EXPECT_EQ(maker.pictures().LEFT, QStringLiteral("Left.ICO"));

    // Cancelling the colour dialog changes nothing; a chosen colour is taken.
    prompt.colors = {std::nullopt, RgbColor{10, 20, 30}};
    maker.cmdColor->click();
    EXPECT_EQ(maker.color(), (RgbColor{0, 0, 0}));
    maker.cmdColor->click();
    EXPECT_EQ(maker.color(), (RgbColor{10, 20, 30}));
    EXPECT_EQ(maker.Line1->palette().color(QPalette::Window), QColor(10, 20, 30));

    maker.txtSkinName->setText("Bare skin");
    maker.txtDescription->setText(QString(100, u'x'));
    maker.cmdFinish->click();
    EXPECT_EQ(maker.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(SkinDefinitionPath(fx.skinDir("Bare"))),
              "[ARROW]\r\nLEFT=Left.ICO\r\nRIGHT=R.ico\r\nBACK=b.cur\r\nFRONT=f.ico\r\n"
              "[WINDOW]\r\nMainBack=wall.jpg\r\nPrevBack=\r\n"
              "[Description]\r\nTITLE=Bare skin\r\nAUTHOR=\r\nDESCRIPTION="
                  + QByteArray(100, 'x') + "\r\n"
              "[Style]\r\nForeR=10\r\nForeG=20\r\nForeB=30\r\n");
    // A finished skin without a preview background is offered for selection.
    frmSelectSkin selection(fx.program.path(), "Bare");
    EXPECT_EQ(selection.SkinSelected(), QStringLiteral("Bare"));
}

TEST_F(SkinDialogsTest, MakerLoadsAStoredSkinAndCancelWritesNothing)
{
    const QString file = SkinDefinitionPath(fx.skinDir("Blue"));
    WriteSetting(file, "Style", "ForeG", "300.5");
    const QByteArray before = ReadBytes(file);
    {
        frmSkinMaker maker(fx.program.path(), prompt);
        clickRow(maker.lstSkinDirList, 1);
        EXPECT_EQ(maker.txtSkinName->text(), QStringLiteral("Blue sky"));
        EXPECT_EQ(maker.color(), (RgbColor{0, 300, 255})); // kept as stored, rounded
        EXPECT_TRUE(maker.cmdFinish->isEnabled());
        EXPECT_EQ(maker.filSkinFile->currentItem()->text(), QStringLiteral("main.bmp"));
        maker.txtSkinName->setText("changed");
        maker.show();
        QTest::keyClick(&maker, Qt::Key_Escape);
        EXPECT_FALSE(maker.isVisible());
        EXPECT_EQ(maker.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ReadBytes(file), before);

    frmSkinMaker maker(fx.program.path(), prompt);
    clickRow(maker.lstSkinDirList, 1);
    maker.cmdFinish->click();
    EXPECT_EQ(ReadSetting(file, "Style", "ForeG"), QStringLiteral("300"));
    EXPECT_EQ(ReadSetting(file, "Description", "TITLE"), QStringLiteral("Blue sky"));
}
