#include "chart/model/NameTables.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(NameTablesTest, TablesHoldTheirNamesAndLookUpsOutsideGiveEmptyText)
{
    FillNameTables();
    EXPECT_EQ(ModeNames().join(','), QStringLiteral("Normal,Hard,Basic,Another,Maniac"));
    EXPECT_EQ(PlayerKindNames().join(','), QStringLiteral("Single,Couple,Double,SOLO"));
    EXPECT_EQ(DifficultyNames().size(), 10);
    EXPECT_EQ(DifficultyName(0), QString());
    EXPECT_EQ(DifficultyName(8), QStringLiteral("Exborbitant"));
    EXPECT_EQ(DifficultyName(9), QStringLiteral("????????"));
    EXPECT_EQ(ModeName(4), QStringLiteral("Maniac"));
    for (qint64 outside : {qint64(-1), qint64(10), qint64(1) << 40})
        EXPECT_EQ(DifficultyName(outside), QString());
    EXPECT_EQ(ModeName(5), QString());
    EXPECT_EQ(PlayerKindName(-3), QString());
}
