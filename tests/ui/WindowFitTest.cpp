#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/ScreenFit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;

TEST(WindowFitTest, APlaceOffTheAreaIsPulledInAsLittleAsNeeded)
{
    const QRect area(0, 0, 800, 500);
    struct Case { QRect outer; QPoint placed; };
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100}},   // inside: stays
        {{1999, 1299, 300, 200}, {500, 300}}, // kept on a larger desktop
        {{-74, -34, 300, 200}, {0, 0}},       // centred on an owner near the corner
        {{700, -10, 300, 200}, {500, 0}},
        {{100, 100, 900, 600}, {0, 0}},       // larger: its title bar stays on the area
    };
    for (const Case &c : cases)
        EXPECT_EQ(PulledInside(c.outer, area).topLeft(), c.placed) << c.outer.x() << "," << c.outer.y();
}

// A window of fixed size placed control by control, larger than the screen:
// it is made to fit and its controls scroll, the far one still reachable.
TEST(WindowFitTest, AFixedWindowLargerThanTheScreenFitsAndScrollsItsControls)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    ApplyInterfaceLook(&window);
    window.setFixedSize(screen.width() + 600, screen.height() + 400);
    auto *far = new QPushButton(QStringLiteral("far"), &window);
    far->setGeometry(window.width() - 90, window.height() - 40, 80, 30);
    window.move(screen.right() + 200, screen.bottom() + 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(screen.contains(window.geometry()));
    auto *area = window.findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->widget()->isAncestorOf(far));
    EXPECT_TRUE(far->isVisible());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    area->ensureWidgetVisible(far);
    const QRect seen(far->mapTo(&window, QPoint()), far->size());
    EXPECT_TRUE(window.rect().contains(seen));
}
