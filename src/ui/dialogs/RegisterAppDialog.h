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
class RegisterAppDialog : public QDialog
{
    Q_OBJECT

public:
    RegisterAppDialog(const QString &settingsFile, Prompt &prompt, QWidget *parent = nullptr);

    static void run(const QString &settingsFile, Prompt &prompt, QWidget *parent);

public Q_SLOTS:
    // Escape and the window system's close requests do nothing here.
    void reject() override {}

private:
    QLabel *m_quivLabel;
    QLineEdit *m_quivEdit;
    QPushButton *m_quivButton;
    QLabel *m_p3xUnlinkerLabel;
    QLineEdit *m_p3xUnlinkerEdit;
    QPushButton *m_p3xUnlinkerButton;
    QLabel *m_p3xEditorLabel;
    QLineEdit *m_p3xEditorEdit;
    QPushButton *m_p3xEditorButton;
    QPushButton *m_closeButton;

    void browse(QLineEdit *box, const QString &filter);
    void saveAndClose();

    QString m_settingsFile;
    Prompt &m_prompt;
};

} // namespace Voske
