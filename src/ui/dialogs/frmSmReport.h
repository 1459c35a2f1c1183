#pragma once

#include "formats/sm/SmReport.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Voske {

// What an imported StepMania chart lost, by kind and bar. It stays open
// beside the main window, so the bars it names can be looked at meanwhile.
class frmSmReport : public QDialog
{
    Q_OBJECT

public:
    frmSmReport(const QString &fileName, const QList<SmLoss> &losses, QWidget *parent = nullptr);

    enum Column { KindColumn, BarColumn, TextColumn };

    QLabel *lblSummary;
    QTreeWidget *lvwReport;
    QPushButton *cmdClose;
};

} // namespace Voske
