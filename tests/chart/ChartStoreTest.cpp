/*
 * Tests ChartDocument's header defaults, case-insensitive line ordering and one-signal-per-change
 * behaviour. It then tests StoreBar and DeleteBar from BarInput, which turn a bar-number text, a
 * side choice and a grid into added, replaced or removed lines. CountingBeeper counts the beeps
 * StoreBar makes when it overwrites a bar.
 */
#include "chart/ops/BarInput.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "support/Fakes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Rows 0 and 8 both fall on every fourth row, so StoreBar can write this grid in the four-code
// form "1080".
GridState leftOnRow0RightOnRow8()
{
    GridState grid;
    grid.set(0, 0, PanelLeft, true);
    grid.set(0, 8, PanelRight, true);
    grid.set(1, 0, PanelLeft, true);
    grid.set(1, 8, PanelRight, true);
    return grid;
}

} // namespace

TEST(ChartDocumentTest, StartsAsAnEmptyBasicSingleSimpleChart)
{
    ChartDocument doc;
    EXPECT_EQ(doc.header().mode, 2);
    EXPECT_EQ(doc.header().playerKind, 0);
    EXPECT_EQ(doc.header().difficulty, 1);
    EXPECT_FALSE(doc.isDirty());
    EXPECT_EQ(doc.lineCount(), 0);
    EXPECT_TRUE(doc.fileName().isEmpty());
}

// '/' sorts before ':', '#' before '$', and "#00a" before "#00B" because case is ignored.
TEST(ChartDocumentTest, KeepsLinesSortedWithoutRegardToCase)
{
    ChartDocument doc;
    for (const char *line : {"$002:0000", "#010:0000", "#002:0000", "$001:0000", "#002/1111",
                             "#00a", "#00B"})
        doc.addLine(line);
    EXPECT_EQ(doc.lines(), QStringList({"#002/1111", "#002:0000", "#00a", "#00B", "#010:0000",
                                        "$001:0000", "$002:0000"}));
    // Equal lines keep the order they came in.
    const int first = doc.addLine("#005:1000");
    const int second = doc.addLine("#005:1000");
    // addLine returns the index where the line went, and a duplicate lands right after its equal.
    EXPECT_EQ(second, first + 1);
}

TEST(ChartDocumentTest, TellsObserversAboutEveryChange)
{
    ChartDocument doc;
    QSignalSpy inserted(&doc, &ChartDocument::lineInserted);
    QSignalSpy replaced(&doc, &ChartDocument::lineReplaced);
    QSignalSpy removed(&doc, &ChartDocument::lineRemoved);
    QSignalSpy header(&doc, &ChartDocument::headerChanged);
    doc.addLine("#001:0000");
    doc.replaceLine(0, "#001:1000");
    doc.removeLine(0);
    doc.removeLine(5); // outside: nothing
    ChartHeader h = doc.header();
    h.songTitle = "Song";
    doc.setHeader(h);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(header.count(), 1);
}

TEST(BarInputTest, InputStoresTheTypicalEdit)
{
    ChartDocument doc;
    CountingBeeper beeper;
    // A false flag gives the ':' separator. The bar number is padded to three digits, and the next
    // bar text is one more than the bar.
    const StoreBarResult result =
        StoreBar(doc, "12", SideChoice::Only1P, false, leftOnRow0RightOnRow8(), beeper);
    EXPECT_EQ(doc.lines(), QStringList{"#012:1080"});
    EXPECT_EQ(result.nextBarText, QStringLiteral("13"));
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(beeper.count, 0);
}

TEST(BarInputTest, InputReplacesTheSameBarWithABeepWhateverItsSeparator)
{
    ChartDocument doc;
    CountingBeeper beeper;
    doc.addLine("#012:FFFF");
    doc.addLine("$012/FFFF");
    doc.addLine("#013:1000");
    // The true flag writes '/'. Each of the two existing 012 lines is replaced whatever its
    // separator and costs one beep. "012" reads as bar 12, so the next text is "13".
    const StoreBarResult result = StoreBar(doc, "012", SideChoice::Both, true, GridState{}, beeper);
    EXPECT_EQ(doc.lines(), QStringList({"#012/0000", "#013:1000", "$012/0000"}));
    EXPECT_EQ(beeper.count, 2);
    EXPECT_EQ(result.nextBarText, QStringLiteral("13"));
}

TEST(BarInputTest, InputOnBothSidesOfANewBarAddsEachLineInItsPlace)
{
    ChartDocument doc;
    CountingBeeper beeper;
    doc.addLine("#001:0000");
    doc.addLine("#009:0000");
    doc.addLine("$001:0000");
    // Each side's line is inserted at its own sorted place rather than appended.
    StoreBar(doc, "5", SideChoice::Both, false, leftOnRow0RightOnRow8(), beeper);
    EXPECT_EQ(doc.lines(),
              QStringList({"#001:0000", "#005:1080", "#009:0000", "$001:0000", "$005:1080"}));
    EXPECT_EQ(beeper.count, 0);
}

TEST(BarInputTest, BarNumberRoundsHalfToEvenAndStaysWithin1To999)
{
    struct Case { const char *text; const char *expectedLine; const char *next; };
    // "7.5" rounds to 8 and "6.5" to 6. The next text of 999 stays 999. Texts that give no bar
    // from 1 to 999, such as "0.4", which rounds to 0, store nothing and hand the text back
    // unchanged.
    const Case cases[] = {
        {"7.5", "#008:0000", "9"}, {"6.5", "#006:0000", "7"}, {"999", "#999:0000", "999"},
        {"0", nullptr, "0"},       {"", nullptr, ""},         {"abc", nullptr, "abc"},
        {"0.4", nullptr, "0.4"},
    };
    for (const Case &c : cases) {
        // A fresh document per case keeps one case's line from showing up in the next.
        ChartDocument doc;
        CountingBeeper beeper;
        const StoreBarResult result =
            StoreBar(doc, c.text, SideChoice::Only1P, false, GridState{}, beeper);
        EXPECT_EQ(result.nextBarText, QString(c.next)) << c.text;
        EXPECT_EQ(doc.lines(), c.expectedLine ? QStringList{c.expectedLine} : QStringList())
            << c.text;
        EXPECT_EQ(result.stored, c.expectedLine != nullptr);
    }
}

TEST(BarInputTest, DeleteRemovesTheChosenSidesAndAlwaysMarksTheChart)
{
    ChartDocument doc;
    doc.setLines({"#004:1000", "$004:2000", "#005:0000"});
    // Only1P removes "#004" and leaves "$004".
    EXPECT_TRUE(DeleteBar(doc, "4", SideChoice::Only1P));
    EXPECT_EQ(doc.lines(), QStringList({"#005:0000", "$004:2000"}));

    // A bar with no lines still returns true, and the lines stay as they were.
    EXPECT_TRUE(DeleteBar(doc, "77", SideChoice::Both));
    EXPECT_EQ(doc.lineCount(), 2);

    // "004" is read as bar 4.
    EXPECT_TRUE(DeleteBar(doc, "004", SideChoice::Only2P));
    EXPECT_EQ(doc.lines(), QStringList{"#005:0000"});

    // Bar 1000 is out of range, so DeleteBar returns false and removes nothing.
    EXPECT_FALSE(DeleteBar(doc, "1000", SideChoice::Both));
    EXPECT_EQ(doc.lines(), QStringList{"#005:0000"});
}
