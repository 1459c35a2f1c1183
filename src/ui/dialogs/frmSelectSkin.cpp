/*
 * Lists "(None)" followed by the skins found under the skin root and previews the highlighted
 * entry. The preview covers its two background pictures, four arrow pictures, and its title,
 * author and description. "(None)" instead shows built-in arrows kept in hidden labels. run
 * returns the highlighted skin's name after the dialog closes, or an empty string for "(None)" or
 * no selection.
 */
#include "ui/dialogs/frmSelectSkin.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "settings/SettingsFile.h"
#include "skin/SkinDefinition.h"
#include "skin/SkinDirectories.h"
#include "ui/widgets/SkinPictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Voske {

namespace {

// Always row 0; SkinSelected and lstSkinList_Click recognise it by position.
const QString NoSkinEntry = QStringLiteral("(None)");

QLineEdit *makeReadOnlyBox(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *box = MakeNamed<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setGeometry(x, y, w, h);
    return box;
}

QPlainTextEdit *makeReadOnlyText(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *box = MakeNamed<QPlainTextEdit>(parent, name);
    box->setReadOnly(true);
    // Long descriptions wrap within the box, also inside long words.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The background takes the window colour.
    QPalette palette = box->palette(); // read-only, like the other boxes
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    box->setGeometry(x, y, w, h);
    return box;
}

} // namespace

frmSelectSkin::frmSelectSkin(const QString &programDirectory, const QString &skinSelected,
                             QWidget *parent)
    : QDialog(parent)
    , m_skinRoot(SkinRoot(programDirectory))
{
    buildControls();

    lstSkinList->addItem(NoSkinEntry);
    lstSkinList->addItems(ListSkins(m_skinRoot));
    // Connected after the items are added, so filling the list previews nothing; the selection
    // below then does trigger a preview.
    connect(lstSkinList, &QListWidget::itemSelectionChanged, this,
            &frmSelectSkin::lstSkinList_Click);
    QStringList entries;
    for (int i = 0; i < lstSkinList->count(); ++i)
        entries << lstSkinList->item(i)->text();
    const int index = SkinListIndex(entries, skinSelected);
    // No match leaves nothing selected, an empty preview and an empty result from run.
    if (index >= 0)
        lstSkinList->setCurrentRow(index);
}

QString frmSelectSkin::run(const QString &programDirectory, const QString &skinSelected,
                           QWidget *parent)
{
    frmSelectSkin dialog(programDirectory, skinSelected, parent);
    dialog.exec();
    // Read whatever way the dialog was closed, since closing always takes the highlighted skin.
    return dialog.SkinSelected();
}

