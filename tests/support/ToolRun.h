#pragma once

// One run of a built program, as a user would start it from a shell.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Voske::Testing {

struct ToolRun
{
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out;
    QByteArray outBytes;
    QString err;
};

struct ToolRunOptions
{
    QByteArray input;                       // standard input, then closed
    std::function<void()> childSetup;       // run in the child before the program
    std::optional<QProcessEnvironment> environment;
};

// Waits up to a minute; a program that does not finish is killed and fails
// the test.
ToolRun RunProgram(const QString &program, const QStringList &args,
                   const ToolRunOptions &options = {});

// The command-line tool of this build, and one run of it.
QString BuiltJuvtool();
ToolRun RunJuvtool(const QStringList &args, const ToolRunOptions &options = {});

} // namespace Voske::Testing
