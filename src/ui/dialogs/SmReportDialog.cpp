#include "ui/dialogs/SmReportDialog.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <iterator>

namespace Voske {

namespace {
// The size the user last gave the window, for the next report of this run.
QSize lastSize;
} // namespace

SmReportDialog::~SmReportDialog()
{
    lastSize = size();
}

SmReportDialog::SmReportDialog(const QString &fileName, const QList<SmLoss> &losses, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSmReport"));
    setWindowTitle(tr("SM形式の読み込み - %1").arg(QFileInfo(fileName).fileName()));

    // One line per kind of loss: a chart with a thousand hold ends says so once.
    const QList<SmReportLine> lines = SmReportSummary(losses);
    m_summaryLabel = MakeNamed<QLabel>(this, "lblSummary");
    m_summaryLabel->setText(tr("この譜面形式で表せない次の%1種類は、移すか除くかして読み込みました。")
                            .arg(lines.size()));
    m_reportView = MakeNamed<QTreeWidget>(this, "lvwReport");
    m_reportView->setRootIsDecorated(false);
    m_reportView->setWordWrap(true);
    m_reportView->setHeaderLabels(
        {tr("種類"), tr("小節"), tr("内容")});
    for (const SmReportLine &line : lines) {
        auto *item = new QTreeWidgetItem(m_reportView, {SmLossKindName(line.kind), line.bars, line.text});
        item->setToolTip(TextColumn, line.text);
    }
    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose");
    m_closeButton->setText(tr("閉じる"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);

    // The list takes what room the window is given: a long report can be read
    // in a larger window.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summaryLabel);
    layout->addWidget(m_reportView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    resize(lastSize.isValid() ? lastSize
                              : QSize(TwipsToPixels(10800, this), TwipsToPixels(4710, this)));
    setMinimumSize(TwipsToPixels(5400, this), TwipsToPixels(2400, this));
    const int columnTwips[] = {2400, 1200, 6600};
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        m_reportView->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));
}

} // namespace Voske
