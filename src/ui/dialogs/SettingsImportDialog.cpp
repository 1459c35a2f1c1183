/*
 * Implements a dialog that copies memory entries from another settings file into m_settingsFile. A
 * typed or browsed path enables the read button only while FileExists holds for it. loadFile
 * replaces the rows with those from ReadImportFile. Selecting a row moves the combo box to that
 * row's choice code, and changing the combo box writes the code back into the row. startImport
 * rebuilds rows from the list's text and passes them to ImportRows. m_importChoiceCodes and the
 * combo's items are used by the same position, so both lists must keep the same order.
 */
#include "ui/dialogs/SettingsImportDialog.h"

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
#include <QTreeWidget>

#include <iterator>

namespace Voske {

SettingsImportDialog::SettingsImportDialog(const QString &settingsFile, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    SetUpWindow(this, "frmINIFileInporter", tr("設定ファイルの取り込み"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    buildControls();

    // Index i of this list is the code for combo item i, in both showChoiceOfSelectedRow and
    // choiceSelected.
    m_importChoiceCodes = ImportChoiceCodes();

    // Re-checked on every edit, so the read button follows the path as it is typed.
    connect(m_pathEdit, &QLineEdit::textChanged, this,
            [this](const QString &path) { m_readButton->setEnabled(FileExists(path)); });
    connect(m_browseButton, &QPushButton::clicked, this, &SettingsImportDialog::browse);
    connect(m_readButton, &QPushButton::clicked, this, &SettingsImportDialog::loadFile);
    // Keyboard moves keep the choice list in step as well as clicks do.
    connect(m_entryList, &QTreeWidget::itemSelectionChanged, this,
            &SettingsImportDialog::showChoiceOfSelectedRow);
    connect(m_choiceBox, &QComboBox::currentIndexChanged, this,
            &SettingsImportDialog::choiceSelected);
    connect(m_importButton, &QPushButton::clicked, this, &SettingsImportDialog::startImport);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    m_pathEdit->installEventFilter(this);
    m_entryList->installEventFilter(this);

    // The combo starts on its first item, the choice shown before any file has been read.
    m_choiceBox->setCurrentIndex(0);
    // Enter reads the file until focus moves; eventFilter then switches the default button.
    m_readButton->setDefault(true);

    // The choice list follows the rows whenever they change; nothing polls.
    enableChoiceControls();
}

void SettingsImportDialog::buildControls()
{
    m_pathEdit = MakeNamed<QLineEdit>(this, "txtInportTarget");
    m_pathLabel =
        MakeLabel(this, "lblInportTarget", tr("取り込むファイル(&F)"), m_pathEdit);
    m_browseButton = MakeButton(this, "cmdBrowse", tr("参照(&B)"));
    m_readButton = MakeButton(this, "cmdLoadFile", tr("読み込む(&R)"));
    // Enabled only by the textChanged handler, once the path names an existing file.
    m_readButton->setEnabled(false);

    m_entryList = MakeNamed<QTreeWidget>(this, "lvwInportingData");
    m_entriesLabel = MakeLabel(this, "lblInportingData",
                                 tr("登録されているデータ(&D)"), m_entryList);
    // The four columns match the Column enum that loadFile, showChoiceOfSelectedRow and
    // startImport use.
    m_entryList->setColumnCount(4);
    m_entryList->setHeaderLabels({tr("曲名"), tr("アーティスト"),
                                       tr("テンポ"), tr("インポート設定")});
    m_entryList->setRootIsDecorated(false);
    m_entryList->setUniformRowHeights(true);
    // With single selection, selectedItems().first() is the one selected row in the slots below.
    m_entryList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entryList->setAllColumnsShowFocus(true);

    m_choiceBox = MakeNamed<QComboBox>(this, "cboInportType");
    m_choiceBox->addItems(ImportChoiceItems());
    m_choiceLabel =
        MakeLabel(this, "lblInportType", tr("このデータを(&I)"), m_choiceBox);
    m_importButton = MakeButton(this, "cmdInportStart", tr("インポート開始(&I)"));
    m_closeButton = MakeButton(this, "cmdClose", tr("閉じる"));


    // Layout in twips.
    PlaceTwips(m_pathLabel, 120, 120, 3600, 270);
    PlaceTwips(m_pathEdit, 120, 420, 4440, 360);
    PlaceTwips(m_browseButton, 4680, 405, 1140, 390);
    PlaceTwips(m_readButton, 5940, 405, 1140, 390);
    PlaceTwips(m_entriesLabel, 120, 930, 3600, 270);
    PlaceTwips(m_entryList, 120, 1230, 6960, 3000);
    PlaceTwips(m_choiceLabel, 120, 4440, 1260, 270);
    PlaceTwips(m_choiceBox, 1440, 4395, 2700, 360);
    PlaceTwips(m_importButton, 4260, 4380, 1740, 390);
    PlaceTwips(m_closeButton, 6120, 4380, 960, 390);
    setFixedSize(TwipsToPixels(7200, this), TwipsToPixels(4890, this));
    // Title and artist equally wide, the tempo narrowest.
    const int columnTwips[] = {2025, 2025, 900, 1650};
    for (int column = 0; column < int(std::size(columnTwips)); ++column)
        m_entryList->setColumnWidth(column, TwipsToPixels(columnTwips[column], this));

    QWidget *order[] = {m_pathEdit, m_browseButton, m_readButton, m_entryList,
                        m_choiceBox, m_importButton, m_closeButton};
    // Chains each widget to the next: seven widgets give six setTabOrder calls.
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void SettingsImportDialog::run(const QString &settingsFile, Prompt &prompt, QWidget *parent)
{
    // The result is not used; every import has already been written by startImport while the
    // dialog was open.
    SettingsImportDialog dialog(settingsFile, prompt, parent);
    dialog.exec();
}

void SettingsImportDialog::enableChoiceControls()
{
    const bool hasRows = m_entryList->topLevelItemCount() > 0;
    m_choiceLabel->setEnabled(hasRows);
    m_choiceBox->setEnabled(hasRows);
}

// Only FocusIn on the two watched widgets is handled. The event is then still passed to QDialog,
// so focus itself is unaffected.
bool SettingsImportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter presses the button that belongs to where the user is.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pathEdit)
            m_readButton->setDefault(true);
        else if (watched == m_entryList)
            m_importButton->setDefault(true);
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsImportDialog::keyPressEvent(QKeyEvent *event)
{
    // When a push button has focus, Enter clicks that button rather than the default one. A
    // disabled focused button swallows the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    // Any other key, including Enter elsewhere, goes to QDialog, which presses the default button.
    QDialog::keyPressEvent(event);
}

void SettingsImportDialog::browse()
{
    // The filter uses "description|pattern", the form Prompt takes. Cancelling leaves the path
    // unchanged.
    FileDialogRequest request;
    request.title = tr("取り込む設定ファイルの指定");
    request.filter = tr("設定ファイル(*.INI)|*.INI");
    request.defaultExtension = QStringLiteral("INI");
    request.mustExist = true;
    if (const std::optional<QString> path = m_prompt.openFile(request))
        m_pathEdit->setText(*path);
}

void SettingsImportDialog::loadFile()
{
    // The old rows go before reading, so after a failed read the list is empty and the choice
    // controls are disabled.
    m_entryList->clear();
    enableChoiceControls();
    const Result<QList<ImportRow>> rows = ReadImportFile(m_pathEdit->text());
    if (!rows) {
        // The file went away or became unreadable since the path was typed.
        MessageRequest failure;
        // The failure reason follows on its own line.
        failure.text = tr("ファイル読み込みに失敗しました。") + QStringLiteral("\r\n") + rows.reason();
        failure.icon = Icon::Exclamation;
        m_prompt.message(failure);
        return;
    }
    // Rows are added in the order ReadImportFile gives; the last column holds the choice code as
    // text.
    for (const ImportRow &row : rows.value()) {
        auto *item = new QTreeWidgetItem(m_entryList);
        item->setText(TitleColumn, row.title);
        item->setText(ArtistColumn, row.artist);
        item->setText(TempoColumn, row.tempo);
        item->setText(ChoiceColumn, row.choice);
    }
    enableChoiceControls();
}

void SettingsImportDialog::showChoiceOfSelectedRow()
{
    const QList<QTreeWidgetItem *> selected = m_entryList->selectedItems();
    // The first test covers selection signals sent while the list is emptied.
    if (m_entryList->topLevelItemCount() == 0 || selected.isEmpty())
        return;
    const int position = m_importChoiceCodes.indexOf(selected.first()->text(ChoiceColumn));
    // An unknown code leaves the combo where it was. A changed index fires choiceSelected, which
    // writes the same code back to the row.
    if (position >= 0)
        m_choiceBox->setCurrentIndex(position);
}

void SettingsImportDialog::choiceSelected(int position)
{
    const QList<QTreeWidgetItem *> selected = m_entryList->selectedItems();
    // The position is -1 when the combo has no current item.
    if (selected.isEmpty() || position < 0)
        return;
    // A position past the end of the code list writes an empty code, because QStringList::value
    // returns an empty string there.
    selected.first()->setText(ChoiceColumn, m_importChoiceCodes.value(position));
}

void SettingsImportDialog::startImport()
{
    QList<ImportRow> rows;
    // The rows are rebuilt from the shown text, so the choices edited in the list are what gets
    // imported.
    for (int i = 0; i < m_entryList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_entryList->topLevelItem(i);
        rows.append({item->text(TitleColumn), item->text(ArtistColumn), item->text(TempoColumn),
                     item->text(ChoiceColumn)});
    }
    // An empty list is still passed on. Success shows no message, and the dialog stays open for
    // another import.
    if (const Result<void> written = ImportRows(m_settingsFile, rows); !written)
        ReportWriteFailure(m_prompt, written.reason());
}

} // namespace Voske
