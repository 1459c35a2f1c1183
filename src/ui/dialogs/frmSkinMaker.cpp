/*
 * Edits the definition of one skin directory under the program's skin root: title, author,
 * description, line colour and a picture file for each slot (main and preview backgrounds, Left,
 * Back, Front and Right arrows). Picking a directory reads its stored definition into m_skin and
 * loads every slot's sample. Picking a slot's radio button refills the file list with that slot's
 * matching files, and picking a file writes its name into m_skin for the active slot and shows it.
 * The m_filling flag keeps the list's own refills from counting as picks. Finish copies the boxes
 * and colour into the definition and writes it, closing only on success.
 */
#include "ui/dialogs/frmSkinMaker.h"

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

// Sizes the radio button to its text before placing it, since only a position is given.
QRadioButton *makeOption(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *option = MakeNamed<QRadioButton>(parent, name);
    option->setText(text);
    option->adjustSize();
    option->move(x, y);
    return option;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int x, int y,
                        int w, int h)
{
    auto *button = MakeButton(parent, name, text);
    button->setGeometry(x, y, w, h);
    return button;
}

// Clamps a colour part into 0 to 255, e.g. 300 becomes 255 and -5 becomes 0.
int toColorPart(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

// m_pattern starts at the main background's pattern, matching optMainBack, which buildControls
// checks.
frmSkinMaker::frmSkinMaker(const QString &programDirectory, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_skinRoot(SkinRoot(programDirectory))
    , m_pattern(SlotPattern(SkinSlot::MainBack))
{
    buildControls();
    FillSkinDirectoryList();
    // No directory is read yet, so Finish is set from ArrowsComplete on the default-constructed
    // m_skin.
    UpdateFinishButton();
}

// Nothing is returned, since Finish writes the definition itself before accepting.
void frmSkinMaker::run(const QString &programDirectory, Prompt &prompt, QWidget *parent)
{
    frmSkinMaker dialog(programDirectory, prompt, parent);
    dialog.exec();
}

void frmSkinMaker::buildControls()
{
    SetUpWindow(this, "frmSkinMaker", tr("スキン作成"), Qt::Tool, Qt::WindowCloseButtonHint);
    setFixedSize(414, 364);

    lblSkinSelect = MakeLabelAt(this, "lblSkinSelect", tr("スキンのディレクトリ"), 8, 2);
    lstSkinDirList = MakeNamed<QListWidget>(this, "lstSkinDirList");
    lstSkinDirList->setGeometry(6, 18, 163, 232);
    lstSkinDirList->setSelectionMode(QAbstractItemView::SingleSelection);

    optMainBack = makeOption(this, "optMainBack", tr("メインウィンドウ背景(&M)"), 176, 0);
    optPrevBack =
        makeOption(this, "optPrevBack", tr("プレビューウィンドウ背景(&P)"), 176, 16);
    imgLeft = MakeNamedAt<QLabel>(this, "imgLeft", 184, 48, 32, 32);
    imgBack = MakeNamedAt<QLabel>(this, "imgBack", 216, 48, 32, 32);
    imgFront = MakeNamedAt<QLabel>(this, "imgFront", 248, 48, 32, 32);
    imgRight = MakeNamedAt<QLabel>(this, "imgRight", 280, 48, 32, 32);
    // Before any directory is read, the arrow samples show the built-in arrows: panel n goes to
    // the slot n places after Left, so the arrow slots must follow Left in panel order.
    for (ArrowPanel panel : AllArrowPanels)
        SetPictureAtOwnSize(slotSample(SkinSlot(int(SkinSlot::Left) + int(panel))),
                            BuiltInArrow(panel));
    imgMain = MakeNamedAt<QLabel>(this, "imgMain", 328, 40, 81, 57);
    imgPrev = MakeNamedAt<QLabel>(this, "imgPrev", 328, 96, 81, 57);
    SetStretchedPicture(imgMain, {});
    SetStretchedPicture(imgPrev, {});
    optLeft = makeOption(this, "optLeft", tr("プレビュー左矢印(&L)"), 176, 92);
    optBack = makeOption(this, "optBack", tr("プレビュー後矢印(&B)"), 176, 110);
    optFront = makeOption(this, "optFront", tr("プレビュー前矢印(&F)"), 176, 128);
    optRight = makeOption(this, "optRight", tr("プレビュー右矢印(&R)"), 176, 146);

    m_slotGroup = new QButtonGroup(this);
    m_slotGroup->setExclusive(true);
    // Each slot's button has its slot as group id and stays disabled until a directory is chosen;
    // clicking it reloads the file list for that slot.
    for (SkinSlot slot : AllSkinSlots) {
        QRadioButton *option = slotButton(slot);
        m_slotGroup->addButton(option, int(slot));
        option->setEnabled(false);
        connect(option, &QRadioButton::clicked, this, [this, slot] { optSlot_Click(slot); });
    }
    optMainBack->setChecked(true);

    lblSelectFile = MakeLabelAt(this, "lblSelectFile", tr("ファイル選択(&S)"), 174, 166);
    filSkinFile = MakeNamed<QListWidget>(this, "filSkinFile");
    filSkinFile->setGeometry(176, 184, 237, 66);
    filSkinFile->setSelectionMode(QAbstractItemView::SingleSelection);
    lblSelectFile->setBuddy(filSkinFile);
    // Selection changes made in code while m_filling is set are skipped; otherwise they would
    // write a file name into m_skin for the active slot as if the user had picked it.
    connect(filSkinFile, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            filSkinFile_Click();
    });

    lblSkinTitle = MakeLabelAt(this, "lblSkinTitle", tr("スキン名(&N)"), 8, 266);
    txtSkinName = MakeNamedAt<QLineEdit>(this, "txtSkinName", 96, 264, 313, 18);
    lblSkinAuthor = MakeLabelAt(this, "lblSkinAuthor", tr("作者(&A)"), 8, 288);
    txtSkinAuthor = MakeNamedAt<QLineEdit>(this, "txtSkinAuthor", 96, 288, 313, 18);
    lblSkinDescription =
        MakeLabelAt(this, "lblSkinDescription", tr("説明(&E)"), 8, 312);
    txtDescription = MakeNamedAt<QLineEdit>(this, "txtDescription", 98, 312, 313, 18);
    lblSkinTitle->setBuddy(txtSkinName);
    lblSkinAuthor->setBuddy(txtSkinAuthor);
    lblSkinDescription->setBuddy(txtDescription);

    // A horizontal line 6 pixels wide from (48, 350) to (112, 350).
    Line1 = MakeNamed<QFrame>(this, "Line1");
    Line1->setGeometry(48, 347, 65, 6);
    Line1->setAutoFillBackground(true);
    // The line shows the window-text colour until a skin's colour is read.
    const QColor design = WindowTextColor();
    setLineColor({design.red(), design.green(), design.blue()});

    cmdColor = makeButton(this, "cmdColor", tr("色設定(&O)"), 118, 336, 77, 25);
    cmdFinish = makeButton(this, "cmdFinish", tr("完了(&F)"), 204, 336, 91, 25);
    cmdCancel = makeButton(this, "cmdCancel", tr("キャンセル(&C)"), 306, 336, 95, 27);
    connect(cmdColor, &QPushButton::clicked, this, &frmSkinMaker::cmdColor_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmSkinMaker::cmdFinish_Click);
    // Escape and the close box cancel as this button does (QDialog::reject).
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // File, text and colour controls stay disabled until a directory is chosen, as they all work
    // on m_skinDirectory.
    for (QWidget *w : std::initializer_list<QWidget *>{
             lblSelectFile, filSkinFile, lblSkinTitle, txtSkinName, lblSkinAuthor, txtSkinAuthor,
             lblSkinDescription, txtDescription, cmdColor})
        w->setEnabled(false);

    // Clearing or deselecting also emits this signal with nothing selected; the check keeps
    // lstSkinDirList_Click's first() from running on an empty selection.
    connect(lstSkinDirList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstSkinDirList->selectedItems().isEmpty())
            lstSkinDirList_Click();
    });
}

