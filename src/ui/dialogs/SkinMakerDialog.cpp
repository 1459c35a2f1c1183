/*
 * Implements a dialog for assembling a skin in one directory under the skin root. Choosing a
 * directory reads its definition into m_skin, fills the title, author, description and text
 * colour, and shows each slot's picture. The slot radio buttons set m_activeSlot and refill the
 * file list with the files that match that slot's pattern. Selecting a file stores its name in
 * that slot of m_skin and refreshes the sample. m_filling stops list changes made by the code
 * itself from being taken as the user's choice. Finish is enabled only while
 * ArrowsComplete(m_skin) holds, and it writes the definition and accepts.
 */
#include "ui/dialogs/SkinMakerDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "settings/SettingsFile.h"
#include "base/LeadingNumber.h"
#include "base/Platform.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/widgets/SkinPictures.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace Voske {

namespace {

// The width comes from the text's size hint, so a translated label is not cut short.
QRadioButton *makeOption(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *option = MakeNamed<QRadioButton>(parent, name);
    option->setText(text);
    // The options stand 18 pixels apart: each as high as that, so none lies
    // over the next at any scale.
    option->setGeometry(x, y, option->sizeHint().width(), 18);
    return option;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int x, int y,
                        int w, int h)
{
    auto *button = MakeButton(parent, name, text);
    button->setGeometry(x, y, w, h);
    return button;
}

// Clamps one colour part to 0..255: 300 gives 255, -5 gives 0.
int toColorPart(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

// m_pattern starts with the main-background pattern, the slot whose option buildControls checks.
SkinMakerDialog::SkinMakerDialog(const QString &programDirectory, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_skinRoot(SkinRoot(programDirectory))
    , m_pattern(SlotPattern(SkinSlot::MainBack))
{
    buildControls();
    FillSkinDirectoryList();
    UpdateFinishButton();
}

void SkinMakerDialog::run(const QString &programDirectory, Prompt &prompt, QWidget *parent)
{
    SkinMakerDialog dialog(programDirectory, prompt, parent);
    dialog.exec();
}

void SkinMakerDialog::buildControls()
{
    SetUpWindow(this, "frmSkinMaker", tr("スキン作成"), Qt::Tool, Qt::WindowCloseButtonHint);
    // Unlike the other dialogs, this one is laid out in fixed pixels.
    setFixedSize(414, 364);

    m_skinSelectLabel = MakeLabelAt(this, "lblSkinSelect", tr("スキンのディレクトリ"), 8, 2);
    m_skinDirList = MakeNamed<QListWidget>(this, "lstSkinDirList");
    m_skinDirList->setGeometry(6, 18, 163, 232);
    m_skinDirList->setSelectionMode(QAbstractItemView::SingleSelection);

    m_mainBackOption = makeOption(this, "optMainBack", tr("メインウィンドウ背景(&M)"), 176, 0);
    m_previewBackOption =
        makeOption(this, "optPrevBack", tr("プレビューウィンドウ背景(&P)"), 176, 18);
    m_leftImage = MakeNamedAt<QLabel>(this, "imgLeft", 184, 48, 32, 32);
    m_backImage = MakeNamedAt<QLabel>(this, "imgBack", 216, 48, 32, 32);
    m_frontImage = MakeNamedAt<QLabel>(this, "imgFront", 248, 48, 32, 32);
    m_rightImage = MakeNamedAt<QLabel>(this, "imgRight", 280, 48, 32, 32);
    // Before a directory is opened, the arrow samples show the built-in arrows. The slot is Left
    // plus the panel's value, so a panel with value 2 maps to Left + 2; this relies on the arrow
    // slots following Left in panel order.
    for (ArrowPanel panel : AllArrowPanels)
        SetPictureAtOwnSize(slotSample(SkinSlot(int(SkinSlot::Left) + int(panel))),
                            BuiltInArrow(panel));
    m_mainImage = MakeNamedAt<QLabel>(this, "imgMain", 328, 40, 81, 57);
    m_previewImage = MakeNamedAt<QLabel>(this, "imgPrev", 328, 96, 81, 57);
    // The background samples start empty.
    SetStretchedPicture(m_mainImage, {});
    SetStretchedPicture(m_previewImage, {});
    m_leftOption = makeOption(this, "optLeft", tr("プレビュー左矢印(&L)"), 176, 92);
    m_backOption = makeOption(this, "optBack", tr("プレビュー後矢印(&B)"), 176, 110);
    m_frontOption = makeOption(this, "optFront", tr("プレビュー前矢印(&F)"), 176, 128);
    m_rightOption = makeOption(this, "optRight", tr("プレビュー右矢印(&R)"), 176, 146);

    // Each button's id is its slot's int value. Every option stays disabled until openSelectedSkin
    // enables it.
    m_slotGroup = new QButtonGroup(this);
    m_slotGroup->setExclusive(true);
    for (SkinSlot slot : AllSkinSlots) {
        QRadioButton *option = slotButton(slot);
        m_slotGroup->addButton(option, int(slot));
        option->setEnabled(false);
        // clicked is sent only on user action, not by setChecked, so openSelectedSkin calls
        // chooseSlot itself.
        connect(option, &QRadioButton::clicked, this, [this, slot] { chooseSlot(slot); });
    }
    m_mainBackOption->setChecked(true);

    m_selectFileLabel = MakeLabelAt(this, "lblSelectFile", tr("ファイル選択(&S)"), 174, 166);
    m_skinFileList = MakeNamed<QListWidget>(this, "filSkinFile");
    m_skinFileList->setGeometry(176, 184, 237, 66);
    m_skinFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_selectFileLabel->setBuddy(m_skinFileList);
    // While m_filling is set (chooseSlot, SelectSlotFile), selection changes do not assign a file.
    connect(m_skinFileList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            assignSelectedFile();
    });

    m_skinTitleLabel = MakeLabelAt(this, "lblSkinTitle", tr("スキン名(&N)"), 8, 266);
    m_skinNameEdit = MakeNamedAt<QLineEdit>(this, "txtSkinName", 96, 264, 313, 18);
    m_skinAuthorLabel = MakeLabelAt(this, "lblSkinAuthor", tr("作者(&A)"), 8, 288);
    m_skinAuthorEdit = MakeNamedAt<QLineEdit>(this, "txtSkinAuthor", 96, 288, 313, 18);
    m_skinDescriptionLabel =
        MakeLabelAt(this, "lblSkinDescription", tr("説明(&E)"), 8, 312);
    m_descriptionEdit = MakeNamedAt<QLineEdit>(this, "txtDescription", 98, 312, 313, 18);
    m_skinTitleLabel->setBuddy(m_skinNameEdit);
    m_skinAuthorLabel->setBuddy(m_skinAuthorEdit);
    m_skinDescriptionLabel->setBuddy(m_descriptionEdit);

    // A horizontal line 6 pixels wide from (48, 350) to (112, 350).
    Line1 = MakeNamed<QFrame>(this, "Line1");
    // Geometry 65 by 6 at y 347 puts the line's middle on y 350.
    Line1->setGeometry(48, 347, 65, 6);
    Line1->setAutoFillBackground(true);
    // The line starts in the window's text colour.
    const QColor design = WindowTextColor();
    setLineColor({design.red(), design.green(), design.blue()});

    m_colorButton = makeButton(this, "cmdColor", tr("色設定(&O)"), 118, 336, 77, 25);
    m_finishButton = makeButton(this, "cmdFinish", tr("完了(&F)"), 204, 336, 91, 25);
    m_cancelButton = makeButton(this, "cmdCancel", tr("キャンセル(&C)"), 306, 336, 95, 27);
    connect(m_colorButton, &QPushButton::clicked, this, &SkinMakerDialog::chooseTextColor);
    connect(m_finishButton, &QPushButton::clicked, this, &SkinMakerDialog::finishSkin);
    // Escape and the close box cancel as this button does (QDialog::reject).
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // These stay disabled until a directory is opened.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_selectFileLabel, m_skinFileList, m_skinTitleLabel, m_skinNameEdit, m_skinAuthorLabel, m_skinAuthorEdit,
             m_skinDescriptionLabel, m_descriptionEdit, m_colorButton})
        w->setEnabled(false);

