/*
 * Runs a program to completion with the given input, environment and child setup, and collects its
 * exit code and its decoded output. RunJuvtool points it at the tool built alongside the tests.
 */
#include "ToolRun.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace Voske::Testing {

ToolRun RunProgram(const QString &program, const QStringList &args, const ToolRunOptions &options)
{
    QProcess process;
    if (options.childSetup)
        process.setChildProcessModifier(options.childSetup);
    if (options.environment)
        process.setProcessEnvironment(*options.environment);
    process.start(program, args);
    process.write(options.input);
    // Closing the write channel gives the program end of input, so a program that reads standard
    // input to its end can finish.
    process.closeWriteChannel();
    ToolRun run;
    // This branch is also taken when the program fails to start. The run then keeps exitCode -1
    // and empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString()
                      << " did not finish: " << process.errorString().toStdString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString BuiltJuvtool()
{
    return QStringLiteral(VOSKE_BINARY_DIR "/src/juvtool");
}

ToolRun RunJuvtool(const QStringList &args, const ToolRunOptions &options)
{
    return RunProgram(BuiltJuvtool(), args, options);
}

} // namespace Voske::Testing