QRadioButton *frmSkinMaker::slotButton(SkinSlot slot) const
{
    // Right falls out of the switch to the final return, so every path gives a button; slotSample
    // does the same.
    switch (slot) {
    case SkinSlot::MainBack: return optMainBack;
    case SkinSlot::PrevBack: return optPrevBack;
    case SkinSlot::Left: return optLeft;
    case SkinSlot::Back: return optBack;
    case SkinSlot::Front: return optFront;
    case SkinSlot::Right: break;
    }
    return optRight;
}

QLabel *frmSkinMaker::slotSample(SkinSlot slot) const
{
    switch (slot) {
    case SkinSlot::MainBack: return imgMain;
    case SkinSlot::PrevBack: return imgPrev;
    case SkinSlot::Left: return imgLeft;
    case SkinSlot::Back: return imgBack;
    case SkinSlot::Front: return imgFront;
    case SkinSlot::Right: break;
    }
    return imgRight;
}

void frmSkinMaker::setLineColor(const RgbColor &color)
{
    // The frame fills its own background, so the Window colour of its palette is what shows as the
    // line.
    QPalette palette = Line1->palette();
    palette.setColor(QPalette::Window,
                     QColor(toColorPart(color.red), toColorPart(color.green),
                            toColorPart(color.blue)));
    Line1->setPalette(palette);
}

