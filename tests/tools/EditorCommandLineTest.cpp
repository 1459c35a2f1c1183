#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct EditorRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The built editor without any display: whatever needs a window fails.
EditorRun runEditorWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VOSKE_BINARY_DIR "/src/voske"), args);
    EditorRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "voske did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(EditorCommandLineTest, HelpAndVersionPrintAndExitWithoutAWindow)
{
    const EditorRun help = runEditorWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: voske [CHART]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();

    const EditorRun version = runEditorWithoutDisplay({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("voske (QUIV Step Editor) " VOSKE_VERSION "\n"))
        << version.out.toStdString();
    EXPECT_TRUE(version.out.contains("License: MIT")) << version.out.toStdString();
}
