/*
 * Drafts steps into a chart through SongDraft and lets the user see them before keeping them. The
 * constructor builds two radio pairs, one for range and one for density, plus option checks and
 * Preview, Apply and Cancel buttons. Every control change goes through optionsChanged, which marks
 * the shown draft stale and enables only the box of the chosen option. preview turns the controls
 * into a DraftRequest and reports the count or the failure, apply previews first when stale and
 * then keeps the draft, and reject discards it.
 */
#include "ui/dialogs/StepDraftDialog.h"

#include "session/SongDraft.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace Voske {

namespace {

// A first draft an author reworks: about a step a beat.
constexpr double DefaultPerBar = 4.0;
// The step count offered when the user switches density to a number of steps.
constexpr int DefaultSteps = 200;

} // namespace

StepDraftDialog::StepDraftDialog(SongDraft &draft, RowSpan selection,
                                 std::function<void(int row)> showRow, QWidget *parent)
    : QDialog(parent), m_draft(draft), m_selection(selection), m_showRow(std::move(showRow))
{
    setObjectName(QStringLiteral("frmStepDraft"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("曲から下書き"));

    auto *rangeLabel = MakeNamed<QLabel>(this, "lblRange", tr("範囲"));
    m_selectionOption = MakeNamed<QRadioButton>(this, "optSelection", tr("譜面ビューの選択範囲(&S)"));
    m_fromBarOption = MakeNamed<QRadioButton>(this, "optFromBar", tr("小節から曲の終わりまで(&B):"));
    m_fromBarBox = MakeNamed<QSpinBox>(this, "txtFromBar");
    m_fromBarBox->setRange(FirstBar, LastBar);
    auto *densityLabel = MakeNamed<QLabel>(this, "lblDensity", tr("密度"));
    m_stepsOption = MakeNamed<QRadioButton>(this, "optSteps", tr("ステップ数(&N):"));
    m_stepsBox = MakeNamed<QSpinBox>(this, "txtSteps");
    m_stepsBox->setRange(1, 9999);
    m_stepsBox->setValue(DefaultSteps);
    m_perBarOption = MakeNamed<QRadioButton>(this, "optPerBar", tr("1小節あたり(&P):"));
    m_perBarBox = MakeNamed<QDoubleSpinBox>(this, "txtPerBar");
    // The top is RowCount, the same count that turns rows into bars below; 0.25 is one step every
    // four bars.
    m_perBarBox->setRange(0.25, RowCount);
    m_perBarBox->setSingleStep(0.5);
    m_perBarBox->setDecimals(2);
    m_perBarBox->setValue(DefaultPerBar);
    auto *optionsLabel = MakeNamed<QLabel>(this, "lblOptions", tr("オプション"));
    m_crossoversCheck = MakeNamed<QCheckBox>(this, "chkCrossovers", tr("クロスオーバーを使う(&C)"));
    m_footswitchesCheck = MakeNamed<QCheckBox>(this, "chkFootswitches", tr("踏み替えを使う(&F)"));
    m_replaceCheck = MakeNamed<QCheckBox>(this, "chkReplace", tr("範囲内のステップを置き換える(&R)"));
    m_statusLabel = MakeNamed<QLabel>(this, "lblStatus");
    m_statusLabel->setWordWrap(true);
    m_previewButton = MakeButton(this, "cmdPreview", tr("プレビュー(&V)"));
    m_applyButton = MakeButton(this, "cmdApply", tr("適用"));
    m_cancelButton = MakeButton(this, "cmdCancel", tr("キャンセル"));
    m_applyButton->setDefault(true);

    // All four radio buttons share the dialog as parent, so without these groups they would form
    // one exclusive set; the groups let range and density be chosen apart.
    auto *range = new QButtonGroup(this);
    range->addButton(m_selectionOption);
    range->addButton(m_fromBarOption);
    auto *density = new QButtonGroup(this);
    density->addButton(m_stepsOption);
    density->addButton(m_perBarOption);

    // y grows a row at a time; each spin box sits 15 twips above the row of its option.
    const int left = 120, indent = 360, width = 5400, row = 360;
    int y = 120;
    PlaceTwips(rangeLabel, left, y, width, 270);
    PlaceTwips(m_selectionOption, left + indent, y += row, 3600, 300);
    PlaceTwips(m_fromBarOption, left + indent, y += row, 3300, 300);
    PlaceTwips(m_fromBarBox, 3900, y - 15, 1200, 330);
    PlaceTwips(densityLabel, left, y += row + 120, width, 270);
    PlaceTwips(m_stepsOption, left + indent, y += row, 3300, 300);
    PlaceTwips(m_stepsBox, 3900, y - 15, 1200, 330);
    PlaceTwips(m_perBarOption, left + indent, y += row, 3300, 300);
    PlaceTwips(m_perBarBox, 3900, y - 15, 1200, 330);
    PlaceTwips(optionsLabel, left, y += row + 120, width, 270);
    PlaceTwips(m_crossoversCheck, left + indent, y += row, width - indent, 300);
    PlaceTwips(m_footswitchesCheck, left + indent, y += row, width - indent, 300);
    PlaceTwips(m_replaceCheck, left + indent, y += row, width - indent, 300);
    PlaceTwips(m_statusLabel, left, y += row + 60, width, 540);
    y += 600;
    PlaceTwips(m_previewButton, left, y, 1560, 390);
    PlaceTwips(m_applyButton, 2760, y, 1320, 390);
    PlaceTwips(m_cancelButton, 4200, y, 1320, 390);
    // The fixed height follows from the last y: the buttons' 390 twips plus a 120 margin.
    setFixedSize(TwipsToPixels(left + width + 120, this), TwipsToPixels(y + 390 + 120, this));

    const bool hasSelection = !selection.isEmpty();
    m_selectionOption->setEnabled(hasSelection);
    (hasSelection ? m_selectionOption : m_fromBarOption)->setChecked(true);
    // The box starts at the bar holding the selection's first row: first / RowCount is the
    // zero-based bar, and FirstBar shifts it into the box's numbering, so a first row of 2 *
    // RowCount + 5 gives FirstBar + 2.
    m_fromBarBox->setValue(hasSelection ? selection.first / RowCount + FirstBar : FirstBar);
    m_perBarOption->setChecked(true);
    m_stepsBox->setEnabled(false);

    // toggled fires for the button turned off and for the one turned on, so a switch calls
    // optionsChanged twice; it only sets flags, so that does no harm.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_selectionOption),
                               static_cast<QAbstractButton *>(m_fromBarOption), 
                               static_cast<QAbstractButton *>(m_stepsOption),
                               static_cast<QAbstractButton *>(m_perBarOption),
                               static_cast<QAbstractButton *>(m_crossoversCheck),
                               static_cast<QAbstractButton *>(m_footswitchesCheck),
                               static_cast<QAbstractButton *>(m_replaceCheck)})
        connect(b, &QAbstractButton::toggled, this, &StepDraftDialog::optionsChanged);
    connect(m_fromBarBox, &QSpinBox::valueChanged, this, &StepDraftDialog::optionsChanged);
    connect(m_stepsBox, &QSpinBox::valueChanged, this, &StepDraftDialog::optionsChanged);
    connect(m_perBarBox, &QDoubleSpinBox::valueChanged, this, &StepDraftDialog::optionsChanged);
    // The clicked signal drops preview's bool; only apply uses it.
    connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(m_applyButton, &QPushButton::clicked, this, &StepDraftDialog::apply);
    connect(m_cancelButton, &QPushButton::clicked, this, &StepDraftDialog::reject);
    // Sets the boxes' enabled state to match the options checked above.
    optionsChanged();
}

