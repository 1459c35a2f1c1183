/*
 * Collects the range of a bar copy (first and last source bar, first target bar, and which sides)
 * in a fixed-size modal tool window laid out in twips. Each edit of the three boxes and each click
 * on a side button calls UpdateCopyButton. That method hands the leading numbers of the boxes and
 * the two side states to CanCopyBars, and enables the copy button only when CanCopyBars accepts
 * them. The copy button runs start, which stores the fields and accepts. ask builds and runs the
 * dialog and returns those fields, which stay Cancelled when the dialog closes any other way.
 */
#include "ui/dialogs/CopyBarsDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"
#include "base/LeadingNumber.h"
#include "chart/model/ChartDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Voske {

CopyBarsDialog::CopyBarsDialog(qint32 stepPlayer, QWidget *parent)
    : QDialog(parent)
{
    // A tool window with neither minimise, maximise nor close box.
    SetUpWindow(this, "frmCopyBars", tr("コピー範囲の設定"), Qt::Tool);
    setModal(true);

    m_backImage = MakeNamed<QLabel>(this, "imgBack");
    m_backImage->setScaledContents(true);
    m_sourceStartLabel = MakeNamed<QLabel>(this, "lblSourceStart", tr("複写元：開始(&S)"));
    m_sourceStartEdit = MakeNamed<QLineEdit>(this, "txtSourceStart");
    m_sourceEndLabel = MakeNamed<QLabel>(this, "lblSourceEnd", tr("複写元：終了(&E)"));
    m_sourceEndEdit = MakeNamed<QLineEdit>(this, "txtSourceEnd");
    m_targetLabel = MakeNamed<QLabel>(this, "lblTarget", tr("複写先(&T)"));
    m_targetEdit = MakeNamed<QLineEdit>(this, "txtTarget");
    m_side1PCheck = MakeNamed<QPushButton>(this, "chk1PSide", tr("1P側(&1)"));
    m_side2PCheck = MakeNamed<QPushButton>(this, "chk2PSide", tr("2P側(&2)"));
    m_startButton = MakeNamed<QPushButton>(this, "cmdStart", tr("コピー"));
    m_cancelButton = MakeNamed<QPushButton>(this, "cmdCancel", tr("キャンセル"));

    // The buddies let the & mnemonic in each label move the focus into its box.
    m_sourceStartLabel->setBuddy(m_sourceStartEdit);
    m_sourceEndLabel->setBuddy(m_sourceEndEdit);
    m_targetLabel->setBuddy(m_targetEdit);
    // Checkable, the side buttons act as toggles whose isChecked state is read by UpdateCopyButton
    // and start.
    for (QPushButton *side : {m_side1PCheck, m_side2PCheck})
        side->setCheckable(true);
    m_startButton->setDefault(true);
    // Without auto-default, focusing the cancel button does not take the Enter key away from the
    // copy button.
    m_cancelButton->setAutoDefault(false);

    // Twips: labels on the left, boxes on the right, buttons in pairs below.
    const int left = 120, right = 1740, width = 1500, row = 390;
    PlaceTwips(m_sourceStartLabel, left, 165, width, 255);
    PlaceTwips(m_sourceStartEdit, right, 120, width, 300);
    PlaceTwips(m_sourceEndLabel, left, 165 + row, width, 255);
    PlaceTwips(m_sourceEndEdit, right, 120 + row, width, 300);
    PlaceTwips(m_targetLabel, left, 165 + 2 * row, width, 255);
    PlaceTwips(m_targetEdit, right, 120 + 2 * row, width, 300);
    PlaceTwips(m_side1PCheck, left, 1320, width, 330);
    PlaceTwips(m_side2PCheck, right, 1320, width, 330);
    PlaceTwips(m_startButton, left, 1800, width, 375);
    PlaceTwips(m_cancelButton, right, 1800, width, 375);
    // The client area spans the right column's end plus a margin equal to the left one: 1740 +
    // 1500 + 120 = 3360 twips wide and 1800 + 375 + 120 = 2295 twips tall.
    const int clientWidth = right + width + left, clientHeight = 1800 + 375 + 120;
    setFixedSize(TwipsToPixels(clientWidth, this), TwipsToPixels(clientHeight, this));
    // The geometry is taken after setFixedSize so rect() is the final client area, and lowering
    // keeps the picture behind every control.
    m_backImage->setGeometry(rect());
    m_backImage->lower();

    setTabOrder(m_sourceStartEdit, m_sourceEndEdit);
    setTabOrder(m_sourceEndEdit, m_targetEdit);
    setTabOrder(m_targetEdit, m_side1PCheck);
    setTabOrder(m_side1PCheck, m_side2PCheck);
    setTabOrder(m_side2PCheck, m_startButton);
    setTabOrder(m_startButton, m_cancelButton);

    // 1P starts checked. 2P is offered and checked only for charts with a second side, so a
    // PlayerSingle chart copies just its 1P side.
    m_side1PCheck->setChecked(true);
    const bool twoSides = stepPlayer != PlayerSingle;
    m_side2PCheck->setEnabled(twoSides);
    m_side2PCheck->setChecked(twoSides);
    // setChecked above emits no clicked signal, so the button stays off until the first edit or
    // click re-checks the fields.
    m_startButton->setEnabled(false);

    for (QLineEdit *box : {m_sourceStartEdit, m_sourceEndEdit, m_targetEdit})
        connect(box, &QLineEdit::textChanged, this, &CopyBarsDialog::UpdateCopyButton);
    for (QPushButton *side : {m_side1PCheck, m_side2PCheck})
        connect(side, &QPushButton::clicked, this, &CopyBarsDialog::UpdateCopyButton);
    connect(m_startButton, &QPushButton::clicked, this, &CopyBarsDialog::start);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_sourceStartEdit->setFocus();
}

Result<CopyBarsFields> CopyBarsDialog::ask(qint32 stepPlayer, QWidget *parent)
{
    // exec's return value is not used; the outcome is whatever m_fields holds when the dialog
    // closes.
    CopyBarsDialog dialog(stepPlayer, parent);
    dialog.exec();
    return dialog.fields();
}

void CopyBarsDialog::UpdateCopyButton()
{
    m_startButton->setEnabled(CanCopyBars(LeadingInt32(m_sourceStartEdit->text()),
                                     LeadingInt32(m_sourceEndEdit->text()),
                                     LeadingInt32(m_targetEdit->text()),
                                     m_side1PCheck->isChecked(), m_side2PCheck->isChecked()));
}

void CopyBarsDialog::start()
{
    // The fields are read exactly as UpdateCopyButton reads them, so the accepted copy is the one
    // that enabled the button. They are stored before accept so ask sees them instead of
    // Cancelled.
    CopyBarsFields fields;
    fields.SourceStart = LeadingInt32(m_sourceStartEdit->text());
    fields.SourceEnd = LeadingInt32(m_sourceEndEdit->text());
    fields.Target = LeadingInt32(m_targetEdit->text());
    fields.Copy1PSide = m_side1PCheck->isChecked();
    fields.Copy2PSide = m_side2PCheck->isChecked();
    m_fields = fields;
    accept();
}

} // namespace Voske
