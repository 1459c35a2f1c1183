/*
 * Reads song rows from another settings file into a four-column list, lets the user pick an import
 * code for each row, and hands the rows to ImportRows for the open settings file. A path typed or
 * browsed enables the load button only while it names an existing file. Loading clears the list
 * and refills it from ReadImportFile. Selecting a row copies its code into the combo box, and
 * choosing in the combo box writes the code back into that row. Combo positions map to codes by
 * index in m_importChoiceCodes. watchDog enables the choice controls only while the list has rows,
 * so it runs after every change to the rows.
 */
#include "ui/dialogs/frmINIFileInporter.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "ui/widgets/Twips.h"
#include "settings/SettingsFile.h"
#include "base/Platform.h"
#include "settings/SettingsImport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <iterator>

namespace Voske {

frmINIFileInporter::frmINIFileInporter(const QString &settingsFile, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    SetUpWindow(this, "frmINIFileInporter", tr("設定ファイルの取り込み"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    buildControls();

    // Position i in the combo box, filled from ImportChoiceItems in buildControls, stands for code
    // i here; showChoiceOfSelectedRow and choiceSelected translate in both directions through this
    // index.
    m_importChoiceCodes = ImportChoiceCodes();

    // The load button starts disabled with an empty path and from then on follows whether the
    // typed text names an existing file.
    connect(txtInportTarget, &QLineEdit::textChanged, this,
            [this](const QString &path) { cmdLoadFile->setEnabled(FileExists(path)); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmINIFileInporter::browse);
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmINIFileInporter::loadFile);
    // Keyboard moves keep the choice list in step as well as clicks do.
    connect(lvwInportingData, &QTreeWidget::itemSelectionChanged, this,
            &frmINIFileInporter::showChoiceOfSelectedRow);
    // currentIndexChanged also fires when showChoiceOfSelectedRow sets the index, which only
    // writes the row's own code back into it.
    connect(cboInportType, &QComboBox::currentIndexChanged, this,
            &frmINIFileInporter::choiceSelected);
    connect(cmdInportStart, &QPushButton::clicked, this, &frmINIFileInporter::startImport);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Both filters only switch the default button on focus; see eventFilter.
    txtInportTarget->installEventFilter(this);
    lvwInportingData->installEventFilter(this);

    // No row exists yet, so choiceSelected returns early and no row is changed.
    cboInportType->setCurrentIndex(0);
    cmdLoadFile->setDefault(true);

    // The choice list follows the rows whenever they change; nothing polls.
    watchDog();
}

void frmINIFileInporter::buildControls()
{
    txtInportTarget = MakeNamed<QLineEdit>(this, "txtInportTarget");
    lblInportTarget =
        MakeLabel(this, "lblInportTarget", tr("取り込むファイル(&F)"), txtInportTarget);
    cmdBrowse = MakeButton(this, "cmdBrowse", tr("参照(&B)"));
    cmdLoadFile = MakeButton(this, "cmdLoadFile", tr("読み込む(&R)"));
    cmdLoadFile->setEnabled(false);

    lvwInportingData = MakeNamed<QTreeWidget>(this, "lvwInportingData");
    lblInportingData = MakeLabel(this, "lblInportingData",
                                 tr("登録されているデータ(&D)"), lvwInportingData);
    // Column order must match the Column enum that loadFile, showChoiceOfSelectedRow and
    // startImport index with.
    lvwInportingData->setColumnCount(4);
    lvwInportingData->setHeaderLabels({tr("曲名"), tr("アーティスト"),
                                       tr("テンポ"), tr("インポート設定")});
    lvwInportingData->setRootIsDecorated(false);
    lvwInportingData->setUniformRowHeights(true);
    // Single selection lets the handlers work on the first selected item only.
    lvwInportingData->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwInportingData->setAllColumnsShowFocus(true);

    cboInportType = MakeNamed<QComboBox>(this, "cboInportType");
    cboInportType->addItems(ImportChoiceItems());
    lblInportType =
        MakeLabel(this, "lblInportType", tr("このデータを(&I)"), cboInportType);
    cmdInportStart = MakeButton(this, "cmdInportStart", tr("インポート開始(&I)"));
    cmdClose = MakeButton(this, "cmdClose", tr("閉じる"));


    // Layout in twips.
    PlaceTwips(lblInportTarget, 120, 120, 3600, 270);
    PlaceTwips(txtInportTarget, 120, 420, 4440, 360);
    PlaceTwips(cmdBrowse, 4680, 405, 1140, 390);
    PlaceTwips(cmdLoadFile, 5940, 405, 1140, 390);
    PlaceTwips(lblInportingData, 120, 930, 3600, 270);
    PlaceTwips(lvwInportingData, 120, 1230, 6960, 3000);
    PlaceTwips(lblInportType, 120, 4440, 1260, 270);
    PlaceTwips(cboInportType, 1440, 4395, 2700, 360);
    PlaceTwips(cmdInportStart, 4260, 4380, 1740, 390);
    PlaceTwips(cmdClose, 6120, 4380, 960, 390);
    // The controls reach 5940 + 1140 = 7080 twips across and 4380 + 390 = 4770 down, so the size
    // leaves a 120-twip margin on the right and bottom.
    setFixedSize(TwipsToPixels(7200, this), TwipsToPixels(4890, this));
    // Title and artist equally wide, the tempo narrowest.
    const int columnTwips[] = {2025, 2025, 900, 1650};
    // The widths sum to 6600 twips, inside the list's 6960.
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        lvwInportingData->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));

    QWidget *order[] = {txtInportTarget, cmdBrowse, cmdLoadFile, lvwInportingData,
                        cboInportType, cmdInportStart, cmdClose};
    // Seven widgets give six links, each chaining one widget to the next.
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void frmINIFileInporter::run(const QString &settingsFile, Prompt &prompt, QWidget *parent)
{
    // Stack-owned and shown modally, so the dialog is destroyed when exec returns.
    frmINIFileInporter dialog(settingsFile, prompt, parent);
    dialog.exec();
}

void frmINIFileInporter::watchDog()
{
    const bool hasRows = lvwInportingData->topLevelItemCount() > 0;
    lblInportType->setEnabled(hasRows);
    cboInportType->setEnabled(hasRows);
}

bool frmINIFileInporter::eventFilter(QObject *watched, QEvent *event)
{
    // Enter presses the button that belongs to where the user is.
    if (event->type() == QEvent::FocusIn) {
        // Only one push button in a dialog is the default, so setting one clears the other; Enter
        // then loads from the path box and imports from the list.
        if (watched == txtInportTarget)
            cmdLoadFile->setDefault(true);
        else if (watched == lvwInportingData)
            cmdInportStart->setDefault(true);
    }
    // The event is never consumed here and still reaches its widget.
    return QDialog::eventFilter(watched, event);
}

void frmINIFileInporter::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on a focused button presses only that button, and is swallowed even when the
        // button is disabled; elsewhere QDialog presses the current default button.
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmINIFileInporter::browse()
{
    FileDialogRequest request;
    request.title = tr("取り込む設定ファイルの指定");
    request.filter = tr("設定ファイル(*.INI)|*.INI");
    request.defaultExtension = QStringLiteral("INI");
    request.mustExist = true;
    // An empty result leaves the box as it was; setting the text re-runs the existence check on
    // the load button.
    if (const std::optional<QString> path = m_prompt.openFile(request))
        txtInportTarget->setText(*path);
}

void frmINIFileInporter::loadFile()
{
    // The list is emptied and the choice controls disabled first, so a failed read leaves no stale
    // rows behind.
    lvwInportingData->clear();
    watchDog();
    const std::optional<QList<ImportRow>> rows = ReadImportFile(txtInportTarget->text());
    if (!rows) {
        // The file went away or became unreadable since the path was typed.
        MessageRequest failure;
        failure.text = tr("ファイル読み込みに失敗しました。");
        failure.icon = Icon::Exclamation;
        m_prompt.message(failure);
        return;
    }
    for (const ImportRow &row : *rows) {
        auto *item = new QTreeWidgetItem(lvwInportingData);
        item->setText(TitleColumn, row.title);
        item->setText(ArtistColumn, row.artist);
        item->setText(TempoColumn, row.tempo);
        item->setText(ChoiceColumn, row.choice);
    }
    // Re-enables the choice controls if at least one row was read.
    watchDog();
}

void frmINIFileInporter::showChoiceOfSelectedRow()
{
    const QList<QTreeWidgetItem *> selected = lvwInportingData->selectedItems();
    if (lvwInportingData->topLevelItemCount() == 0 || selected.isEmpty())
        return;
    // A code that is not among the known codes leaves the combo box showing its previous choice.
    const int position = m_importChoiceCodes.indexOf(selected.first()->text(ChoiceColumn));
    if (position >= 0)
        cboInportType->setCurrentIndex(position);
}

void frmINIFileInporter::choiceSelected(int position)
{
    const QList<QTreeWidgetItem *> selected = lvwInportingData->selectedItems();
    if (selected.isEmpty() || position < 0)
        return;
    // value() yields an empty string for a position past the end of the codes.
    selected.first()->setText(ChoiceColumn, m_importChoiceCodes.value(position));
}

void frmINIFileInporter::startImport()
{
    QList<ImportRow> rows;
    for (int i = 0; i < lvwInportingData->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvwInportingData->topLevelItem(i);
        // Fields follow the order title, artist, tempo, choice, the same order loadFile reads them
        // from ImportRow.
        rows.append({item->text(TitleColumn), item->text(ArtistColumn), item->text(TempoColumn),
                     item->text(ChoiceColumn)});
    }
    // The dialog stays open after a failure or a success, so the import can be run again.
    if (const FileWriteResult written = ImportRows(m_settingsFile, rows); !written)
        ReportWriteFailure(m_prompt, written.error);
}

} // namespace Voske
