/*
 * Shows three rows of label, path box and browse button, built from a table that binds each row to
 * the dialog's widget pointers and to one Setting. Each box starts with the path read from the
 * settings file. A browse button replaces its box's text with the chosen file. The finish button
 * writes all three paths and closes the dialog.
 */
#include "ui/dialogs/frmRegisterApp.h"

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

// The reference members bind to the dialog's pointer fields, so assigning through a row stores the
// created widget in the dialog.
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

frmRegisterApp::frmRegisterApp(const QString &settingsFile, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    // No close box: the window can only be left through "登録完了".
    SetUpWindow(this, "frmRegisterApp", tr("アプリケーションの登録"), Qt::Tool);
    // In pixels: rows start at 8, 56 and 104, and the finish button ends at 152 + 25 = 177, inside
    // the height of 184.
    setFixedSize(409, 184);

    const Row rows[] = {
        {lblQUIV, txtQUIV, cmdQUIV, "lblQUIV", "txtQUIV", "cmdQUIV",
         QStringLiteral("QUIV(&V)"), tr("参照(&B)"),
         QStringLiteral("QUIV(QUIV.EXE)|QUIV.EXE"), Settings::SimulatorPath},
        {lblP3XUnlinker, txtP3XUnlinker, cmdP3XUnlinker, "lblP3XUnlinker", "txtP3XUnlinker",
         "cmdP3XUnlinker", QStringLiteral("P3X Unlinker(&U)"), tr("参照(&R)"),
         QStringLiteral("P3X Unlinker(AP3X2JUV.EXE)|AP3X2JUV.EXE"), Settings::UnlinkerPath},
        {lblP3XEditor, txtP3XEditor, cmdP3XEditor, "lblP3XEditor", "txtP3XEditor",
         "cmdP3XEditor", tr("P3X譜面エディタ(&E)"), tr("参照(&O)"),
         tr("P3X譜面エディタ(P3XEDIT.EXE)|P3XEDIT.EXE"), Settings::ChartEditorPath},
    };
    int top = 8;
    for (const Row &row : rows) {
        row.label = MakeLabelAt(this, row.labelName, row.caption, 8, top);
        row.box = MakeNamedAt<QLineEdit>(this, row.boxName, 8, top + 16, 305, 22);
        row.box->setText(row.setting.read(settingsFile));
        // Shows the start of a long path rather than its end.
        row.box->setCursorPosition(0);
        row.label->setBuddy(row.box);
        row.button = MakeButton(this, row.buttonName, row.buttonCaption);
        row.button->setGeometry(320, top + 15, 81, 24);
        // Copies are captured because rows is local to the constructor and is gone once a click
        // arrives.
        QLineEdit *box = row.box;
        const QString filter = row.filter;
        connect(row.button, &QPushButton::clicked, this, [this, box, filter] {
            browse(box, filter);
        });
        // 48 pixels per row covers the label, the 22-pixel box and the gap below it.
        top += 48;
    }

    cmdClose = MakeNamed<QPushButton>(this, "cmdClose");
    cmdClose->setText(tr("登録完了"));
    cmdClose->setGeometry(312, 152, 89, 25);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmRegisterApp::cmdClose_Click);
}

void frmRegisterApp::run(const QString &settingsFile, Prompt &prompt, QWidget *parent)
{
    frmRegisterApp dialog(settingsFile, prompt, parent);
    dialog.exec();
}

void frmRegisterApp::browse(QLineEdit *box, const QString &filter)
{
    FileDialogRequest request;
    request.title = tr("アプリケーションの指定");
    request.filter = filter;
    request.mustExist = true;
    const std::optional<QString> path = m_prompt.openFile(request);
    if (path)
        box->setText(*path);
}

void frmRegisterApp::cmdClose_Click()
{
    const FileWriteResult written =
        WriteSettings(m_settingsFile, {Settings::ChartEditorPath.entry(txtP3XEditor->text()),
                                       Settings::UnlinkerPath.entry(txtP3XUnlinker->text()),
                                       Settings::SimulatorPath.entry(txtQUIV->text())});
    if (!written)
        ReportWriteFailure(m_prompt, written.error);
    // Closes even after a reported write failure; with reject doing nothing, this is the dialog's
    // only exit.
    accept();
}

} // namespace Voske
