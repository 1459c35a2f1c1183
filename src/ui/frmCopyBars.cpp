/*
 * Asks for a bar copy: the first and last source bars, the target bar, and which sides to copy, in
 * a modal tool window laid out in twips. The static ask builds the dialog, runs it, and returns
 * fields() however it closed. Only start, run by the Copy button, fills the fields from the boxes
 * and marks the copy as not canceled. Copy stays disabled until an edit or a side click lets
 * UpdateCopyButton find CanCopyBars true for the parsed numbers and the checked sides.
 */
#include "frmCopyBars.h"

#include "InterfaceLook.h"
#include "Twips.h"
#include "app/LeadingNumber.h"
#include "chart/ChartDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Voske {

namespace {

// Names a control and hands it back, so each control is created, named and stored in one
// expression.
template <typename T>
T *named(T *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

frmCopyBars::frmCopyBars(qint32 stepPlayer, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopyBars"));
    ApplyInterfaceLook(this);
    setWindowTitle(QStringLiteral("コピー範囲の設定"));
    // A tool window with neither minimise, maximise nor close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    imgBack = named(new QLabel(this), "imgBack");
    imgBack->setScaledContents(true);
    lblSourceStart = named(new QLabel(QStringLiteral("複写元：開始(&S)"), this), "lblSourceStart");
    txtSourceStart = named(new QLineEdit(this), "txtSourceStart");
    lblSourceEnd = named(new QLabel(QStringLiteral("複写元：終了(&E)"), this), "lblSourceEnd");
    txtSourceEnd = named(new QLineEdit(this), "txtSourceEnd");
    lblTarget = named(new QLabel(QStringLiteral("複写先(&T)"), this), "lblTarget");
    txtTarget = named(new QLineEdit(this), "txtTarget");
    chk1PSide = named(new QPushButton(QStringLiteral("1P側(&1)"), this), "chk1PSide");
    chk2PSide = named(new QPushButton(QStringLiteral("2P側(&2)"), this), "chk2PSide");
    cmdStart = named(new QPushButton(QStringLiteral("コピー"), this), "cmdStart");
    cmdCancel = named(new QPushButton(QStringLiteral("キャンセル"), this), "cmdCancel");

    // Each label's & mnemonic moves the focus to the box beside it.
    lblSourceStart->setBuddy(txtSourceStart);
    lblSourceEnd->setBuddy(txtSourceEnd);
    lblTarget->setBuddy(txtTarget);
    for (QPushButton *side : {chk1PSide, chk2PSide})
        side->setCheckable(true);
    // Enter presses Copy, and Cancel does not become the default when it takes the focus.
    cmdStart->setDefault(true);
    cmdCancel->setAutoDefault(false);

    // Twips: labels on the left, boxes on the right, buttons in pairs below.
    const int left = 120, right = 1740, width = 1500, row = 390;
    // Each box sits 45 twips above its label's top so their text lines up, and rows are 390 twips
    // apart: for example, the third label's top is 165 + 2 * 390 = 945.
    PlaceTwips(lblSourceStart, left, 165, width, 255);
    PlaceTwips(txtSourceStart, right, 120, width, 300);
    PlaceTwips(lblSourceEnd, left, 165 + row, width, 255);
    PlaceTwips(txtSourceEnd, right, 120 + row, width, 300);
    PlaceTwips(lblTarget, left, 165 + 2 * row, width, 255);
    PlaceTwips(txtTarget, right, 120 + 2 * row, width, 300);
    PlaceTwips(chk1PSide, left, 1320, width, 330);
    PlaceTwips(chk2PSide, right, 1320, width, 330);
    PlaceTwips(cmdStart, left, 1800, width, 375);
    PlaceTwips(cmdCancel, right, 1800, width, 375);
    // The client width is the right column's edge plus the left margin, 1740 + 1500 + 120 = 3360
    // twips. The height is the button row's bottom plus the same margin, 1800 + 375 + 120 = 2295
    // twips.
    const int clientWidth = right + width + left, clientHeight = 1800 + 375 + 120;
    setFixedSize(TwipsToPixels(clientWidth, this), TwipsToPixels(clientHeight, this));
    // This runs after setFixedSize so that rect() is the final client area, and lower() keeps the
    // picture behind every other control.
    imgBack->setGeometry(rect());
    imgBack->lower();

    setTabOrder(txtSourceStart, txtSourceEnd);
    setTabOrder(txtSourceEnd, txtTarget);
    setTabOrder(txtTarget, chk1PSide);
    setTabOrder(chk1PSide, chk2PSide);
    setTabOrder(chk2PSide, cmdStart);
    setTabOrder(cmdStart, cmdCancel);

    // These states are set before the signals are connected, so they do not call UpdateCopyButton;
    // setChecked does not emit clicked in any case.
    chk1PSide->setChecked(true);
    // A single-player chart offers only the 1P side, so 2P is disabled and unchecked; otherwise
    // both sides start checked.
    const bool twoSides = stepPlayer != PlayerSingle;
    chk2PSide->setEnabled(twoSides);
    chk2PSide->setChecked(twoSides);
    // The boxes start empty, so Copy waits until the first edit or side click is checked.
    cmdStart->setEnabled(false);

    for (QLineEdit *box : {txtSourceStart, txtSourceEnd, txtTarget})
        connect(box, &QLineEdit::textChanged, this, &frmCopyBars::UpdateCopyButton);
    for (QPushButton *side : {chk1PSide, chk2PSide})
        connect(side, &QPushButton::clicked, this, &frmCopyBars::UpdateCopyButton);
    connect(cmdStart, &QPushButton::clicked, this, &frmCopyBars::start);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtSourceStart->setFocus();
}

CopyBarsFields frmCopyBars::ask(qint32 stepPlayer, QWidget *parent)
{
    // The dialog lives on the stack, so fields() is read before it is destroyed; after Cancel it
    // returns fields that start never filled.
    frmCopyBars dialog(stepPlayer, parent);
    dialog.exec();
    return dialog.fields();
}

void frmCopyBars::UpdateCopyButton()
{
    cmdStart->setEnabled(CanCopyBars(LeadingInt32(txtSourceStart->text()),
                                     LeadingInt32(txtSourceEnd->text()),
                                     LeadingInt32(txtTarget->text()),
                                     chk1PSide->isChecked(), chk2PSide->isChecked()));
}

void frmCopyBars::start()
{
    // The boxes are parsed the same way as in UpdateCopyButton, so the stored numbers are the ones
    // CanCopyBars accepted.
    m_fields.SourceStart = LeadingInt32(txtSourceStart->text());
    m_fields.SourceEnd = LeadingInt32(txtSourceEnd->text());
    m_fields.Target = LeadingInt32(txtTarget->text());
    m_fields.CopyCanceled = false;
    m_fields.Copy1PSide = chk1PSide->isChecked();
    m_fields.Copy2PSide = chk2PSide->isChecked();
    // The fields are set before accept, so ask reads them after exec returns.
    accept();
}

} // namespace Voske
