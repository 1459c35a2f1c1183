#pragma once

// The small interfaces through which the program asks the user or the system.
// The windows get Qt implementations; tests and the command-line tool script
// them, so everything runs without a screen.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace Voske {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Question, Information, Exclamation };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageRequest
{
    QString text;
    QString caption;             // empty: the program's title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;       // 0 = first button
};

struct FileDialogRequest
{
    QString title;
    QString filter;              // "description|pattern"
    QString defaultExtension;    // without the dot
    QString fileName;            // the name the dialog starts with
    // The folder the dialog starts in (the chart's, the song's); empty: the
    // folder of fileName when it names one.
    QString directory;
    bool overwritePrompt = false;
    bool mustExist = false;
};

struct RgbColor
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RgbColor &) const = default;
};

class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual Answer message(const MessageRequest &request) = 0;
    // The typed text, or empty text on Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<RgbColor> chooseColor(const RgbColor &initial) = 0;
    // A folder; the dialog starts at `request.fileName`. Nothing when the
    // user cancels.
    virtual std::optional<QString> chooseFolder(const FileDialogRequest &request) = 0;
};

// A failure's reason shown to the user, with an OK button.
inline void ShowFailure(Prompt &prompt, const QString &reason)
{
    prompt.message({reason, QString(), Buttons::Ok, Icon::Exclamation, 0});
}

class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program without waiting for it; the arguments reach it as they
    // are, never through a shell. False when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments, bool withFocus) = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

// Progress of a long operation: the window shows it in its progress bar and
// status bar, sets the hourglass and lets pending events run on each step.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void begin(const QString &status, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setStatus(const QString &status) = 0;
    virtual void end() = 0;
};

// For callers that show no progress.
class NullProgress final : public ProgressSink
{
public:
    void begin(const QString &, int) override {}
    void setValue(int) override {}
    void setStatus(const QString &) override {}
    void end() override {}
};

class SystemClock final : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
};

// The caption of message boxes that have none of their own.
inline QString ProgramTitle() { return QStringLiteral("QUIV Step Editor"); }

} // namespace Voske