void StepDraftDialog::optionsChanged()
{
    m_current = false;
    m_fromBarBox->setEnabled(m_fromBarOption->isChecked());
    m_stepsBox->setEnabled(m_stepsOption->isChecked());
    m_perBarBox->setEnabled(m_perBarOption->isChecked());
}

bool StepDraftDialog::preview()
{
    DraftRequest request;
    if (m_selectionOption->isChecked())
        request.span = m_selection;
    else
        request.span = {(m_fromBarBox->value() - FirstBar) * RowCount, ChartRowCount - 1};
    // Only one of steps and perBar is set; the other keeps whatever DraftRequest gives it.
    if (m_stepsOption->isChecked())
        request.steps = m_stepsBox->value();
    else
        request.perBar = m_perBarBox->value();
    request.crossovers = m_crossoversCheck->isChecked();
    request.footswitches = m_footswitchesCheck->isChecked();
    request.replace = m_replaceCheck->isChecked();
    const Result<int> steps = m_draft.draft(request);
    // A failure leaves m_current false, so a later apply tries the draft again, and shows the
    // reason in the status line.
    if (!steps) {
        m_statusLabel->setText(steps.reason());
        return false;
    }
    // Zero steps is a success with its own message.
    m_statusLabel->setText(steps.value() == 0
                               ? tr("この範囲の曲には、ステップを置ける音がありません。")
                               : tr("%1 個のステップを下書きしました。").arg(steps.value()));
    m_current = true;
    // The view moves only when a callback was given and the draft reports a row; a negative row
    // means none.
    if (m_showRow && m_draft.firstDraftedRow() >= 0)
        m_showRow(m_draft.firstDraftedRow());
    return true;
}

void StepDraftDialog::apply()
{
    // A stale draft is redrawn first; if that fails the dialog stays open with the reason shown.
    if (!m_current && !preview())
        return;
    m_draft.keep();
    accept();
}

void StepDraftDialog::reject()
{
    // Cancel, Escape and the window's close all come here, so the chart goes back to how it was
    // before any preview.
    m_draft.discard();
    QDialog::reject();
}

} // namespace Voske
