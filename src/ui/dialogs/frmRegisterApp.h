#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Voske {

class Prompt;

// Registers the paths of the simulator, the unlinker and the chart editor in
// the settings file. "登録完了" is the only way out and always writes all three.
class frmRegisterApp : public QDialog
{
    Q_OBJECT

public:
    frmRegisterApp(const QString &settingsFile, Prompt &prompt, QWidget *parent = nullptr);

    static void run(const QString &settingsFile, Prompt &prompt, QWidget *parent);

public Q_SLOTS:
    // Escape and the window system's close requests do nothing here.
    void reject() override {}

private:
    QLabel *lblQUIV;
    QLineEdit *txtQUIV;
    QPushButton *cmdQUIV;
    QLabel *lblP3XUnlinker;
    QLineEdit *txtP3XUnlinker;
    QPushButton *cmdP3XUnlinker;
    QLabel *lblP3XEditor;
    QLineEdit *txtP3XEditor;
    QPushButton *cmdP3XEditor;
    QPushButton *cmdClose;

    void browse(QLineEdit *box, const QString &filter);
    void cmdClose_Click();

    QString m_settingsFile;
    Prompt &m_prompt;
};

} // namespace Voske
