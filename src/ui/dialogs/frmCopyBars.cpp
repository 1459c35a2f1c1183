/*
 * Asks for a bar copy: a source start and end, a target, and which sides to copy. Every edit of a
 * box and every click on a side button re-runs CanCopyBars on the leading integers of the three
 * texts, enabling Copy only when it agrees. Copy reads the same values again into m_fields and
 * accepts. ask runs the dialog modally and returns fields() after exec, however the dialog ended.
 */
#include "ui/dialogs/frmCopyBars.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"
#include "base/LeadingNumber.h"
#include "chart/model/ChartDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Voske {

frmCopyBars::frmCopyBars(qint32 stepPlayer, QWidget *parent)
    : QDialog(parent)
{
    // A tool window with neither minimise, maximise nor close box.
    SetUpWindow(this, "frmCopyBars", tr("コピー範囲の設定"), Qt::Tool);
    setModal(true);

    imgBack = MakeNamed<QLabel>(this, "imgBack");
    imgBack->setScaledContents(true);
    lblSourceStart = MakeNamed<QLabel>(this, "lblSourceStart", tr("複写元：開始(&S)"));
    txtSourceStart = MakeNamed<QLineEdit>(this, "txtSourceStart");
    lblSourceEnd = MakeNamed<QLabel>(this, "lblSourceEnd", tr("複写元：終了(&E)"));
    txtSourceEnd = MakeNamed<QLineEdit>(this, "txtSourceEnd");
    lblTarget = MakeNamed<QLabel>(this, "lblTarget", tr("複写先(&T)"));
    txtTarget = MakeNamed<QLineEdit>(this, "txtTarget");
    chk1PSide = MakeNamed<QPushButton>(this, "chk1PSide", tr("1P側(&1)"));
    chk2PSide = MakeNamed<QPushButton>(this, "chk2PSide", tr("2P側(&2)"));
    cmdStart = MakeNamed<QPushButton>(this, "cmdStart", tr("コピー"));
    cmdCancel = MakeNamed<QPushButton>(this, "cmdCancel", tr("キャンセル"));

    lblSourceStart->setBuddy(txtSourceStart);
    lblSourceEnd->setBuddy(txtSourceEnd);
    lblTarget->setBuddy(txtTarget);
    // Checkable push buttons act as toggles, so isChecked reports each side's choice.
    for (QPushButton *side : {chk1PSide, chk2PSide})
        side->setCheckable(true);
    cmdStart->setDefault(true);
    // Cancel never takes the default role when it has focus, so Enter keeps meaning Copy.
    cmdCancel->setAutoDefault(false);

    // Twips: labels on the left, boxes on the right, buttons in pairs below.
    const int left = 120, right = 1740, width = 1500, row = 390;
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
    // The client area is 1740+1500+120 = 3360 by 1800+375+120 = 2295 twips.
    const int clientWidth = right + width + left, clientHeight = 1800 + 375 + 120;
    setFixedSize(TwipsToPixels(clientWidth, this), TwipsToPixels(clientHeight, this));
    imgBack->setGeometry(rect());
    imgBack->lower();

    // The tab order runs through the three boxes, then the two sides, then the two buttons,
    // whatever order the widgets were created in.
    setTabOrder(txtSourceStart, txtSourceEnd);
    setTabOrder(txtSourceEnd, txtTarget);
    setTabOrder(txtTarget, chk1PSide);
    setTabOrder(chk1PSide, chk2PSide);
    setTabOrder(chk2PSide, cmdStart);
    setTabOrder(cmdStart, cmdCancel);

    chk1PSide->setChecked(true);
    // On a single-player chart 2P is greyed out and left unchecked. Otherwise both sides start
    // checked.
    const bool twoSides = stepPlayer != PlayerSingle;
    chk2PSide->setEnabled(twoSides);
    chk2PSide->setChecked(twoSides);
    // Copy starts disabled because all three boxes start empty. It is only re-evaluated when a box
    // changes or a side is clicked.
    cmdStart->setEnabled(false);

    for (QLineEdit *box : {txtSourceStart, txtSourceEnd, txtTarget})
        connect(box, &QLineEdit::textChanged, this, &frmCopyBars::UpdateCopyButton);
    // The connection uses clicked, not toggled, so only user clicks re-check; the setChecked calls
    // above do not trigger it.
    for (QPushButton *side : {chk1PSide, chk2PSide})
        connect(side, &QPushButton::clicked, this, &frmCopyBars::UpdateCopyButton);
    connect(cmdStart, &QPushButton::clicked, this, &frmCopyBars::start);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first box takes focus so the source start can be typed at once.
    txtSourceStart->setFocus();
}

Result<CopyBarsFields> frmCopyBars::ask(qint32 stepPlayer, QWidget *parent)
{
    frmCopyBars dialog(stepPlayer, parent);
    dialog.exec();
    return dialog.fields();
}

void frmCopyBars::UpdateCopyButton()
{
    // The same parsing is repeated in start, so the values that enabled the button are the values
    // that get copied.
    cmdStart->setEnabled(CanCopyBars(LeadingInt32(txtSourceStart->text()),
                                     LeadingInt32(txtSourceEnd->text()),
                                     LeadingInt32(txtTarget->text()),
                                     chk1PSide->isChecked(), chk2PSide->isChecked()));
}

void frmCopyBars::start()
{
    CopyBarsFields fields;
    fields.SourceStart = LeadingInt32(txtSourceStart->text());
    fields.SourceEnd = LeadingInt32(txtSourceEnd->text());
    fields.Target = LeadingInt32(txtTarget->text());
    fields.Copy1PSide = chk1PSide->isChecked();
    fields.Copy2PSide = chk2PSide->isChecked();
    // m_fields is set only here, so a cancelled dialog leaves it as the constructor left it.
    m_fields = fields;
    accept();
}

} // namespace Voske
