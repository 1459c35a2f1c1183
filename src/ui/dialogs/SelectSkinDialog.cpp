/*
 * Lists the skins found under the program's skin root after a first "(None)" entry and previews
 * the highlighted one. The preview shows its two background pictures, four arrow pictures, title,
 * author and description. For row 0 the built-in arrows are copied from four hidden labels that
 * buildControls fills once. The constructor preselects the row SkinListIndex finds for the earlier
 * choice. run shows the dialog modally and returns the highlighted skin's name, or an empty string
 * for "(None)" or no selection.
 */
#include "ui/dialogs/SelectSkinDialog.h"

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

// Always row 0; SkinSelected returns an empty string for it rather than this text.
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
    QPalette palette = box->palette(); // read-only, like the other boxes
    // The base colour is set to the window colour so the text area looks like a disabled field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    box->setGeometry(x, y, w, h);
    return box;
}

} // namespace

SelectSkinDialog::SelectSkinDialog(const QString &programDirectory, const QString &skinSelected,
                             QWidget *parent)
    : QDialog(parent)
    , m_skinRoot(SkinRoot(programDirectory))
{
    buildControls();

    // The "(None)" entry is added before the found skins so that it is always row 0.
    m_skinList->addItem(NoSkinEntry);
    m_skinList->addItems(ListSkins(m_skinRoot));
    // Connected before the preselection below, so selecting the saved row also fills the preview.
    // When no row matches, nothing is selected and the preview stays blank.
    connect(m_skinList, &QListWidget::itemSelectionChanged, this,
            &SelectSkinDialog::showSelectedSkin);
    // The texts are taken from the list itself, "(None)" included, so the index SkinListIndex
    // returns is a list row.
    QStringList entries;
    for (int i = 0; i < m_skinList->count(); ++i)
        entries << m_skinList->item(i)->text();
    const int index = SkinListIndex(entries, skinSelected);
    if (index >= 0)
        m_skinList->setCurrentRow(index);
}

QString SelectSkinDialog::run(const QString &programDirectory, const QString &skinSelected,
                           QWidget *parent)
{
    SelectSkinDialog dialog(programDirectory, skinSelected, parent);
    dialog.exec();
    // The exec result is ignored: the close button and the close box both return the highlighted
    // skin.
    return dialog.SkinSelected();
}

