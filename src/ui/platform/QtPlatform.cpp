/*
 * Answers the program's prompt requests with Qt's message box, input dialog, file dialogs and
 * colour dialog, each run modally over the owner window. It also beeps and starts programs through
 * Qt. Requests arrive in the program's own terms (icons, button sets, pipe-separated filters) and
 * are turned into Qt's here. A cancelled dialog comes back as a null string or std::nullopt. Both
 * file dialogs are built by makeDialog, which converts the filter with toQtFilter and picks the
 * start folder.
 */
#include "ui/platform/QtPlatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace Voske {

Answer QtPrompt::message(const MessageRequest &request)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(request.caption.isEmpty() ? ProgramTitle() : request.caption);
    box.setText(request.text);
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    }
    QList<QMessageBox::StandardButton> order;
    switch (request.buttons) {
    case Buttons::Ok: order = {QMessageBox::Ok}; break;
    case Buttons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case Buttons::YesNoCancel:
        order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    }
    for (auto b : order)
        box.addButton(b);
    // defaultButton indexes the order shown, so 1 with YesNo means No; an index past the end, such
    // as 2 with YesNo, falls back to the first button.
    box.setDefaultButton(order.value(request.defaultButton, order.first()));
    if (request.buttons == Buttons::YesNo)
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Pressing Ok lands here and gives Ok; with three buttons, any result that is not Yes or No
    // counts as Cancel.
    default: return request.buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
    }
}

QString QtPrompt::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_owner, title.isEmpty() ? ProgramTitle() : title,
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel gives a null QString, while an accepted empty entry gives the dialog's text as
    // entered.
    return ok ? text : QString();
}

QString QtPrompt::toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts come in description and pattern pairs, and an unpaired last part is dropped. For
    // example, "Charts (*.JUV)|*.JUV" ends as "Charts (*.JUV) (*.JUV *.juv)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList given = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        QStringList patterns = given;
        for (const QString &p : given) {
            // A lower-case copy is added once for each pattern that has upper-case letters, and
            // only when that copy is not already listed.
            if (p.toLower() != p && !patterns.contains(p.toLower()))
                patterns << p.toLower();
        }
        // The text shown: the description with the given patterns once, in
        // parentheses after a blank. The dialog hides the last parentheses,
        // which hold every pattern it matches.
        QString shown = parts[i].trimmed();
        const QString ownPatterns = u'(' + given.join(u' ') + u')';
        // Removing the given patterns first keeps them from appearing twice when the description
        // already ends with them, as in "Charts (*.JUV)".
        if (shown.endsWith(ownPatterns))
            shown = shown.chopped(ownPatterns.size()).trimmed();
        shown += u' ' + ownPatterns;
        entries << shown + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

QFileDialog *makeDialog(QWidget *owner, const FileDialogRequest &request)
{
    auto *dialog = new QFileDialog(owner, request.title);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(QtPrompt::toQtFilter(request.filter));
    dialog->setDefaultSuffix(request.defaultExtension);
    // Never the program's folder by chance: the folder asked for, or the one
    // of a file named with its path.
    const QFileInfo info(request.fileName);
    // A folder that is named and exists comes first. Next is the folder of an absolute file name
    // whose folder exists. Otherwise the dialog keeps its own default.
    if (!request.directory.isEmpty() && QFileInfo(request.directory).isDir())
        dialog->setDirectory(request.directory);
    else if (!request.fileName.isEmpty() && info.isAbsolute() && info.dir().exists())
        dialog->setDirectory(info.dir());
    // Only the bare name goes into the name box; its folder was set above.
    if (!request.fileName.isEmpty())
        dialog->selectFile(info.fileName());
    return dialog;
}

} // namespace

std::optional<QString> QtPrompt::openFile(const FileDialogRequest &request)
{
    // The unique_ptr deletes the dialog on both return paths.
    std::unique_ptr<QFileDialog> dialog(makeDialog(m_owner, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtPrompt::saveFile(const FileDialogRequest &request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(m_owner, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt asks before replacing a file only when the request sets overwritePrompt.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<RgbColor> QtPrompt::chooseColor(const RgbColor &initial)
{
    const QColor color = QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue),
                                                m_owner);
    // An invalid colour means the dialog was cancelled.
    if (!color.isValid())
        return std::nullopt;
    return RgbColor{color.red(), color.green(), color.blue()};
}

std::optional<QString> QtPrompt::chooseFolder(const FileDialogRequest &request)
{
    QFileDialog dialog(m_owner, request.title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Unlike makeDialog, the start folder comes from fileName, and only when it names an existing
    // folder.
    if (!request.fileName.isEmpty() && QFileInfo(request.fileName).isDir())
        dialog.setDirectory(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void QtBeeper::beep()
{
    QApplication::beep();
}

bool QtLauncher::start(const QString &program, const QStringList &arguments, bool)
{
    // Started directly, never through a shell: each argument arrives whole.
    return QProcess::startDetached(program, arguments);
}

} // namespace Voske
