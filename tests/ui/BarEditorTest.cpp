#include "support/Charts.h"
#include "support/Fakes.h"
#include "support/FindNamed.h"

#include "chart/model/StepCodes.h"
#include "session/UndoableChartDocument.h"
#include "ui/mainwindow/ActionManager.h"
#include "ui/mainwindow/BarEditor.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class BarEditorTest : public ::testing::Test
{
protected:
    BarEditorTest()
    {
        QObject::connect(&editor, &BarEditor::status,
                         [this](const QString &text, const QString &) { status = text; });
        editor.selectBeatPattern(0); // every row open
    }

    QPushButton *button(const QString &name) const { return FindNamed<QPushButton>(client, name); }
    GridState stored(int bar) const { return DecodeStoredBar(document.lines(), bar).grid; }
    // A change of the chart that is not the editor's own, as the chart view makes one.
    void editChart(const QStringList &lines)
    {
        document.record(QStringLiteral("貼り付け"), [&] {
            document.setLines(lines);
            return true;
        });
    }

    UndoableChartDocument document;
    ActionManager actions;
    CountingBeeper beeper;
    QWidget client;
    BarEditor editor{document, actions, beeper, &client};
    QString status;
};

} // namespace

// Where the chart changes the loaded bar under clicks not stored yet, the
// grid shows the chart's new steps with the clicks on top, panel by panel;
// the status says the grid holds clicks not input, and Input writes both.
TEST_F(BarEditorTest, ClicksNotStoredYetStayOnTopOfTheChartsNewStepsAndInputWritesBoth)
{
    const QString bar5 = QStringLiteral("#005:1000000000000000");
    const struct {
        const char *name;
        QStringList clicks;    // boxes clicked after loading bar 5
        QStringList chart;     // the chart then, by another path
        QString shown;         // the grid's 1P rows after
        bool notInput;         // the status says clicks are not input
    } cases[] = {
        {"no clicks: the chart's steps", {}, {"#005:1000100000000000"}, "1000100000000000", false},
        {"a click elsewhere stays", {"chkRight_8"}, {"#005:1000100000000000"}, "1000100080000000", true},
        {"a cleared step stays cleared", {"chkLeft_0"}, {"#005:1000100000000000"}, "0000100000000000", true},
        {"the chart's own step clicked too", {"chkLeft_4"}, {"#005:1000100000000000"}, "1000100000000000", false},
        {"each panel apart", {"chkLeft_4"}, {"#005:1000200000000000"}, "1000300000000000", true},
        {"another bar leaves the grid", {"chkRight_8"}, {bar5, "#006:8000"}, "1000000080000000", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        document.setLines(QStringList{bar5});
        editor.loadBar(5);
        ASSERT_EQ(editor.gridState(), GridFromCodes(QStringLiteral("1000000000000000")));
        for (const QString &name : c.clicks)
            button(name)->click();
        editChart(c.chart);
        EXPECT_EQ(BuildStepCodes(editor.gridState(), Side1P), c.shown);
        EXPECT_EQ(status, c.notInput ? QStringLiteral("未入力あり") : QString());
        EXPECT_EQ(editor.barText(), QStringLiteral("5"));

        button(QStringLiteral("cmdInput"))->click();
        EXPECT_EQ(stored(5), GridFromCodes(c.shown));
        EXPECT_EQ(status, QString());
    }
}

// The cursor of the chart view takes the editor to its bar, unless the grid
// holds clicks not stored yet or a long operation runs.
TEST_F(BarEditorTest, TheViewsCursorLoadsItsBarUnlessClicksOrAnOperationWouldBeLost)
{
    document.setLines(QStringList{"#003:1000", "#004:8000"});
    editor.loadBar(3);
    actions.runBusy(nullptr, [&](ProgressSink &) { editor.followCursor(4); });
    EXPECT_EQ(editor.bar(), 3);
    editor.followCursor(4);
    EXPECT_EQ(editor.bar(), 4);
    EXPECT_EQ(editor.gridState(), GridFromCodes(QStringLiteral("8000000000000000")));
    button(QStringLiteral("chkBack_2"))->click();
    editor.followCursor(3);
    EXPECT_EQ(editor.bar(), 4);
    EXPECT_TRUE(editor.holdsUnstoredSteps());
    // Cleared again, the grid has nothing to lose.
    button(QStringLiteral("chkBack_2"))->click();
    button(QStringLiteral("chkRight_0"))->click();
    editor.followCursor(3);
    EXPECT_EQ(editor.bar(), 3);
}

// Another chart: no bar, an empty grid that takes nothing, no status.
TEST_F(BarEditorTest, StartingOverLeavesNoBarAndNoClicks)
{
    document.setLines(QStringList{"#002:1000"});
    editor.loadBar(2);
    button(QStringLiteral("chkRight_4"))->click();
    editChart({"#002:1000100000000000"});
    ASSERT_EQ(status, QStringLiteral("未入力あり"));
    qint32 shownBar = -1;
    QObject::connect(&editor, &BarEditor::barChanged, [&](qint32 bar) { shownBar = bar; });
    editor.startOver();
    EXPECT_EQ(editor.barText(), QString());
    EXPECT_EQ(shownBar, 0);
    EXPECT_EQ(editor.gridState(), GridState{});
    EXPECT_FALSE(editor.isGridEnabled());
    EXPECT_FALSE(button(QStringLiteral("chkLeft_0"))->isEnabled());
    EXPECT_FALSE(editor.holdsUnstoredSteps());
    EXPECT_EQ(status, QString());
}