void frmSelectSkin::buildControls()
{
    SetUpWindow(this, "frmSelectSkin", tr("スキンの選択"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    setFixedSize(458, 334);

    lblSkinList = MakeLabelAt(this, "lblSkinList", tr("スキン(&S)"), 8, 8);
    lstSkinList = MakeNamed<QListWidget>(this, "lstSkinList");
    lstSkinList->setGeometry(8, 24, 441, 136);
    lstSkinList->setSelectionMode(QAbstractItemView::SingleSelection);
    lblSkinList->setBuddy(lstSkinList);

    lblSkinTitle = MakeLabelAt(this, "lblSkinTitle", tr("スキン名"), 8, 168);
    txtSkinTitle = makeReadOnlyBox(this, "txtSkinTitle", 8, 184, 209, 18);
    lblSkinAuthor = MakeLabelAt(this, "lblSkinAuthor", tr("作者"), 232, 168);
    txtSkinAuthor = makeReadOnlyBox(this, "txtSkinAuthor", 232, 184, 217, 18);
    lblDescription = MakeLabelAt(this, "lblDescription", tr("内容"), 232, 208);
    txtSkinDescription = makeReadOnlyText(this, "txtSkinDescription", 232, 224, 217, 73);
    lblSkinPictures = MakeLabelAt(this, "lblSkinPictures", tr("画像プレビュー"), 8, 206);

    imgWinBack = MakeNamedAt<QLabel>(this, "imgWinBack", 8, 232, 73, 63);
    imgPrvBack = MakeNamedAt<QLabel>(this, "imgPrvBack", 86, 284, 57, 33);
    imgFrontArrow = MakeNamedAt<QLabel>(this, "imgFrontArrow", 148, 210, 32, 32);
    imgLeftArrow = MakeNamedAt<QLabel>(this, "imgLeftArrow", 116, 242, 32, 32);
    imgRightArrow = MakeNamedAt<QLabel>(this, "imgRightArrow", 180, 242, 32, 32);
    imgBackArrow = MakeNamedAt<QLabel>(this, "imgBackArrow", 148, 274, 32, 32);
    SetStretchedPicture(imgWinBack, {});
    SetStretchedPicture(imgPrvBack, {});

    // These hidden labels only hold the built-in arrow pictures that "(None)" copies into the
    // visible arrows.
    imgLeftDefault = MakeNamedAt<QLabel>(this, "imgLeftDefault", 0, 0, 32, 32);
    imgBackDefault = MakeNamedAt<QLabel>(this, "imgBackDefault", 0, 0, 32, 32);
    imgFrontDefault = MakeNamedAt<QLabel>(this, "imgFrontDefault", 0, 0, 32, 32);
    imgRightDefault = MakeNamedAt<QLabel>(this, "imgRightDefault", 0, 0, 32, 32);
    const std::array<QLabel *, 4> defaults = {imgLeftDefault, imgBackDefault, imgFrontDefault,
                                              imgRightDefault};
    for (ArrowPanel panel : AllArrowPanels) {
        // The index assumes the ArrowPanel values run left, back, front, right, the same order as
        // the arrays in lstSkinList_Click.
        SetPictureAtOwnSize(defaults[int(panel)], BuiltInArrow(panel));
        defaults[int(panel)]->hide();
    }

    cmdClose = MakeNamed<QPushButton>(this, "cmdClose");
    cmdClose->setText(tr("閉じる(&C)"));
    cmdClose->setGeometry(354, 304, 97, 25);
    // Keeps the button from becoming the default, so Enter does not close the dialog through it.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmSelectSkin::SkinSelected() const
{
    const QList<QListWidgetItem *> selected = lstSkinList->selectedItems();
    // Row 0 is "(None)", which yields the same empty result as no selection.
    if (selected.isEmpty() || lstSkinList->row(selected.first()) == 0)
        return {};
    return selected.first()->text();
}

void frmSelectSkin::lstSkinList_Click()
{
    const QList<QListWidgetItem *> selected = lstSkinList->selectedItems();
    // With the selection cleared, the previous preview stays.
    if (selected.isEmpty())
        return;
    const std::array<QLabel *, 4> arrows = {imgLeftArrow, imgBackArrow, imgFrontArrow,
                                            imgRightArrow};
    if (lstSkinList->row(selected.first()) == 0) {
        SetStretchedPicture(imgWinBack, {});
        SetStretchedPicture(imgPrvBack, {});
        const std::array<QLabel *, 4> defaults = {imgLeftDefault, imgBackDefault,
                                                  imgFrontDefault, imgRightDefault};
        for (int i = 0; i < 4; ++i)
            SetPictureAtOwnSize(arrows[i], defaults[i]->pixmap());
        txtSkinTitle->clear();
        // Title and description are cleared, but the author box names the built-in set.
        txtSkinAuthor->setText(QStringLiteral("Default"));
        txtSkinDescription->clear();
        return;
    }

    const QString dir = SkinDirectory(m_skinRoot, selected.first()->text());
    const SkinDefinition skin = ReadSkinDefinition(dir);
    SetStretchedPicture(imgWinBack, LoadPicture(SkinPicturePath(dir, skin.MainBack)));
    SetStretchedPicture(imgPrvBack, LoadPicture(SkinPicturePath(dir, skin.PrevBack)));
    // Same left, back, front, right order as arrows.
    const QString names[4] = {skin.LEFT, skin.BACK, skin.FRONT, skin.RIGHT};
    for (int i = 0; i < 4; ++i)
        SetPictureAtOwnSize(arrows[i], LoadPicture(SkinPicturePath(dir, names[i])));
    txtSkinTitle->setText(skin.TITLE);
    txtSkinAuthor->setText(skin.AUTHOR);
    txtSkinDescription->setPlainText(skin.DESCRIPTION);
    // Shows the start of a long title or author.
    txtSkinTitle->setCursorPosition(0);
    txtSkinAuthor->setCursorPosition(0);
}

void frmSelectSkin::keyPressEvent(QKeyEvent *event)
{
    // Closing takes the highlighted skin, so Escape must not look like a way
    // to cancel: only the button and the close box close the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key keeps QDialog's handling.
    QDialog::keyPressEvent(event);
}

} // namespace Voske
