#pragma once

#include "chart/model/RowSpan.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Voske {

class SongDraft;

// Drafts the chart from its song: the range (the view's selection, or from a
// bar to the song's end), the density (a number of steps, or steps a bar),
// the technique allowed and whether the steps in the range are replaced.
// "プレビュー" writes the draft into the chart, where the views show it;
// "適用" keeps it as one step of the history, closing takes it back.
class StepDraftDialog final : public QDialog
{
    Q_OBJECT

public:
    // `selection` is the chart view's selection, empty when none; `showRow`,
    // when given, brings a row (from bar 1 row 0) into the chart view, where
    // a preview is seen.
    StepDraftDialog(SongDraft &draft, RowSpan selection, std::function<void(int row)> showRow = {},
                    QWidget *parent = nullptr);

private:
    QRadioButton *m_selectionOption;
    QRadioButton *m_fromBarOption;
    QSpinBox *m_fromBarBox;
    QRadioButton *m_stepsOption;
    QSpinBox *m_stepsBox;
    QRadioButton *m_perBarOption;
    QDoubleSpinBox *m_perBarBox;
    QCheckBox *m_crossoversCheck;
    QCheckBox *m_footswitchesCheck;
    QCheckBox *m_replaceCheck;
    QLabel *m_statusLabel;
    QPushButton *m_previewButton;
    QPushButton *m_applyButton;
    QPushButton *m_cancelButton;

    bool preview();
    void apply();
    void reject() override;
    // The options changed: the draft shown no longer is theirs.
    void optionsChanged();

    SongDraft &m_draft;
    RowSpan m_selection;
    std::function<void(int row)> m_showRow;
    bool m_current = false; // the draft in the chart is of the options shown
};

} // namespace Voske
