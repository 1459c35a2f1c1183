/*
 * Lets the user pick one chart of a parsed StepMania song to import. The constructor lists every
 * chart with its number, style, difficulty, level, author, description and step count. It greys
 * out each chart IsImportableSmChart rejects and makes the first importable one current.
 * selectedChart turns the current row back into an index into song.charts, or nothing for a greyed
 * or missing row, and both the OK button's state and the double-click shortcut rely on it. run
 * shows the dialog modally and returns that index on OK.
 */
#include "ui/dialogs/frmSelectSmChart.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"
#include "formats/sm/SmFile.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <iterator>

namespace Voske {

frmSelectSmChart::frmSelectSmChart(const SmSong &song, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSmChart"));
    setWindowTitle(tr("譜面の選択"));

    lblCharts = MakeLabelAt(this, "lblCharts", tr("読み込む譜面(&C):"), 8, 8);
    lvwCharts = MakeNamed<QTreeWidget>(this, "lvwCharts");
    lvwCharts->setRootIsDecorated(false);
    lvwCharts->setAllColumnsShowFocus(true);
    lvwCharts->setHeaderLabels({tr("番号"), tr("スタイル"),
                                tr("難易度"), tr("レベル"),
                                tr("作者"), tr("説明"),
                                tr("ステップ数")});
    lblCharts->setBuddy(lvwCharts);
    cmdOK = MakeNamed<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = MakeNamed<QPushButton>(this, "cmdCancel");
    cmdCancel->setText(tr("キャンセル"));

    // Rows are added in chart order, so a row's top-level index equals its chart's index in
    // song.charts; the number column shows it one-based, e.g. chart 0 as 1.
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        const SmChart &chart = song.charts[i];
        // A chart that cannot be read says why in place of its description.
        const QString description = chart.error.isEmpty()
                                        ? chart.description
                                        : tr("読み込めない譜面: %1").arg(chart.error);
        auto *item = new QTreeWidgetItem(
            lvwCharts, {QString::number(i + 1), chart.style, chart.difficulty, chart.meter,
                        chart.author, description, QString::number(SmStepCount(chart))});
        // Column 5 is the description column, so the tooltip shows the whole text when the column
        // cuts it off.
        item->setToolTip(5, description);
        // A style the editor cannot hold, or a chart it cannot read, is
        // listed, greyed, and cannot be chosen.
        if (!IsImportableSmChart(chart))
            item->setFlags(Qt::NoItemFlags);
        else if (!lvwCharts->currentItem())
            lvwCharts->setCurrentItem(item);
    }

    PlaceTwips(lblCharts, 120, 150, 4000, 270);
    PlaceTwips(lvwCharts, 120, 420, 8760, 2400);
    PlaceTwips(cmdOK, 6600, 2940, 1080, 390);
    PlaceTwips(cmdCancel, 7800, 2940, 1080, 390);
    setFixedSize(TwipsToPixels(9000, this), TwipsToPixels(3450, this));
    // Widths of the seven columns in order; they add up to 8640 twips, inside the 8760-twip list.
    const int columnTwips[] = {540, 1500, 1080, 720, 1560, 2160, 1080};
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        lvwCharts->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));

    const auto enableOk = [this] { cmdOK->setEnabled(selectedChart().has_value()); };
    connect(lvwCharts, &QTreeWidget::currentItemChanged, this, enableOk);
    connect(lvwCharts, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedChart())
            accept();
    });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting state: with no importable chart there is no current item, and OK stays
    // disabled.
    enableOk();
}

std::optional<int> frmSelectSmChart::selectedChart() const
{
    const QTreeWidgetItem *item = lvwCharts->currentItem();
    // A greyed row lacks ItemIsEnabled, so it yields nothing here, as does having no current row.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return std::nullopt;
    return lvwCharts->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
}

std::optional<int> frmSelectSmChart::run(const SmSong &song, QWidget *parent)
{
    frmSelectSmChart dialog(song, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedChart();
}

} // namespace Voske
