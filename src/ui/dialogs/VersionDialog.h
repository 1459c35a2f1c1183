#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Voske {

class Prompt;

// The version dialog, which also takes the user's name once: the name becomes
// the producer of every chart started afterwards.
class VersionDialog final : public QDialog
{
    Q_OBJECT

public:
    VersionDialog(const QString &settingsFile, Prompt &prompt, QWidget *owner = nullptr);

    // Esc presses OK as Enter does.
    void reject() override;

private:
    QLabel *m_titleLabel;
    QLabel *m_versionNumberLabel;
    QLabel *m_userLabel;
    QLineEdit *m_userNameEdit;
    QPushButton *m_okButton;

    void pressOK();

    QString m_settingsFile;
    Prompt &m_prompt;
};

} // namespace Voske
