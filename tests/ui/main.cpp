#include "ui/platform/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

// Window tests need one QApplication; they run offscreen, without a display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Voske::SetUpApplication(app); // as the program sets itself up
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