void SelectSkinDialog::buildControls()
{
    SetUpWindow(this, "frmSelectSkin", tr("スキンの選択"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    setFixedSize(458, 334);

    m_skinListLabel = MakeLabelAt(this, "lblSkinList", tr("スキン(&S)"), 8, 8);
    m_skinList = MakeNamed<QListWidget>(this, "lstSkinList");
    m_skinList->setGeometry(8, 24, 441, 136);
    m_skinList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_skinListLabel->setBuddy(m_skinList);

    m_skinTitleLabel = MakeLabelAt(this, "lblSkinTitle", tr("スキン名"), 8, 168);
    m_skinTitleEdit = makeReadOnlyBox(this, "txtSkinTitle", 8, 184, 209, 18);
    m_skinAuthorLabel = MakeLabelAt(this, "lblSkinAuthor", tr("作者"), 232, 168);
    m_skinAuthorEdit = makeReadOnlyBox(this, "txtSkinAuthor", 232, 184, 217, 18);
    m_descriptionLabel = MakeLabelAt(this, "lblDescription", tr("内容"), 232, 208);
    m_skinDescriptionEdit = makeReadOnlyText(this, "txtSkinDescription", 232, 224, 217, 73);
    m_skinPicturesLabel = MakeLabelAt(this, "lblSkinPictures", tr("画像プレビュー"), 8, 206);

    m_winBackImage = MakeNamedAt<QLabel>(this, "imgWinBack", 8, 232, 73, 63);
    m_previewBackImage = MakeNamedAt<QLabel>(this, "imgPrvBack", 86, 284, 57, 33);
    m_frontArrowImage = MakeNamedAt<QLabel>(this, "imgFrontArrow", 148, 210, 32, 32);
    m_leftArrowImage = MakeNamedAt<QLabel>(this, "imgLeftArrow", 116, 242, 32, 32);
    m_rightArrowImage = MakeNamedAt<QLabel>(this, "imgRightArrow", 180, 242, 32, 32);
    m_backArrowImage = MakeNamedAt<QLabel>(this, "imgBackArrow", 148, 274, 32, 32);
    // Both backgrounds start empty until a row is selected.
    SetStretchedPicture(m_winBackImage, {});
    SetStretchedPicture(m_previewBackImage, {});

    // These four labels only hold the built-in arrow pictures; they stay hidden at the corner.
    m_leftDefaultImage = MakeNamedAt<QLabel>(this, "imgLeftDefault", 0, 0, 32, 32);
    m_backDefaultImage = MakeNamedAt<QLabel>(this, "imgBackDefault", 0, 0, 32, 32);
    m_frontDefaultImage = MakeNamedAt<QLabel>(this, "imgFrontDefault", 0, 0, 32, 32);
    m_rightDefaultImage = MakeNamedAt<QLabel>(this, "imgRightDefault", 0, 0, 32, 32);
    const std::array<QLabel *, 4> defaults = {m_leftDefaultImage, m_backDefaultImage, m_frontDefaultImage,
                                              m_rightDefaultImage};
    // Each panel's integer value picks its label, so the array order Left, Back, Front, Right must
    // be the order of those values.
    for (ArrowPanel panel : AllArrowPanels) {
        SetPictureAtOwnSize(defaults[int(panel)], BuiltInArrow(panel));
        defaults[int(panel)]->hide();
    }

    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose");
    m_closeButton->setText(tr("閉じる(&C)"));
    m_closeButton->setGeometry(354, 304, 97, 25);
    // Not auto-default, so the button does not become the default when it takes focus.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString SelectSkinDialog::SkinSelected() const
{
    const QList<QListWidgetItem *> selected = m_skinList->selectedItems();
    // Row 0 and no selection both mean no skin.
    if (selected.isEmpty() || m_skinList->row(selected.first()) == 0)
        return {};
    return selected.first()->text();
}

void SelectSkinDialog::showSelectedSkin()
{
    const QList<QListWidgetItem *> selected = m_skinList->selectedItems();
    // With nothing selected, the last preview stays as it was.
    if (selected.isEmpty())
        return;
    const std::array<QLabel *, 4> arrows = {m_leftArrowImage, m_backArrowImage, m_frontArrowImage,
                                            m_rightArrowImage};
    if (m_skinList->row(selected.first()) == 0) {
        SetStretchedPicture(m_winBackImage, {});
        SetStretchedPicture(m_previewBackImage, {});
        const std::array<QLabel *, 4> defaults = {m_leftDefaultImage, m_backDefaultImage,
                                                  m_frontDefaultImage, m_rightDefaultImage};
        for (int i = 0; i < 4; ++i)
            SetPictureAtOwnSize(arrows[i], defaults[i]->pixmap());
        m_skinTitleEdit->clear();
        m_skinAuthorEdit->setText(QStringLiteral("Default"));
        m_skinDescriptionEdit->clear();
        return;
    }

    // The skin's folder comes from the root and the listed name, and its definition names the
    // picture files loaded below.
    const QString dir = SkinDirectory(m_skinRoot, selected.first()->text());
    const SkinDefinition skin = ReadSkinDefinition(dir);
    SetStretchedPicture(m_winBackImage, LoadPicture(SkinPicturePath(dir, skin.MainBack)));
    SetStretchedPicture(m_previewBackImage, LoadPicture(SkinPicturePath(dir, skin.PrevBack)));
    // Same order as the arrow labels: Left, Back, Front, Right.
    const QString names[4] = {skin.LEFT, skin.BACK, skin.FRONT, skin.RIGHT};
    for (int i = 0; i < 4; ++i)
        SetPictureAtOwnSize(arrows[i], LoadPicture(SkinPicturePath(dir, names[i])));
    m_skinTitleEdit->setText(skin.TITLE);
    m_skinAuthorEdit->setText(skin.AUTHOR);
    m_skinDescriptionEdit->setPlainText(skin.DESCRIPTION);
    // Back to the start, so long titles and author names show their beginning.
    m_skinTitleEdit->setCursorPosition(0);
    m_skinAuthorEdit->setCursorPosition(0);
}

void SelectSkinDialog::keyPressEvent(QKeyEvent *event)
{
    // Closing takes the highlighted skin, so Escape must not look like a way
    // to cancel: only the button and the close box close the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key, Enter included, gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

} // namespace Voske