void frmSkinMaker::FillSkinDirectoryList()
{
    lstSkinDirList->clear();
    lstSkinDirList->addItems(ListSkinDirectories(m_skinRoot));
}

void frmSkinMaker::UpdateFinishButton()
{
    cmdFinish->setEnabled(ArrowsComplete(m_skin));
}

void frmSkinMaker::lstSkinDirList_Click()
{
    // Runs only with an item selected, because of the signal guard in buildControls.
    const QString name = lstSkinDirList->selectedItems().first()->text();
    m_skinDirectory = SkinDirectory(m_skinRoot, name);
    for (QWidget *w : std::initializer_list<QWidget *>{
             lblSkinTitle, txtSkinName, lblSkinAuthor, txtSkinAuthor, lblSkinDescription,
             txtDescription})
        w->setEnabled(true);

    // An unsaved edit of the previous directory is dropped, as choosing
    // another directory means starting over with its stored values.
    m_skin = ReadSkinDefinition(m_skinDirectory);
    txtSkinName->setText(m_skin.TITLE);
    txtSkinAuthor->setText(m_skin.AUTHOR);
    txtDescription->setText(m_skin.DESCRIPTION);
    // Shows the start of each text rather than its end.
    for (QLineEdit *box : {txtSkinName, txtSkinAuthor, txtDescription})
        box->setCursorPosition(0);
    // The parts are parsed from the stored text with LeadingInt32; setLineColor clamps them for
    // display only, and m_red, m_green and m_blue keep the parsed values.
    m_red = LeadingInt32(m_skin.ForeR);
    m_green = LeadingInt32(m_skin.ForeG);
    m_blue = LeadingInt32(m_skin.ForeB);

    // Every slot's sample is reloaded from the new directory: arrows at their own size,
    // backgrounds stretched to the sample box.
    for (SkinSlot slot : AllSkinSlots) {
        const QPixmap picture =
            LoadPicture(SkinPicturePath(m_skinDirectory, SlotPicture(m_skin, slot)));
        if (IsArrowSlot(slot))
            SetPictureAtOwnSize(slotSample(slot), picture);
        else
            SetStretchedPicture(slotSample(slot), picture);
    }
    setLineColor(color());

    for (QWidget *w : std::initializer_list<QWidget *>{filSkinFile, lblSelectFile, cmdColor})
        w->setEnabled(true);
    for (SkinSlot slot : AllSkinSlots)
        slotButton(slot)->setEnabled(true);
    // Each directory starts on the main background slot, which fills the file list and highlights
    // its stored file.
    optMainBack->setChecked(true);
    optSlot_Click(SkinSlot::MainBack);
    UpdateFinishButton();
}

