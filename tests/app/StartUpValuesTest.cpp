/*
 * Checks the values read at start-up: which chart path and which request the command line gives,
 * how a window position is written as text and read back, and where a view window is placed beside
 * its owner. Each test runs a table of cases against one function.
 */
#include "session/CommandLine.h"
#include "settings/WindowPosition.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(CommandLineTest, FirstArgumentIsTheChartWhole)
{
    // The program name is skipped, and the first argument after it is taken whole, spaces and
    // quotes included. Later arguments are ignored; with no argument the path is empty.
    const struct { QStringList arguments; QString chart; } cases[] = {
        {{"voske"}, ""},
        {{"voske", "/home/u/My Charts/song a.JUV"}, "/home/u/My Charts/song a.JUV"},
        {{"voske", "a.JUV", "b.JUV"}, "a.JUV"},
        {{"voske", "\"quoted.JUV\""}, "\"quoted.JUV\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChartPathFromArguments(c.arguments), c.chart) << c.arguments.join(u'|').toStdString();
}

TEST(CommandLineTest, OnlyAnExactFirstOptionIsAnOption)
{
    // Only "--help" or "--version", spelled exactly and placed first after the program name, is a
    // request. A later position, a path prefix, a longer word, a short form or other letter case
    // all open the editor.
    const struct { QStringList arguments; StartRequest request; } cases[] = {
        {{"voske"}, StartRequest::OpenEditor},
        {{"voske", "--help"}, StartRequest::ShowHelp},
        {{"voske", "--version"}, StartRequest::ShowVersion},
        {{"voske", "--help", "a.JUV"}, StartRequest::ShowHelp},
        {{"voske", "a.JUV", "--help"}, StartRequest::OpenEditor},
        {{"voske", "./--help"}, StartRequest::OpenEditor},
        {{"voske", "--helpful.JUV"}, StartRequest::OpenEditor},
        {{"voske", "-h"}, StartRequest::OpenEditor},
        {{"voske", "--HELP"}, StartRequest::OpenEditor},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StartRequestFromArguments(c.arguments), c.request)
            << c.arguments.join(u'|').toStdString();
}

TEST(WindowPositionTest, TextRoundTripsAndKeepsTheSign)
{
    // Whole numbers are written without a decimal point or exponent, even above a million, and
    // reading the text back gives the same value.
    const struct { double twips; const char *text; } cases[] = {
        {1500, "1500"}, {-1500, "-1500"}, {0, "0"}, {22.5, "22.5"}, {-15.25, "-15.25"},
        {1234567.0, "1234567"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PositionText(c.twips), QString::fromLatin1(c.text));
        EXPECT_EQ(StoredPosition(PositionText(c.twips)), c.twips);
    }
}

TEST(WindowPositionTest, EmptyMeansCentredAndOtherTextItsLeadingNumber)
{
    // Empty text has no position, which the test's name takes as centred. Text that is not a
    // number reads as 0, and the spaces before a number and letters after it are skipped.
    EXPECT_EQ(StoredPosition(QString()), std::nullopt);
    EXPECT_EQ(StoredPosition(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(StoredPosition(QStringLiteral(" -30x")), -30.0);
}

TEST(WindowPositionTest, BesideTheOwnerRightFirstThenLeftWithinTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize view(440, 600);
    // The view goes at the owner's x plus width if it fits, otherwise ending at the owner's x,
    // with y moved so the view stays on screen. First case: 100 + 650 = 750, and 750 + 440 = 1190
    // fits within 1280. Third: 1000 + 440 > 1280 and 400 - 440 < 0, so there is no place. Fourth:
    // 700 + 600 exceeds 800, so y becomes 800 - 600 = 200.
    const struct { QRect owner; std::optional<QPoint> place; } cases[] = {
        {QRect(100, 50, 650, 420), QPoint(750, 50)},   // room on the right
        {QRect(840, 50, 440, 420), QPoint(400, 50)},   // only on the left
        {QRect(400, 50, 600, 420), std::nullopt},      // neither side has room
        {QRect(100, 700, 650, 100), QPoint(750, 200)}, // raised to fit the screen
        {QRect(100, -30, 650, 420), QPoint(750, 0)},   // lowered onto it
        {QRect(0, 0, 840, 420), QPoint(840, 0)},       // exactly fits on the right
    };
    // In the last check the screen starts at x 1280 and ends at 2560, so 1880 + 440 = 2320 fits on
    // the right.
    for (const auto &c : cases)
        EXPECT_EQ(PlaceBeside(c.owner, view, screen), c.place)
            << c.owner.x() << "," << c.owner.y();
    // A screen that does not start at the origin.
    EXPECT_EQ(PlaceBeside(QRect(1380, 0, 500, 400), view, QRect(1280, 0, 1280, 1024)),
              QPoint(1880, 0));
}
