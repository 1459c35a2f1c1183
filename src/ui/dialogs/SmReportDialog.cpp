#include "ui/dialogs/SmReportDialog.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/Twips.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <iterator>
#include <limits>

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
    ApplyInterfaceLook(this);
    setWindowTitle(tr("SM形式の読み込み - %1").arg(QFileInfo(fileName).fileName()));

    // One line per kind of loss: a chart with a thousand hold ends says so once.
    const QList<SmReportLine> lines = SmReportSummary(losses);
    m_summaryLabel = MakeNamed<QLabel>(this, "lblSummary");
    m_summaryLabel->setText(tr("この譜面形式で表せない次の%1種類は、移すか除くかして読み込みました。")
                            .arg(lines.size()));
    m_summaryLabel->setWordWrap(true);
    m_reportView = MakeNamed<QTreeWidget>(this, "lvwReport");
    m_reportView->setRootIsDecorated(false);
    m_reportView->setWordWrap(true);
    m_reportView->setHeaderLabels(
        {tr("種類"), tr("小節"), tr("内容")});
    // The list shows a kind's first bars; below it the chosen kind is said
    // whole, wrapped to the window's width, with every bar it concerns.
    QList<SmLoss> sorted = losses;
    SortSmReport(sorted);
    QStringList copied;
    for (const SmReportLine &line : lines) {
        auto *item = new QTreeWidgetItem(m_reportView, {SmLossKindName(line.kind), line.bars, line.text});
        QList<int> bars;
        for (const SmLoss &loss : std::as_const(sorted))
            if (loss.kind == line.kind && loss.bar > 0)
                bars << loss.bar;
        const QString everyBar = line.bars.isEmpty() ? QString()
                                                     : SmBarRanges(bars, std::numeric_limits<int>::max());
        const QString detail = everyBar.isEmpty() ? line.text
                                                  : tr("%1\n小節：%2").arg(line.text, everyBar);
        item->setData(TextColumn, Qt::UserRole, detail);
        item->setToolTip(TextColumn, line.text);
        copied << detail;
    }
    m_detailView = MakeNamed<QPlainTextEdit>(this, "txtReportDetail");
    m_detailView->setReadOnly(true);
    m_detailView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_detailView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(m_reportView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        m_detailView->setPlainText(item ? item->data(TextColumn, Qt::UserRole).toString() : QString());
    });
    m_reportView->setCurrentItem(m_reportView->topLevelItem(0));
    // The whole report, every bar of every kind, for a note or a message.
    m_copyButton = MakeNamed<QPushButton>(this, "cmdCopy");
    m_copyButton->setText(tr("すべてコピー(&C)"));
    const QString report = copied.join(QStringLiteral("\n"));
    connect(m_copyButton, &QPushButton::clicked, this,
            [report] { QGuiApplication::clipboard()->setText(report); });
    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose");
    m_closeButton->setText(tr("閉じる"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);

    // The list takes what room the window is given: a long report can be read
    // in a larger window.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summaryLabel);
    layout->addWidget(m_reportView, 3);
    layout->addWidget(m_detailView, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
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
