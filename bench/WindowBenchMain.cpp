/*
 * Starts the window benchmarks in a QApplication set up as the editor sets itself up.
 */
#include "ui/platform/ApplicationSetup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // This has to be set before QApplication is made, which reads it when it picks its platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Voske::SetUpApplication(app); // the editor's font and style
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
