#pragma once

#include "formats/sm/SmReport.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace Voske {

// What an imported StepMania chart lost, one line per kind with its first
// bars; the kind chosen is said whole below, wrapped, with every bar, and the
// whole report can be copied. It
// stays open beside the main window, so the bars it names can be looked at
// meanwhile; it can be made larger, and the next report opens at that size.
class SmReportDialog : public QDialog
{
    Q_OBJECT

public:
    SmReportDialog(const QString &fileName, const QList<SmLoss> &losses, QWidget *parent = nullptr);
    ~SmReportDialog() override;

    enum Column { KindColumn, BarColumn, TextColumn };

private:
    QLabel *m_summaryLabel;
    QTreeWidget *m_reportView;
    QPlainTextEdit *m_detailView;
    QPushButton *m_copyButton;
    QPushButton *m_closeButton;
};

} // namespace Voske
