/*
 * Shows the program's title and version and asks once for a user name, which is kept in the
 * settings file. Every way of closing goes through pressOK, which writes a non-empty name before
 * accepting.
 */
#include "ui/dialogs/frmVersionInfo.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "settings/SettingsKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Voske {

frmVersionInfo::frmVersionInfo(const QString &settingsFile, Prompt &prompt, QWidget *owner)
    : QDialog(owner)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    // Fixed dialog border with a title only: no close box, no minimize or maximize.
    SetUpWindow(this, "frmVersionInfo", tr("バージョン情報"), Qt::Dialog);
    setModal(true);

    lblTitle = MakeNamed<QLabel>(this, "lblTitle", QStringLiteral("QUIV Step Editor"));
    QFont titleFont(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    titleFont.setStyleHint(QFont::Serif);
    lblTitle->setFont(titleFont);

    lblVersionNumber = new QLabel(QStringLiteral("Version ") + QStringLiteral(VOSKE_VERSION), this);
    lblVersionNumber->setObjectName(QStringLiteral("lblVersionNumber"));

    lblUser = MakeNamed<QLabel>(this, "lblUser", tr("ユーザー名"));
    txtUserName = MakeNamed<QLineEdit>(this, "txtUserName");
    lblUser->setBuddy(txtUserName);

    cmdOK = MakeNamed<QPushButton>(this, "cmdOK", QStringLiteral("OK(&O)"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmVersionInfo::pressOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersionNumber);
    layout->addSpacing(8);
    layout->addWidget(lblUser);
    layout->addWidget(txtUserName);
    layout->addSpacing(8);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // SetFixedSize fixes the dialog to the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Entered once: a stored name is shown and cannot be changed here.
    const QString user = Settings::UserName.read(m_settingsFile);
    txtUserName->setText(user);
    txtUserName->setReadOnly(!user.isEmpty());
}

void frmVersionInfo::pressOK()
{
    // An empty name is not written, so the box is still editable the next time the dialog opens.
    if (!txtUserName->text().isEmpty()) {
        // A failed write is reported, but the dialog still closes.
        if (const FileWriteResult written = Settings::UserName.write(m_settingsFile, txtUserName->text());
            !written)
            ReportWriteFailure(m_prompt, written.error);
    }
    accept();
}

void frmVersionInfo::reject()
{
    // Escape or any other reject clicks OK instead, so the name is saved the same way and the
    // dialog always ends accepted.
    cmdOK->click();
}

} // namespace Voske
