#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace Voske {

class Prompt;

// Takes artist/tempo memory entries over from another settings file: the
// user names the file, reads it into the list, chooses per row what to take
// and starts the import, which can be repeated while the dialog is open.
class frmINIFileInporter : public QDialog
{
    Q_OBJECT

public:
    frmINIFileInporter(const QString &settingsFile, Prompt &prompt, QWidget *parent = nullptr);

    // Shows the dialog modally over `parent`.
    static void run(const QString &settingsFile, Prompt &prompt, QWidget *parent);

    // Column positions of the list.
    enum Column { TitleColumn, ArtistColumn, TempoColumn, ChoiceColumn };

    QLabel *lblInportTarget;
    QLineEdit *txtInportTarget;
    QPushButton *cmdBrowse;
    QPushButton *cmdLoadFile;
    QLabel *lblInportingData;
    QTreeWidget *lvwInportingData;
    QLabel *lblInportType;
    QComboBox *cboInportType;
    QPushButton *cmdInportStart;
    QPushButton *cmdClose;

    // What the timer does every 10 ms.
    void watchDog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void browse();
    void loadFile();
    void showChoiceOfSelectedRow();
    void choiceSelected(int position);
    void startImport();

    QString m_settingsFile;
    Prompt &m_prompt;
    QStringList m_importChoiceCodes;
};

} // namespace Voske