void frmSkinMaker::optSlot_Click(SkinSlot slot)
{
    // m_activeSlot is the slot filSkinFile_Click writes into, so it is set before the list is
    // refilled.
    m_activeSlot = slot;
    m_pattern = SlotPattern(slot);
    // clear() and addItems() change the selection, and those changes must not reach
    // filSkinFile_Click.
    m_filling = true;
    filSkinFile->clear();
    filSkinFile->addItems(ListMatchingFiles(m_skinDirectory, m_pattern));
    m_filling = false;
    // A stored name that matches no file keeps its place in the slot.
    const QString stored = SlotPicture(m_skin, slot);
    if (!stored.isEmpty())
        SelectSlotFile(stored);
}

void frmSkinMaker::SelectSlotFile(const QString &name)
{
    QStringList files;
    for (int i = 0; i < filSkinFile->count(); ++i)
        files << filSkinFile->item(i)->text();
    // FindNameNoCase gives the index of name among the listed files, or a negative number when it
    // is absent.
    const int index = FindNameNoCase(files, name);
    m_filling = true;
    // The selection is set under m_filling, and when the name is found filSkinFile_Click then runs
    // once by hand, so the slot's picture loads exactly once.
    if (index < 0)
        filSkinFile->clearSelection();
    else
        filSkinFile->setCurrentRow(index);
    m_filling = false;
    if (index >= 0)
        filSkinFile_Click();
}

void frmSkinMaker::filSkinFile_Click()
{
    const QList<QListWidgetItem *> selected = filSkinFile->selectedItems();
    // With no selection or no directory there is nothing to record.
    if (selected.isEmpty() || m_skinDirectory.isEmpty())
        return;
    const QString name = selected.first()->text();
    // The name is stored before loading, so a picture that fails to load still counts as the
    // slot's file while its sample keeps the earlier picture.
    SlotPicture(m_skin, m_activeSlot) = name;
    const QPixmap picture = LoadPicture(SkinPicturePath(m_skinDirectory, name));
    if (!picture.isNull()) {
        if (IsArrowSlot(m_activeSlot))
            SetPictureAtOwnSize(slotSample(m_activeSlot), picture);
        else
            SetStretchedPicture(slotSample(m_activeSlot), picture);
    }
    // Choosing an arrow file can complete the set that Finish needs.
    UpdateFinishButton();
}

void frmSkinMaker::cmdColor_Click()
{
    // The chooser opens on a default RgbColor; when it returns nothing the colour stays as it was.
    const std::optional<RgbColor> chosen = m_prompt.chooseColor(RgbColor{});
    if (!chosen)
        return;
    // Each part is clamped into 0 to 255 before it is kept.
    m_red = toColorPart(chosen->red);
    m_green = toColorPart(chosen->green);
    m_blue = toColorPart(chosen->blue);
    setLineColor(color());
}

void frmSkinMaker::cmdFinish_Click()
{
    // Repeats the conditions Finish is enabled on, so no definition is written without a directory
    // or with an incomplete arrow set.
    if (m_skinDirectory.isEmpty() || !ArrowsComplete(m_skin))
        return;
    // Works on a copy, so m_skin is untouched if the write fails; picture names come from m_skin,
    // texts from the boxes, and colour parts are stored as decimal text, e.g. 255 as "255".
    SkinDefinition definition = m_skin;
    definition.TITLE = txtSkinName->text();
    definition.AUTHOR = txtSkinAuthor->text();
    definition.DESCRIPTION = txtDescription->text();
    definition.ForeR = QString::number(m_red);
    definition.ForeG = QString::number(m_green);
    definition.ForeB = QString::number(m_blue);
    // A definition that could not be written keeps the dialog open, so
    // nothing chosen is lost.
    if (const FileWriteResult written = WriteSkinDefinition(m_skinDirectory, definition); !written) {
        ReportWriteFailure(m_prompt, written.error);
        return;
    }
    accept();
}

} // namespace Voske
