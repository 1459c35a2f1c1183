/*
 * Checks that the built editor answers --help and --version on standard output, with exit code 0,
 * even when there is no display to open a window on.
 */
#include "support/ToolRun.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace Voske::Testing;

namespace {

// The built editor without any display: whatever needs a window fails.
ToolRun runEditorWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these three variables leaves Qt no X11 or Wayland display to connect to and no
    // platform chosen through the environment.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The options are empty input, no child setup and the trimmed environment.
    return RunProgram(QStringLiteral(VOSKE_BINARY_DIR "/src/voske"), args, {{}, {}, environment});
}

} // namespace

TEST(EditorCommandLineTest, HelpAndVersionPrintAndExitWithoutAWindow)
{
    const ToolRun help = runEditorWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: voske [CHART]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();

    const ToolRun version = runEditorWithoutDisplay({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("voske (QUIV Step Editor) " VOSKE_VERSION "\n"))
        << version.out.toStdString();
    EXPECT_TRUE(version.out.contains("License: MIT")) << version.out.toStdString();
}
