#include <QCoreApplication>

#include <gtest/gtest.h>

// The decoder needs an event loop; no window is needed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
