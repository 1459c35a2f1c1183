#include "ui/QtPlatform.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(QtPromptTest, FilterBecomesQtFilterMatchingBothCases)
{
    EXPECT_EQ(QtPrompt::toQtFilter(QStringLiteral("QUIV ステップファイル(*.JUV)|*.JUV")),
              QStringLiteral("QUIV ステップファイル(*.JUV) (*.JUV *.juv)"));
    EXPECT_EQ(QtPrompt::toQtFilter(QStringLiteral("A|*.bmp;*.JPG|B|x.exe")),
              QStringLiteral("A (*.bmp *.JPG *.jpg);;B (x.exe)"));
}
