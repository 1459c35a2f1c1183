/*
 * Shows the program title, the build's version and a name box backed by the settings file. The
 * constructor reads any stored name and locks the box when one exists. pressOK writes a non-empty
 * name back, then closes the dialog. reject sends Esc through the OK button, so Esc also saves
 * what was typed.
 */
#include "ui/dialogs/VersionDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "settings/SettingsKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Voske {

VersionDialog::VersionDialog(const QString &settingsFile, Prompt &prompt, QWidget *owner)
    : QDialog(owner)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    // Fixed dialog border with a title only: no close box, no minimize or maximize.
    SetUpWindow(this, "frmVersionInfo", tr("バージョン情報"), Qt::Dialog);
    setModal(true);

    m_titleLabel = MakeNamed<QLabel>(this, "lblTitle", QStringLiteral("QUIV Step Editor"));
    QFont titleFont(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    titleFont.setStyleHint(QFont::Serif);
    m_titleLabel->setFont(titleFont);

    // VOSKE_VERSION is glued to a QStringLiteral, so it must expand to a plain string literal at
    // compile time.
    m_versionNumberLabel = new QLabel(QStringLiteral("Version ") + QStringLiteral(VOSKE_VERSION), this);
    m_versionNumberLabel->setObjectName(QStringLiteral("lblVersionNumber"));

    m_userLabel = MakeNamed<QLabel>(this, "lblUser", tr("ユーザー名"));
    m_userNameEdit = MakeNamed<QLineEdit>(this, "txtUserName");
    m_userLabel->setBuddy(m_userNameEdit);

    m_okButton = MakeNamed<QPushButton>(this, "cmdOK", QStringLiteral("OK(&O)"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &VersionDialog::pressOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_versionNumberLabel);
    layout->addSpacing(8);
    layout->addWidget(m_userLabel);
    layout->addWidget(m_userNameEdit);
    layout->addSpacing(8);
    layout->addWidget(m_okButton, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Entered once: a stored name is shown and cannot be changed here.
    const QString user = Settings::UserName.read(m_settingsFile);
    m_userNameEdit->setText(user);
    // Only an empty stored name leaves the box editable; on a first run the user can type a name,
    // which pressOK then stores.
    m_userNameEdit->setReadOnly(!user.isEmpty());
}

void VersionDialog::pressOK()
{
    // A blank box writes nothing. With a stored name the box is read-only, so the same name is
    // simply written again.
    if (!m_userNameEdit->text().isEmpty()) {
        if (const Result<void> written = Settings::UserName.write(m_settingsFile, m_userNameEdit->text());
            !written)
            ReportWriteFailure(m_prompt, written.reason());
    }
    // accept runs even after a failed write, so the dialog closes either way once the failure has
    // been reported.
    accept();
}

void VersionDialog::reject()
{
    // click() emits clicked, which runs pressOK and its accept, so Esc keeps the typed name
    // instead of discarding it.
    m_okButton->click();
}

} // namespace Voske