    connect(m_skinDirList, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the list sends a selection change with nothing selected, which opens nothing.
        if (!m_skinDirList->selectedItems().isEmpty())
            openSelectedSkin();
    });
}

QRadioButton *SkinMakerDialog::slotButton(SkinSlot slot) const
{
    // Right, and any value not named above, give the right-arrow option.
    switch (slot) {
    case SkinSlot::MainBack: return m_mainBackOption;
    case SkinSlot::PrevBack: return m_previewBackOption;
    case SkinSlot::Left: return m_leftOption;
    case SkinSlot::Back: return m_backOption;
    case SkinSlot::Front: return m_frontOption;
    case SkinSlot::Right: break;
    }
    return m_rightOption;
}

QLabel *SkinMakerDialog::slotSample(SkinSlot slot) const
{
    // As in slotButton, Right and unnamed values give the right-arrow sample.
    switch (slot) {
    case SkinSlot::MainBack: return m_mainImage;
    case SkinSlot::PrevBack: return m_previewImage;
    case SkinSlot::Left: return m_leftImage;
    case SkinSlot::Back: return m_backImage;
    case SkinSlot::Front: return m_frontImage;
    case SkinSlot::Right: break;
    }
    return m_rightImage;
}

// Each part is clamped before use, so an out-of-range stored value still gives a valid colour.
void SkinMakerDialog::setLineColor(const RgbColor &color)
{
    QPalette palette = Line1->palette();
    palette.setColor(QPalette::Window,
                     QColor(toColorPart(color.red), toColorPart(color.green),
                            toColorPart(color.blue)));
    Line1->setPalette(palette);
}

