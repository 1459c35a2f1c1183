/*
 * Lets the user set three program paths. Each row has a label, a box filled from its setting and a
 * browse button that asks the Prompt for an existing file. The rows are built from a table whose
 * reference members point at the dialog's own pointer fields, so the loop fills those fields
 * directly. The close button writes all three boxes to the settings file in one call, reports a
 * failed write, and closes either way.
 */
#include "ui/dialogs/RegisterAppDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "settings/SettingsFile.h"
#include "base/Platform.h"
#include "settings/SettingsKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Voske {

namespace {

// One row of the table. The reference members make assigning row.label or row.box set the dialog's
// field itself.
struct Row
{
    QLabel *&label;
    QLineEdit *&box;
    QPushButton *&button;
    const char *labelName;
    const char *boxName;
    const char *buttonName;
    QString caption;
    QString buttonCaption;
    QString filter;
    const Setting<QString> &setting;
};

} // namespace

RegisterAppDialog::RegisterAppDialog(const QString &settingsFile, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    // No close box: the window can only be left through "登録完了".
    SetUpWindow(this, "frmRegisterApp", tr("アプリケーションの登録"), Qt::Tool);
    // Fixed size in pixels, unlike the twips used by other dialogs.
    setFixedSize(409, 184);

    const Row rows[] = {
        {m_quivLabel, m_quivEdit, m_quivButton, "lblQUIV", "txtQUIV", "cmdQUIV",
         QStringLiteral("QUIV(&V)"), tr("参照(&B)"),
         QStringLiteral("QUIV(QUIV.EXE)|QUIV.EXE"), Settings::SimulatorPath},
        {m_p3xUnlinkerLabel, m_p3xUnlinkerEdit, m_p3xUnlinkerButton, "lblP3XUnlinker", "txtP3XUnlinker",
         "cmdP3XUnlinker", QStringLiteral("P3X Unlinker(&U)"), tr("参照(&R)"),
         QStringLiteral("P3X Unlinker(AP3X2JUV.EXE)|AP3X2JUV.EXE"), Settings::UnlinkerPath},
        {m_p3xEditorLabel, m_p3xEditorEdit, m_p3xEditorButton, "lblP3XEditor", "txtP3XEditor",
         "cmdP3XEditor", tr("P3X譜面エディタ(&E)"), tr("参照(&O)"),
         tr("P3X譜面エディタ(P3XEDIT.EXE)|P3XEDIT.EXE"), Settings::ChartEditorPath},
    };
    int top = 8;
    for (const Row &row : rows) {
        row.label = MakeLabelAt(this, row.labelName, row.caption, 8, top);
        // Each row is 48 pixels below the last: labels at 8, 56 and 104.
        row.box = MakeNamedAt<QLineEdit>(this, row.boxName, 8, top + 16, 305, 22);
        row.box->setText(row.setting.read(settingsFile));
        row.box->setCursorPosition(0);
        row.label->setBuddy(row.box);
        row.button = MakeButton(this, row.buttonName, row.buttonCaption);
        row.button->setGeometry(320, top + 15, 81, 24);
        // Copied out because the lambda outlives the row table, which ends with the constructor.
        QLineEdit *box = row.box;
        const QString filter = row.filter;
        connect(row.button, &QPushButton::clicked, this, [this, box, filter] {
            browse(box, filter);
        });
        top += 48;
    }

    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose");
    m_closeButton->setText(tr("登録完了"));
    m_closeButton->setGeometry(312, 152, 89, 25);
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &RegisterAppDialog::saveAndClose);
}

void RegisterAppDialog::run(const QString &settingsFile, Prompt &prompt, QWidget *parent)
{
    RegisterAppDialog dialog(settingsFile, prompt, parent);
    dialog.exec();
}

void RegisterAppDialog::browse(QLineEdit *box, const QString &filter)
{
    FileDialogRequest request;
    request.title = tr("アプリケーションの指定");
    request.filter = filter;
    request.mustExist = true;
    const std::optional<QString> path = m_prompt.openFile(request);
    // A cancelled browse leaves the box as it was.
    if (path)
        box->setText(*path);
}

void RegisterAppDialog::saveAndClose()
{
    // All three boxes are written together with whatever text they hold, empty text included.
    const Result<void> written =
        WriteSettings(m_settingsFile, {Settings::ChartEditorPath.entry(m_p3xEditorEdit->text()),
                                       Settings::UnlinkerPath.entry(m_p3xUnlinkerEdit->text()),
                                       Settings::SimulatorPath.entry(m_quivEdit->text())});
    if (!written)
        ReportWriteFailure(m_prompt, written.reason());
    // The dialog closes even after a failed write; with reject doing nothing, this is the only way
    // out.
    accept();
}

} // namespace Voske
