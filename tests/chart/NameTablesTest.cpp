#include "chart/model/ChartDocument.h"
#include "chart/model/NameTables.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace Voske;

// A level, mode or player kind read from a file may be any number: the look-ups
// give each table's own name inside it and empty text outside, and no two
// entries share a name, so a name read back is the number written.
TEST(NameTablesTest, LookUpsGiveTheTablesNamesInsideAndNothingOutside)
{
    struct Table { const char *what; const QStringList &names; std::function<QString(qint64)> lookUp; };
    const Table tables[] = {
        {"mode", ModeNames(), ModeName},
        {"difficulty", DifficultyNames(), DifficultyName},
        {"player kind", PlayerKindNames(), PlayerKindName},
    };
    for (const Table &t : tables) {
        SCOPED_TRACE(t.what);
        ASSERT_FALSE(t.names.isEmpty());
        for (qsizetype i = 0; i < t.names.size(); ++i)
            EXPECT_EQ(t.lookUp(i), t.names[i]) << i;
        EXPECT_EQ(QSet<QString>(t.names.begin(), t.names.end()).size(), t.names.size());
        for (qint64 outside : {qint64(-1), qint64(t.names.size()), qint64(1) << 40, -(qint64(1) << 40)})
            EXPECT_EQ(t.lookUp(outside), QString()) << outside;
    }
    // Every player kind and a new chart's mode have a name; level 0 shows none.
    for (qint32 kind : {PlayerSingle, PlayerCouple, PlayerDouble})
        EXPECT_FALSE(PlayerKindName(kind).isEmpty()) << kind;
    EXPECT_FALSE(ModeName(ChartHeader{}.mode).isEmpty());
    EXPECT_EQ(DifficultyName(0), QString());
}