void SkinMakerDialog::FillSkinDirectoryList()
{
    // Re-lists the directories under m_skinRoot; the selection is lost.
    m_skinDirList->clear();
    m_skinDirList->addItems(ListSkinDirectories(m_skinRoot));
}

void SkinMakerDialog::UpdateFinishButton()
{
    m_finishButton->setEnabled(ArrowsComplete(m_skin));
}

// The caller has checked that a row is selected, so first() is valid.
void SkinMakerDialog::openSelectedSkin()
{
    const QString name = m_skinDirList->selectedItems().first()->text();
    m_skinDirectory = SkinDirectory(m_skinRoot, name);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_skinTitleLabel, m_skinNameEdit, m_skinAuthorLabel, m_skinAuthorEdit, m_skinDescriptionLabel,
             m_descriptionEdit})
        w->setEnabled(true);

    // An unsaved edit of the previous directory is dropped, as choosing
    // another directory means starting over with its stored values.
    m_skin = ReadSkinDefinition(m_skinDirectory);
    m_skinNameEdit->setText(m_skin.TITLE);
    m_skinAuthorEdit->setText(m_skin.AUTHOR);
    m_descriptionEdit->setText(m_skin.DESCRIPTION);
    // Puts the cursor at the start so long text shows from its beginning.
    for (QLineEdit *box : {m_skinNameEdit, m_skinAuthorEdit, m_descriptionEdit})
        box->setCursorPosition(0);
    // The colour parts are kept as parsed. Only the line's displayed colour is clamped, and
    // finishSkin writes these values back.
    m_red = LeadingInt32(m_skin.ForeR);
    m_green = LeadingInt32(m_skin.ForeG);
    m_blue = LeadingInt32(m_skin.ForeB);

    // Arrows are shown at their own size and backgrounds stretched to the sample, in the same way
    // assignSelectedFile does.
    for (SkinSlot slot : AllSkinSlots) {
        const QPixmap picture =
            LoadPicture(SkinPicturePath(m_skinDirectory, SlotPicture(m_skin, slot)));
        if (IsArrowSlot(slot))
            SetPictureAtOwnSize(slotSample(slot), picture);
        else
            SetStretchedPicture(slotSample(slot), picture);
    }
    setLineColor(color());

    for (QWidget *w : std::initializer_list<QWidget *>{m_skinFileList, m_selectFileLabel, m_colorButton})
        w->setEnabled(true);
    for (SkinSlot slot : AllSkinSlots)
        slotButton(slot)->setEnabled(true);
    // setChecked sends no clicked, so the slot list is filled by the direct chooseSlot call.
    m_mainBackOption->setChecked(true);
    chooseSlot(SkinSlot::MainBack);
    UpdateFinishButton();
}

