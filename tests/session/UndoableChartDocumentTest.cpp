/*
 * Tests that UndoableChartDocument ties its dirty flag to the clean state of its undo stack, and
 * that each recorded edit can be undone and redone back to the exact chart it changed.
 * replaceChart starts a new history and says whether that start counts as saved. record runs an
 * edit lambda, and the lambda's bool return says whether the change makes the chart dirty.
 * markSaved moves the clean point to the current step, so later undos can return to it.
 */
#include "session/UndoableChartDocument.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// Each line is "#NNN:1248", with the bar number zero-padded to three digits; bar 7 gives
// "#007:1248".
Chart chartOfBars(int bars)
{
    Chart chart;
    for (int bar = 1; bar <= bars; ++bar)
        chart.lines << QStringLiteral("#%1:1248").arg(bar, 3, 10, QLatin1Char('0'));
    return chart;
}

} // namespace

TEST(UndoableChartDocumentTest, TheUnsavedFlagIsTheCleanStateOfTheHistory)
{
    UndoableChartDocument doc;
    QSignalSpy dirty(&doc, &ChartDocument::dirtyChanged);
    doc.replaceChart(chartOfBars(3), "a.juv", UndoableChartDocument::Saved::Yes);
    EXPECT_FALSE(doc.isDirty());

    doc.record("edit", [&] { doc.addLine("#010:1000"); return true; });
    EXPECT_TRUE(doc.isDirty());
    doc.markSaved();
    EXPECT_FALSE(doc.isDirty());
    doc.record("edit", [&] { doc.removeLine(0); return true; });
    EXPECT_TRUE(doc.isDirty());
    doc.undoStack()->undo(); // back at the saved chart
    EXPECT_FALSE(doc.isDirty());
    // This undo goes past the saved point to before addLine, so the chart differs from the saved
    // one again.
    doc.undoStack()->undo();
    EXPECT_TRUE(doc.isDirty());
    // Five flips: dirty on the first edit, clean on markSaved, dirty on the second edit, clean on
    // the first undo, dirty on the second; loading a saved chart adds none here.
    EXPECT_EQ(dirty.count(), 5);

    // A recovered chart starts changed, with nothing to undo.
    doc.replaceChart(chartOfBars(2), "b.juv", UndoableChartDocument::Saved::No);
    EXPECT_TRUE(doc.isDirty());
    EXPECT_FALSE(doc.undoStack()->canUndo());
    EXPECT_EQ(doc.fileName(), QStringLiteral("b.juv"));
}

TEST(UndoableChartDocumentTest, EditsThatMoveNothingMarkOnlyASavedChart)
{
    UndoableChartDocument doc;
    doc.replaceChart(chartOfBars(3), QString(), UndoableChartDocument::Saved::Yes);
    // The lambda changes nothing but returns true, yet a saved chart still becomes dirty and the
    // stack gets one entry.
    doc.record("delete", [] { return true; });
    EXPECT_TRUE(doc.isDirty());
    EXPECT_EQ(doc.undoStack()->count(), 1);
    doc.record("delete", [] { return true; });
    EXPECT_EQ(doc.undoStack()->count(), 1); // already changed: nothing new to take back
    doc.record("cancelled", [] { return false; });
    EXPECT_EQ(doc.undoStack()->count(), 1);

    // A change that does not count can be taken back but keeps the chart saved.
    doc.markSaved();
    // The edit still goes on the stack, because undo restores the earlier mode of 2, but returning
    // false leaves the chart clean.
    doc.record("mode", [&] {
        ChartHeader h = doc.header();
        h.mode = 4;
        doc.setHeader(h);
        return false;
    });
    EXPECT_FALSE(doc.isDirty());
    doc.undoStack()->undo();
    EXPECT_EQ(doc.header().mode, 2);
}

TEST(UndoableChartDocumentTest, UndoAndRedoRestoreExactlyFromTheChangeAlone)
{
    UndoableChartDocument doc;
    // Edits touch the front, middle and end of a 999-bar chart, the header together with lines,
    // and clearing every line, each recorded as its own step.
    const Chart start = chartOfBars(999);
    doc.replaceChart(start, QString(), UndoableChartDocument::Saved::Yes);
    const std::function<void()> edits[] = {
        [&] { doc.replaceLine(500, "#501:FFFF"); },
        [&] { doc.addLine("#000:1000"); doc.addLine("$999:0001"); },
        [&] { doc.removeLine(998); },
        [&] { QStringList l = doc.lines().texts(); l.removeAt(3); l.removeAt(700); doc.setLines(l); },
        [&] { ChartHeader h = doc.header(); h.songTitle = "T"; doc.setHeader(h); doc.removeLine(0); },
        [&] { doc.setLines({}); },
    };
    QList<Chart> states{doc.chart()};
    for (const auto &edit : edits) {
        doc.record("edit", [&] { edit(); return true; });
        states << doc.chart();
    }
    // The walk starts one before the last state, because the last state is the current chart.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        doc.undoStack()->undo();
        EXPECT_EQ(doc.chart(), states[i]) << i;
    }
    for (qsizetype i = 1; i < states.size(); ++i) {
        doc.undoStack()->redo();
        EXPECT_EQ(doc.chart(), states[i]) << i;
    }
}
