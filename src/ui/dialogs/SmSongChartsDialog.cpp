/*
 * Lets the user choose which of a song's chart files go into one exported file. The constructor
 * lists each file by its bare name, checked, with the full path as tooltip. checkedFiles maps the
 * checked rows back to the paths, and run shows the dialog modally and returns nothing on Cancel.
 */
#include "ui/dialogs/SmSongChartsDialog.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace Voske {

SmSongChartsDialog::SmSongChartsDialog(const QStringList &files, QWidget *parent)
    : QDialog(parent), m_files(files)
{
    setObjectName(QStringLiteral("frmSmSongCharts"));
    setWindowTitle(tr("同じ曲の譜面"));

    m_chartsLabel = MakeLabelAt(this, "lblCharts", tr("一緒に書き出す譜面(&C):"), 8, 8);
    m_chartsList = MakeNamed<QListWidget>(this, "lstCharts");
    m_chartsLabel->setBuddy(m_chartsList);
    // Rows are added in the order of files, so row i stands for m_files[i]; checkedFiles depends
    // on that.
    for (const QString &file : files) {
        auto *item = new QListWidgetItem(QFileInfo(file).fileName(), m_chartsList);
        item->setToolTip(file);
        // The flags leave out editing, so an entry can be checked or unchecked but never renamed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    m_okButton = MakeNamed<QPushButton>(this, "cmdOK");
    m_okButton->setText(QStringLiteral("OK"));
    m_okButton->setDefault(true);
    m_cancelButton = MakeNamed<QPushButton>(this, "cmdCancel");
    m_cancelButton->setText(tr("キャンセル"));

    PlaceTwips(m_chartsLabel, 120, 150, 5000, 270);
    PlaceTwips(m_chartsList, 120, 420, 5760, 2400);
    PlaceTwips(m_okButton, 3600, 2940, 1080, 390);
    PlaceTwips(m_cancelButton, 4800, 2940, 1080, 390);
    setFixedSize(TwipsToPixels(6000, this), TwipsToPixels(3450, this));

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList SmSongChartsDialog::checkedFiles() const
{
    QStringList checked;
    // With three files and the second unchecked, rows 0 and 2 are kept, which gives the first and
    // third paths.
    for (int i = 0; i < m_chartsList->count(); ++i)
        if (m_chartsList->item(i)->checkState() == Qt::Checked)
            checked << m_files.value(i);
    return checked;
}

std::optional<QStringList> SmSongChartsDialog::run(const QStringList &files, QWidget *parent)
{
    SmSongChartsDialog dialog(files, parent);
    // Escape and the window's close button also end as Rejected and give nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.checkedFiles();
}

} // namespace Voske
