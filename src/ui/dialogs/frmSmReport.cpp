/*
 * Builds the report of what a StepMania import lost: a summary line giving the count, then one row
 * per loss in SortSmReport order with its kind, bar and text. The layout is fixed in twips and
 * converted to pixels for this window.
 */
#include "ui/dialogs/frmSmReport.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <iterator>

namespace Voske {

frmSmReport::frmSmReport(const QString &fileName, const QList<SmLoss> &losses, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSmReport"));
    setWindowTitle(QStringLiteral("SM形式の読み込み - %1").arg(QFileInfo(fileName).fileName()));

    // Sorted on a copy, so the caller's list keeps its own order.
    QList<SmLoss> sorted = losses;
    SortSmReport(sorted);
    lblSummary = MakeNamed<QLabel>(this, "lblSummary");
    lblSummary->setText(QStringLiteral("この譜面形式で表せない次の%1件は、移すか除くかして読み込みました。")
                            .arg(sorted.size()));
    lvwReport = MakeNamed<QTreeWidget>(this, "lvwReport");
    lvwReport->setRootIsDecorated(false);
    lvwReport->setHeaderLabels(
        {QStringLiteral("種類"), QStringLiteral("小節"), QStringLiteral("内容")});
    for (const SmLoss &loss : sorted) {
        auto *item = new QTreeWidgetItem(
            lvwReport, {SmLossKindName(loss.kind), loss.bar > 0 ? QString::number(loss.bar) : QString(),
                        SmLossText(loss)});
        item->setTextAlignment(BarColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    cmdClose = MakeNamed<QPushButton>(this, "cmdClose");
    cmdClose->setText(QStringLiteral("閉じる"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    PlaceTwips(lblSummary, 120, 150, 10500, 270);
    PlaceTwips(lvwReport, 120, 480, 10560, 3600);
    PlaceTwips(cmdClose, 9600, 4200, 1080, 390);
    setFixedSize(TwipsToPixels(10800, this), TwipsToPixels(4710, this));
    // Column widths add up to 10320 twips, inside the 10560-twip list.
    const int columnTwips[] = {2400, 720, 7200};
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        lvwReport->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));
}

} // namespace Voske
