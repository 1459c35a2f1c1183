/*
 * Builds a dialog that lists every chart of a StepMania song and returns which one the user
 * picked, or that all were asked for. chartOrder sorts the chart indices; the constructor then
 * adds one row per chart in that order and keeps the chart's 0-based file index in the first
 * column's user data. Rows that IsImportableSmChart rejects are greyed and carry no item flags.
 * selectedChart reads the stored index from the current row unless that row is disabled, and the
 * OK button follows it. run turns the exec result into AllCharts, the selected chart or nothing.
 */
#include "ui/dialogs/SelectSmChartDialog.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/Twips.h"
#include "formats/sm/SmFile.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace Voske {

namespace {
// The dialog's result when "すべて読み込む" ends it.
constexpr int AllAccepted = QDialog::Accepted + 1;

// The charts listed by style (single, double, couple, then others by name),
// then by difficulty from Beginner to Edit, then by level; otherwise in file
// order. Each row keeps its number in the file.
QList<int> chartOrder(const SmSong &song)
{
    // Gives a text's position in `known` after trimming and lowercasing it. Text not in the list
    // gets known.size(), so it sorts after every known entry: "pump-single" ranks 3 among the
    // three styles.
    const auto rank = [](const QString &text, const QStringList &known) {
        const qsizetype at = known.indexOf(text.trimmed().toLower());
        return at < 0 ? int(known.size()) : int(at);
    };
    static const QStringList styles{QStringLiteral("dance-single"), QStringLiteral("dance-double"),
                                    QStringLiteral("dance-couple")};
    static const QStringList difficulties{QStringLiteral("beginner"), QStringLiteral("easy"),
                                          QStringLiteral("medium"), QStringLiteral("hard"),
                                          QStringLiteral("challenge"), QStringLiteral("edit")};
    // The tuple compares field by field. The lowercased style orders the unknown styles by name. A
    // level that is not a number reads as 0 and sorts first within its difficulty. Example:
    // dance-single hard charts at indices 0 (level 9) and 3 (level 7) give
    // (0,"dance-single",3,9,0) and (0,"dance-single",3,7,3), so chart 3 is listed first.
    const auto key = [&](int i) {
        const SmChart &c = song.charts[i];
        return std::tuple(rank(c.style, styles), c.style.toLower(), rank(c.difficulty, difficulties),
                          c.meter.trimmed().toInt(), i);
    };
    QList<int> order;
    for (int i = 0; i < int(song.charts.size()); ++i)
        order << i;
    // std::sort is not stable, but the trailing index makes every key unique, so equal charts keep
    // file order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

} // namespace

SelectSmChartDialog::SelectSmChartDialog(const SmSong &song, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSmChart"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("譜面の選択"));

    m_chartsLabel = MakeLabelAt(this, "lblCharts", tr("読み込む譜面(&C):"), 8, 8);
    m_chartsView = MakeNamed<QTreeWidget>(this, "lvwCharts");
    m_chartsView->setRootIsDecorated(false);
    m_chartsView->setAllColumnsShowFocus(true);
    m_chartsView->setHeaderLabels({tr("番号"), tr("スタイル"),
                                tr("難易度"), tr("レベル"),
                                tr("作者"), tr("説明"),
                                tr("ステップ数")});
    m_chartsLabel->setBuddy(m_chartsView);
    m_allButton = MakeNamed<QPushButton>(this, "cmdAll");
    m_allButton->setText(tr("すべて読み込む(&A)"));
    m_okButton = MakeNamed<QPushButton>(this, "cmdOK");
    m_okButton->setText(QStringLiteral("OK"));
    m_okButton->setDefault(true);
    m_cancelButton = MakeNamed<QPushButton>(this, "cmdCancel");
    m_cancelButton->setText(tr("キャンセル"));

    for (const int i : chartOrder(song)) {
        const SmChart &chart = song.charts[i];
        // A chart that cannot be read says why in place of its description.
        const QString description = chart.error.isEmpty()
                                        ? chart.description
                                        : tr("読み込めない譜面: %1").arg(chart.error);
        // The number column shows the 1-based file position, so it can differ from the row's place
        // in the list.
        auto *item = new QTreeWidgetItem(
            m_chartsView, {QString::number(i + 1), chart.style, chart.difficulty, chart.meter,
                        chart.author, description, QString::number(SmStepCount(chart))});
        // Column 5 is the description, which can be longer than the column; the tooltip shows it
        // whole.
        item->setToolTip(5, description);
        // selectedChart returns this index. The first choosable row becomes current, so with no
        // choosable chart nothing is current and OK stays disabled.
        item->setData(0, Qt::UserRole, i);
        // A style the editor cannot hold, or a chart it cannot read, is
        // listed, greyed, and cannot be chosen.
        if (!IsImportableSmChart(chart))
            item->setFlags(Qt::NoItemFlags);
        else if (!m_chartsView->currentItem())
            m_chartsView->setCurrentItem(item);
    }

    PlaceTwips(m_chartsLabel, 120, 150, 4000, 270);
    PlaceTwips(m_chartsView, 120, 420, 8760, 2400);
    PlaceTwips(m_allButton, 120, 2940, 2160, 390);
    PlaceTwips(m_okButton, 6600, 2940, 1080, 390);
    PlaceTwips(m_cancelButton, 7800, 2940, 1080, 390);
    setFixedSize(TwipsToPixels(9000, this), TwipsToPixels(3450, this));
    const int columnTwips[] = {540, 1500, 1080, 720, 1560, 2160, 1080};
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        m_chartsView->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));

    // Filling the rows sets the current item before this connection exists, so the lambda is also
    // called once at the end of the constructor.
    const auto enableOk = [this] { m_okButton->setEnabled(selectedChart().has_value()); };
    connect(m_chartsView, &QTreeWidget::currentItemChanged, this, enableOk);
    // A double-click ends the dialog only on a row that can be chosen.
    connect(m_chartsView, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedChart())
            accept();
    });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // exec then returns Accepted + 1, which run maps to AllCharts whatever row is current.
    connect(m_allButton, &QPushButton::clicked, this, [this] { done(AllAccepted); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    enableOk();
}

std::optional<int> SelectSmChartDialog::selectedChart() const
{
    const QTreeWidgetItem *item = m_chartsView->currentItem();
    // A greyed row can still be current, but it yields nothing.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return std::nullopt;
    return item->data(0, Qt::UserRole).toInt();
}

std::optional<int> SelectSmChartDialog::run(const SmSong &song, QWidget *parent)
{
    SelectSmChartDialog dialog(song, parent);
    const int answer = dialog.exec();
    // Close and Cancel both give Rejected, which falls to the nullopt case.
    if (answer == AllAccepted)
        return AllCharts;
    if (answer != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedChart();
}

} // namespace Voske
