#pragma once

#include "base/Platform.h"

class QWidget;

namespace Voske {

// Message boxes, the input box and the file and colour dialogs, owned by a window.
class QtPrompt final : public Prompt
{
public:
    explicit QtPrompt(QWidget *owner = nullptr) : m_owner(owner) {}
    // The window the dialogs open over; none: they open on their own.
    void setOwner(QWidget *owner) { m_owner = owner; }

    Answer message(const MessageRequest &request) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<RgbColor> chooseColor(const RgbColor &initial) override;
    std::optional<QString> chooseFolder(const FileDialogRequest &request) override;

    // "description(pattern)|pattern" to Qt's "description (pattern) (patterns)":
    // the dialog shows the first part, and its patterns also match in lower
    // case, since file names here are case-sensitive.
    static QString toQtFilter(const QString &filter);

private:
    QWidget *m_owner;
};

class QtBeeper final : public Beeper
{
public:
    void beep() override;
};

class QtLauncher final : public Launcher
{
public:
    bool start(const QString &program, const QStringList &arguments, bool withFocus) override;
};

} // namespace Voske
