#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Voske {

class Prompt;

// Takes artist/tempo memory entries over from another settings file: the
// user names the file, reads it into the list, chooses per row what to take
// and starts the import, which can be repeated while the dialog is open.
class SettingsImportDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsImportDialog(const QString &settingsFile, Prompt &prompt, QWidget *parent = nullptr);

    // Shows the dialog modally over `parent`.
    static void run(const QString &settingsFile, Prompt &prompt, QWidget *parent);

    // Column positions of the list.
    enum Column { TitleColumn, ArtistColumn, TempoColumn, ChoiceColumn };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // The choice of a row can be made only while there are rows.
    void enableChoiceControls();
    void browse();
    void loadFile();
    void showChoiceOfSelectedRow();
    void choiceSelected(int position);
    void startImport();

    // Found by tests through their object names, which stay as they are.
    QLabel *m_pathLabel;
    QLineEdit *m_pathEdit;
    QPushButton *m_browseButton;
    QPushButton *m_readButton;
    QLabel *m_entriesLabel;
    QTreeWidget *m_entryList;
    QLabel *m_choiceLabel;
    QComboBox *m_choiceBox;
    QPushButton *m_importButton;
    QPushButton *m_closeButton;

    QString m_settingsFile;
    Prompt &m_prompt;
    QStringList m_importChoiceCodes;
};

} // namespace Voske