void SkinMakerDialog::chooseSlot(SkinSlot slot)
{
    m_activeSlot = slot;
    m_pattern = SlotPattern(slot);
    // clear and addItems change the selection; m_filling keeps those changes from assigning a
    // file.
    m_filling = true;
    m_skinFileList->clear();
    m_skinFileList->addItems(ListMatchingFiles(m_skinDirectory, m_pattern));
    m_filling = false;
    // A stored name that matches no file keeps its place in the slot.
    const QString stored = SlotPicture(m_skin, slot);
    // An empty stored name leaves the new list with nothing selected.
    if (!stored.isEmpty())
        SelectSlotFile(stored);
}

void SkinMakerDialog::SelectSlotFile(const QString &name)
{
    QStringList files;
    for (int i = 0; i < m_skinFileList->count(); ++i)
        files << m_skinFileList->item(i)->text();
    // The name is looked up with FindNameNoCase among the listed files.
    const int index = FindNameNoCase(files, name);
    m_filling = true;
    // With no match the selection is cleared, and the slot keeps its stored name.
    if (index < 0)
        m_skinFileList->clearSelection();
    else
        m_skinFileList->setCurrentRow(index);
    m_filling = false;
    // The guarded selection change assigned nothing, so the file is assigned here, in the list's
    // own spelling.
    if (index >= 0)
        assignSelectedFile();
}

void SkinMakerDialog::assignSelectedFile()
{
    const QList<QListWidgetItem *> selected = m_skinFileList->selectedItems();
    // An empty m_skinDirectory means no directory has been opened, so no slot is changed.
    if (selected.isEmpty() || m_skinDirectory.isEmpty())
        return;
    const QString name = selected.first()->text();
    // The name is stored even if the picture fails to load; in that case the sample keeps its
    // previous picture.
    SlotPicture(m_skin, m_activeSlot) = name;
    const QPixmap picture = LoadPicture(SkinPicturePath(m_skinDirectory, name));
    if (!picture.isNull()) {
        if (IsArrowSlot(m_activeSlot))
            SetPictureAtOwnSize(slotSample(m_activeSlot), picture);
        else
            SetStretchedPicture(slotSample(m_activeSlot), picture);
    }
    UpdateFinishButton();
}

void SkinMakerDialog::chooseTextColor()
{
    // The colour chooser starts from a default RgbColor, not the current colour. Cancelling
    // changes nothing.
    const std::optional<RgbColor> chosen = m_prompt.chooseColor(RgbColor{});
    if (!chosen)
        return;
    m_red = toColorPart(chosen->red);
    m_green = toColorPart(chosen->green);
    m_blue = toColorPart(chosen->blue);
    setLineColor(color());
}

void SkinMakerDialog::finishSkin()
{
    // Repeats the Finish button's condition, for calls made while the button state is stale.
    if (m_skinDirectory.isEmpty() || !ArrowsComplete(m_skin))
        return;
    // Works on a copy, so a failed write leaves m_skin as it was.
    SkinDefinition definition = m_skin;
    definition.TITLE = m_skinNameEdit->text();
    definition.AUTHOR = m_skinAuthorEdit->text();
    definition.DESCRIPTION = m_descriptionEdit->text();
    // The colour parts are written as decimal text, the form openSelectedSkin reads with
    // LeadingInt32.
    definition.ForeR = QString::number(m_red);
    definition.ForeG = QString::number(m_green);
    definition.ForeB = QString::number(m_blue);
    // A definition that could not be written keeps the dialog open, so
    // nothing chosen is lost.
    if (const Result<void> written = WriteSkinDefinition(m_skinDirectory, definition); !written) {
        ReportWriteFailure(m_prompt, written.reason());
        return;
    }
    accept();
}

} // namespace Voske
