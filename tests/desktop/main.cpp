#include "ui/platform/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

// The windows as the window system sees them: real ones on the X server named
// by DISPLAY (xvfb-run gives one), offscreen where there is none, and then
// the tests that need a window system skip.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    QApplication app(argc, argv);
    Voske::SetUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
