#pragma once

#include "base/Result.h"
#include "chart/ops/CopyBars.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Voske {

// The range of a bar copy: first and last source bar, first target bar and
// the sides. It can be left only through its two buttons (or Escape).
class CopyBarsDialog : public QDialog
{
    Q_OBJECT

public:
    // The 2P side is offered for charts with a second side (player kind not 0).
    explicit CopyBarsDialog(qint32 stepPlayer, QWidget *parent = nullptr);

    // Shows the dialog modally and returns the copy it was left with:
    // Cancelled unless the copy button closed it.
    static Result<CopyBarsFields> ask(qint32 stepPlayer, QWidget *parent);
    const Result<CopyBarsFields> &fields() const { return m_fields; }

    // Enables the copy button exactly when the boxes name a valid copy.
    void UpdateCopyButton();

private:
    QLabel *m_backImage;
    QLabel *m_sourceStartLabel;
    QLineEdit *m_sourceStartEdit;
    QLabel *m_sourceEndLabel;
    QLineEdit *m_sourceEndEdit;
    QLabel *m_targetLabel;
    QLineEdit *m_targetEdit;
    QPushButton *m_side1PCheck;
    QPushButton *m_side2PCheck;
    QPushButton *m_startButton;
    QPushButton *m_cancelButton;

    void start();

    Result<CopyBarsFields> m_fields = Cancelled{};
};

} // namespace Voske
