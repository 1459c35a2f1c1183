/*
 * Drives the chart view window through the main window fixture with simulated keys, clicks, wheel
 * events and menu actions. After each input it checks the document's bar lines, the undo stack,
 * the bar editor grid, the stored settings or the view's layout. The fixture class adds three
 * helpers: one sets a chart's player kind and lines and opens the view, one reads the lines back
 * as text, and one turns a panel's cell into a viewport point. Most tests follow one order: open
 * the view, place the cursor or selection, send input, compare, then often undo back to the start.
 * The fixture's fake prompt supplies answers to dialogs, and its beeper counts refusals.
 */
#include "support/Fakes.h"
#include "support/MainWindowFixture.h"
#include "support/Files.h"

#include "formats/juv/ChartFile.h"
#include "settings/ChartViewSettings.h"
#include "settings/SettingsFile.h"
#include "chart/model/StepCodes.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "ui/mainwindow/BarEditor.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Fixture helpers shared by every test below; each helper expects open() to have created the main
// window, either directly or through openView.
class ChartViewTest : public MainWindowFixture
{
protected:
    // The main window with a chart of these lines and player kind, and the view open.
    ChartView *openView(const QStringList &lines, int player)
    {
        // PlayerKind(player) casts the plain int the tests pass, so callers may give 0, 1, 2 or a
        // named kind such as PlayerCouple. Header and lines are both set before the menu action,
        // so the view opens on the finished chart.
        open();
        ChartHeader header = window->document().header();
        header.playerKind = PlayerKind(player);
        window->document().setHeader(header);
        window->document().setLines(lines);
        FindNamed<QAction>(*window, QStringLiteral("mnuViewChart"))->trigger();
        ChartViewWindow *view = window->chartView();
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        // After a failed EXPECT the helper still returns, giving nullptr, so each caller's
        // ASSERT_NE ends the test instead of crashing on the pointer.
        return view ? view->view() : nullptr;
    }

    // The chart as its stored bar lines in text form, which is the form nearly every expectation
    // compares against.
    QStringList lines() const { return window->document().lines().texts(); }

    // The centre of one panel's arrow square, scrolled into view.
    static QPoint cellCentre(ChartView *view, int bar, int row, int side, int panel)
    {
        // setCursorRow scrolls the row into view first. Cell rectangles are in whole-chart
        // coordinates, so subtracting the horizontal scroll value and the vertical scroll position
        // gives the viewport point that a mouse click needs.
        const int absolute = ChartLayout::absoluteRow(bar, row);
        view->setCursorRow(absolute);
        return view->layout().cellRect(absolute, side, panel).center()
            - QPoint(view->horizontalScrollBar()->value(), view->scrollPosition());
    }
};

} // namespace

// Closing the window does not destroy it: triggering the menu again returns the same pointer and
// shows it. The window has the main window as parent and is neither embedded nor modal.
TEST_F(ChartViewTest, MenuShowsOneWindowOwnedByTheMainWindow)
{
    open();
    EXPECT_EQ(window->chartView(), nullptr);
    FindNamed<QAction>(*window, QStringLiteral("mnuViewChart"))->trigger();
    ChartViewWindow *view = window->chartView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("譜面ビュー"));
    EXPECT_EQ(view->objectName(), QStringLiteral("frmChartView"));
    EXPECT_EQ(view->parentWidget(), window.get());
    EXPECT_TRUE(view->isWindow());
    EXPECT_FALSE(view->isModal());
    view->close();
    FindNamed<QAction>(*window, QStringLiteral("mnuViewChart"))->trigger();
    EXPECT_EQ(window->chartView(), view);
    EXPECT_TRUE(view->isVisible());
}

// Keys 1 to 4 toggle panels 0 to 3 of side 0, and keys 5 to 8 toggle those of side 1, at the
// cursor row. Rows with key 0 click the cell instead. In the expected lines, key 2 on bar 1 row 3
// creates a new sixteen-digit bar 1 line. The click on bar 2 row 2 widens "#002:0080" to eight
// digits, "#002:04008000", so the line can hold row 2.
TEST_F(ChartViewTest, KeysAndClicksToggleThePanelAskedAndUndoTakesEachBack)
{
    ChartView *view = openView({"#002:1000", "$002/0000"}, 1);
    ASSERT_NE(view, nullptr);
    struct Step { const char *how; int bar; int row; int key; int side; int panel; QStringList after; };
    const Step steps[] = {
        {"key 1", 2, 0, Qt::Key_1, 0, 0, {"#002:0000", "$002/0000"}},
        {"key 4", 2, 8, Qt::Key_4, 0, 3, {"#002:0080", "$002/0000"}},
        {"key 2", 1, 3, Qt::Key_2, 0, 1, {"#001:0002000000000000", "#002:0080", "$002/0000"}},
        {"key 7", 2, 4, Qt::Key_7, 1, 2, {"#001:0002000000000000", "#002:0080", "$002/0400"}},
        {"key 8", 3, 0, Qt::Key_8, 1, 3,
         {"#001:0002000000000000", "#002:0080", "$002/0400", "$003:8000"}},
        {"click 1P Front", 2, 2, 0, 0, 2,
         {"#001:0002000000000000", "#002:04008000", "$002/0400", "$003:8000"}},
        {"click 2P Left", 3, 0, 0, 1, 0,
         {"#001:0002000000000000", "#002:04008000", "$002/0400", "$003:9000"}},
    };
    // history[0] is the chart before any toggle, and each step appends the lines after it. After
    // the last step the history therefore has one more entry than there are steps.
    QList<QStringList> history{lines()};
    QUndoStack *stack = window->document().undoStack();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.how);
        // A zero key marks a click step. The click must also move the cursor onto the clicked row,
        // which is checked right after it.
        if (s.key) {
            view->setCursorRow(ChartLayout::absoluteRow(s.bar, s.row));
            QTest::keyClick(view, Qt::Key(s.key));
        } else {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              cellCentre(view, s.bar, s.row, s.side, s.panel));
            EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(s.bar, s.row));
        }
        EXPECT_EQ(lines(), s.after);
        EXPECT_TRUE(window->document().isDirty());
        EXPECT_EQ(stack->undoText(), QStringLiteral("ステップの切り替え"));
        history << lines();
    }
    // No key or click in the table was refused, because a refusal would have beeped.
    EXPECT_EQ(beeper.count, 0);
    // Starting from the second-last entry, each Ctrl+Z must give exactly the previous history
    // entry. After the final undo the document is clean again, so undo takes back the dirty flag
    // as well as the lines.
    for (qsizetype i = history.size() - 2; i >= 0; --i) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(lines(), history[i]) << i;
    }
    EXPECT_FALSE(window->document().isDirty());
}

TEST_F(ChartViewTest, SecondSideOnlyForTwoSidedCharts)
{
    // Player kind 0 gives one side. Key 5 and a click just inside side 1's first column, at row 0,
    // must both leave the lines alone, because that side is not laid out.
    ChartView *view = openView({"#001:1000", "$001:8000"}, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->layout().sideCount(), 1);
    QTest::keyClick(view, Qt::Key_5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->layout().columnLeft(1, 0) + 2,
                             view->layout().rowY(0) - view->scrollPosition()));
    EXPECT_EQ(lines(), (QStringList{"#001:1000", "$001:8000"}));
    // A change of the player kind shows the 2P side.
    ChartHeader header = window->document().header();
    // A header change alone relayouts the open view, with no reopen: the second side appears, its
    // stored Right step at bar 1 becomes visible, and key 5 now toggles it.
    header.playerKind = PlayerDouble;
    window->document().setHeader(header);
    EXPECT_EQ(view->layout().sideCount(), 2);
    EXPECT_TRUE(view->steps().hasPanel(1, 1, 0, PanelRight));
    QTest::keyClick(view, Qt::Key_5);
    EXPECT_EQ(lines(), (QStringList{"#001:1000", "$001:9000"}));
}

TEST_F(ChartViewTest, CursorKeysMoveByRowAndBarAndToTheEnds)
{
    ChartView *view = openView({"#010:1000"}, 0);
    ASSERT_NE(view, nullptr);
    // Row 0 of bar barCount() is where End lands, so the checks below can use it as the chart's
    // last row.
    const int last = ChartLayout::absoluteRow(view->layout().barCount(), 0);
    struct Move { int key; Qt::KeyboardModifiers mods; int from; int to; };
    // With 16 rows to a bar, PageDown from row 5 gives 21 and PageUp from 21 gives 5. PageUp from
    // 5 stops at 0 and Up at 0 stays at 0. Shift with Up or Down moves like the plain key.
    // PageDown from the last bar's row 0 stops at its row 15, the last row shown.
    for (const Move &m : {Move{Qt::Key_Down, {}, 0, 1}, Move{Qt::Key_Up, {}, 5, 4},
                          Move{Qt::Key_Up, {}, 0, 0}, Move{Qt::Key_Down, Qt::ShiftModifier, 5, 6},
                          Move{Qt::Key_Up, Qt::ShiftModifier, 5, 4},
                          Move{Qt::Key_PageDown, {}, 5, 21}, Move{Qt::Key_PageUp, {}, 21, 5},
                          Move{Qt::Key_PageUp, {}, 5, 0}, Move{Qt::Key_End, {}, 3, last},
                          Move{Qt::Key_Home, {}, 40, 0},
                          Move{Qt::Key_PageDown, {}, last, last + 15}}) {
        // The selection is cleared before each move, so none of the Shift moves is affected by a
        // selection left over from the move before.
        view->clearSelection();
        view->setCursorRow(m.from);
        QTest::keyClick(view, Qt::Key(m.key), m.mods);
        EXPECT_EQ(view->cursorRow(), m.to) << m.key << " from " << m.from;
    }
    // Without a song the chart shown runs 16 empty bars past the last stored one.
    EXPECT_EQ(view->layout().barCount(), 10 + ChartView::BarsPastLastStep);
}

// Status texts give the first and last bar and row, then the row count, and in brackets the count
// as whole bars plus rows when it reaches a bar.
TEST_F(ChartViewTest, ShiftKeysClicksAndTheMarginSelectRowsAndTheStatusSaysWhich)
{
    ChartView *view = openView({"#020:1000"}, 0);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *window = this->window->chartView();
    // Shift+Down from row 0 selects rows 0 and 1; Shift+PageDown reaches on.
    view->setCursorRow(0);
    // Shift+Down from row 0 anchors the selection at 0 and moves the cursor to 1. The next
    // Shift+PageDown moves the cursor 16 rows, to 17, so the selection becomes 0..17. Shift+Up
    // then shrinks it to 0..16, which is 17 rows: one bar and one row.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view->selection(), (RowSpan{0, 1}));
    EXPECT_EQ(window->statusText(), QStringLiteral("小節1 行0 – 小節1 行1, 2行"));
    QTest::keyClick(view, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(view->selection(), (RowSpan{0, 17}));
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view->selection(), (RowSpan{0, 16}));
    EXPECT_EQ(window->statusText(), QStringLiteral("小節1 行0 – 小節2 行0, 17行（1小節と1行）"));
    // Begun by pages, a selection covers whole bars: four pages, four bars,
    // and back up by one.
    view->clearSelection();
    // Pages started from a bar's first row end on bars' last rows. Four pages from bar 3 row 0
    // reach bar 6 row 15, which is 4 × 16 = 64 rows. One PageUp leaves three bars, 48 rows.
    view->setCursorRow(ChartLayout::absoluteRow(3, 0));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(view->selection(), (RowSpan{ChartLayout::absoluteRow(3, 0), ChartLayout::absoluteRow(6, 15)}));
    EXPECT_EQ(window->statusText(), QStringLiteral("小節3 行0 – 小節6 行15, 64行（4小節）"));
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(view->selection().rowCount(), 3 * RowCount);
    // Upwards from a bar's last row the same.
    view->clearSelection();
    // Starting on row 15 and going upwards, one PageUp covers the whole of bar 9 rather than
    // stopping at bar 9 row -1 of the next page.
    view->setCursorRow(ChartLayout::absoluteRow(9, 15));
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(view->selection(), (RowSpan{ChartLayout::absoluteRow(9, 0), ChartLayout::absoluteRow(9, 15)}));
    // Shift+click reaches from the fixed end to the row clicked, across bars.
    view->clearSelection();
    // A row height of 6 is small enough for bars 12 to 15 to fit in one view. The cursor, and so
    // the anchor, ends at bar 12 row 4. The Shift+click on bar 15 row 11 then selects (15·16+11) −
    // (12·16+4) + 1 = 56 rows, shown as 3 bars and 8 rows.
    view->setRowHeight(6);
    view->setCursorRow(ChartLayout::absoluteRow(15, 11)); // both ends in view
    view->setCursorRow(ChartLayout::absoluteRow(12, 4));
    const QPoint target = view->layout().cellRect(ChartLayout::absoluteRow(15, 11), 0, 1).center()
        - QPoint(view->horizontalScrollBar()->value(), view->scrollPosition());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, target);
    EXPECT_EQ(window->statusText(), QStringLiteral("小節12 行4 – 小節15 行11, 56行（3小節と8行）"));
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(15, 11));
    EXPECT_EQ(lines(), QStringList{"#020:1000"}); // selecting toggles nothing
    // Esc clears, and so does a plain click.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(view->selection().isEmpty());
    EXPECT_EQ(window->statusText(), QString());
    view->setSelection({3, 9});
    // This plain click lands 3 pixels right of the field, on no cell, yet it still clears the
    // selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->layout().chartRight() + 3, 20));
    EXPECT_TRUE(view->selection().isEmpty());

    // Dragging in the number margin selects the rows passed over; a click there loads the bar.
    view->scrollToBar(3);
    const auto marginAt = [view](int bar, int row) {
        return QPoint(10, view->layout().rowY(ChartLayout::absoluteRow(bar, row)) - view->scrollPosition());
    };
    // The press starts the drag at bar 3 row 2, and QTest's move passes row 9. The last move is
    // built by hand so that its buttons report the held left button. The selection must end at bar
    // 4 row 1, where that move and the release are, not at row 9.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, marginAt(3, 2));
    QTest::mouseMove(view->viewport(), marginAt(3, 9));
    QMouseEvent move(QEvent::MouseMove, marginAt(4, 1), view->viewport()->mapToGlobal(marginAt(4, 1)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, marginAt(4, 1));
    EXPECT_EQ(view->selection(), RowSpan::between(ChartLayout::absoluteRow(3, 2), ChartLayout::absoluteRow(4, 1)));
    // Dragging in the margin selects rows but does not load the bar. Only the plain click
    // afterwards loads bar 3 into the bar box, and that click also clears the selection.
    EXPECT_NE(ui->txtBar->text(), QStringLiteral("3"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, marginAt(3, 5));
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("3"));
    EXPECT_TRUE(view->selection().isEmpty());
}

TEST_F(ChartViewTest, MainWindowGridFollowsAToggleOfTheBarItHolds)
{
    ChartView *view = openView({"#003:1000", "#004:1000"}, 0);
    ASSERT_NE(view, nullptr);
    // Setting the bar box text loads bar 3, and the view records it as its edited bar. Beat
    // pattern 2 shows every fourth row, so the toggle on row 1 below has to widen the grid.
    ui->txtBar->setText(QStringLiteral("3"));
    window->barEditor().selectBeatPattern(2);
    EXPECT_EQ(view->editedBar(), 3);
    // The grid has its own unstored check on row 4; the toggle keeps it.
    ui->chkFront[4]->setChecked(true);
    view->setCursorRow(ChartLayout::absoluteRow(3, 1));
    // Key 2 on row 1 rewrites bar 3 as sixteen digits and sets the beat combo back to index 0,
    // because row 1 is not on a fourth-row grid. The check on row 4, which was never stored, stays
    // as it was.
    QTest::keyClick(view, Qt::Key_2);
    EXPECT_EQ(lines(), (QStringList{"#003:1200000000000000", "#004:1000"}));
    EXPECT_EQ(ui->cboLittle->currentIndex(), 0); // row 1 needs every row
    EXPECT_TRUE(ui->chkBack[1]->isChecked());
    EXPECT_TRUE(ui->chkFront[4]->isChecked());
    // Key 1 on row 0 clears that row's stored step, and the grid's Left box on row 0 follows the
    // change.
    view->setCursorRow(ChartLayout::absoluteRow(3, 0));
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_FALSE(ui->chkLeft[0]->isChecked());
    // Another bar leaves the grid alone.
    ui->chkRight[0]->setChecked(true);
    // A toggle in bar 4 changes only bar 4's line. The unstored Right check in bar 3's grid stays,
    // which shows the grid is only reloaded for its own bar.
    view->setCursorRow(ChartLayout::absoluteRow(4, 0));
    QTest::keyClick(view, Qt::Key_4);
    EXPECT_EQ(lines(), (QStringList{"#003:0200000000000000", "#004:9000"}));
    EXPECT_TRUE(ui->chkRight[0]->isChecked());
}

TEST_F(ChartViewTest, ClickOnABarNumberLoadsTheBar)
{
    // The click at x 10 on bar 5 row 6 loads bar 5. Its eight-digit line puts the grid on beat
    // combo index 1, with Front on row 2 and Back on row 6 checked. The 2P line checks Right2P on
    // row 0.
    ChartView *view = openView({"#001:1000", "#005:04020000", "$005:8000"}, 1);
    ASSERT_NE(view, nullptr);
    window->barEditor().selectBeatPattern(2);
    view->scrollToBar(5);
    const int y = view->layout().rowY(ChartLayout::absoluteRow(5, 6)) - view->scrollPosition();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("5"));
    EXPECT_EQ(view->editedBar(), 5);
    EXPECT_EQ(ui->cboLittle->currentIndex(), 1);
    EXPECT_TRUE(ui->chkFront[2]->isChecked());
    EXPECT_TRUE(ui->chkBack[6]->isChecked());
    EXPECT_FALSE(ui->chkLeft[0]->isChecked());
    EXPECT_TRUE(ui->chkRight2P[0]->isChecked());
    // A bar without lines loads as an empty grid.
    view->scrollToBar(2);
    // Bar 2 has no stored line on either side, yet clicking its number still loads it as an empty
    // grid with Input enabled.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(10, view->layout().rowY(ChartLayout::absoluteRow(2, 0)) - view->scrollPosition()));
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("2"));
    EXPECT_FALSE(ui->chkFront[2]->isChecked());
    EXPECT_FALSE(ui->chkRight2P[0]->isChecked());
    EXPECT_TRUE(ui->cmdInput->isEnabled());
}

TEST_F(ChartViewTest, WithoutASongTheChartRunsSixteenBarsPastItsLastStepAndNeverPastBar999)
{
    ChartView *view = openView({"#002:1000"}, 0);
    ASSERT_NE(view, nullptr);
    struct Case { QStringList lines; int bars; };
    // Without a song the bar count is the last stored bar plus 16, capped at 999. A step in bar 2
    // gives 18, bar 990 gives 999 instead of 1006, bar 999 stays at 999, and no lines give 16.
    for (const Case &c : {Case{{"#002:1000"}, 18}, Case{{"#990:1000"}, 999}, Case{{"#999:0001"}, 999},
                          Case{{}, 16}}) {
        window->document().setLines(c.lines);
        // The view takes up line changes on the next turn of the event loop, so the bar count is
        // read only after processing events.
        QCoreApplication::processEvents();
        EXPECT_EQ(view->layout().barCount(), c.bars) << c.lines.join(' ').toStdString();
    }
    // PageDown four times from a 2-bar chart's bar 1 reaches bar 5, where a paste lands.
    window->document().setLines({"#001:1000", "#002:1000"});
    QCoreApplication::processEvents();
    // Starting from bar 1 row 0, four pages reach bar 5, past the two stored bars. End goes to row
    // 0 of the last shown bar, bar 2 + 16.
    view->setCursorRow(0);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(5, 0));
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(2 + ChartView::BarsPastLastStep, 0));
}

TEST_F(ChartViewTest, FollowsAnOpenAndAnUndoOfCompress)
{
    ChartView *view = openView({}, 0);
    ASSERT_NE(view, nullptr);
    // With no lines at all the view still shows BarsPastLastStep empty bars, so there is room to
    // place a first step.
    EXPECT_EQ(view->layout().barCount(), ChartView::BarsPastLastStep);
    const QString chart = dir.filePath(QStringLiteral("song.JUV"));
    WriteBytes(chart, "#Title Song\r\n#Double\r\n\r\n#001:1000\r\n#002:0000\r\n#003/0000\r\n"
                      "#004:0008\r\n$004:8000\r\n");
    // The fake prompt returns this path to the Open command. Opening the file replaces the
    // document, and the view follows with two sides and bar 4 + 16.
    prompt.openPaths = {chart};
    ui->mnuFileOpen->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->layout().sideCount(), 2);
    EXPECT_EQ(view->layout().barCount(), 4 + ChartView::BarsPastLastStep);
    EXPECT_TRUE(view->steps().isBattle(3, 2));
    EXPECT_TRUE(view->steps().hasPanel(4, 1, 0, PanelRight));

    window->applyRules(); // the Step menu is enabled by the watchdog's next tick
    ui->mnuStepCompress->trigger();
    // The lines after Compress keep bars 1 and 4 only. Undo must bring the empty bar 2 and bar 3
    // back into the view's step data. Bar 2 has no 2P line, so its side 1 stays unstored.
    EXPECT_EQ(lines(), (QStringList{"#001:1000", "#004:0008", "$004:8000"}));
    EXPECT_FALSE(view->steps().isStored(2, 0));
    EXPECT_FALSE(view->steps().isBattle(3, 2));
    EXPECT_TRUE(view->steps().hasPanel(4, 0, 12, PanelRight));

    ui->mnuEditUndo->trigger();
    EXPECT_TRUE(view->steps().isStored(2, 0));
    EXPECT_TRUE(view->steps().isBattle(3, 2));
    EXPECT_TRUE(view->steps().hasPanel(4, 0, 12, PanelRight));
    EXPECT_FALSE(view->steps().isStored(2, 1));
}

// A view taller than the screen would hide its status bar: the default size
// and a size kept on a larger screen fit the screen the main window is on.
TEST_F(ChartViewTest, TheViewFitsTheScreen)
{
    ASSERT_NE(openView({"#001:1000"}, 0), nullptr);
    ChartViewWindow *view = window->chartView();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(view->frameGeometry().height(), screen.height());
    EXPECT_LE(view->frameGeometry().width(), screen.width());

    // The view window is sized to three times the screen before the main window closes, so that
    // size is stored. The reopened window must still fit within the available screen geometry.
    view->resize(screen.width() * 3, screen.height() * 3);
    window->close();
    window.reset();
    open();
    ASSERT_NE(window->chartView(), nullptr);
    EXPECT_LE(window->chartView()->frameGeometry().height(), screen.height());
    EXPECT_LE(window->chartView()->frameGeometry().width(), screen.width());
}

TEST_F(ChartViewTest, ZoomKeysAndPlaceAreKeptInTheSettings)
{
    ChartView *view = openView({"#100:1000"}, 0);
    ASSERT_NE(view, nullptr);
    const int first = view->rowHeight();
    // Ctrl+Plus and Ctrl+Equal both zoom in, and Ctrl+Minus zooms out. Twenty presses in either
    // direction are more than enough to stop at MinRowHeight or MaxRowHeight.
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(view->rowHeight(), first);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(view->rowHeight(), first);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->rowHeight(), ChartLayout::MinRowHeight);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view->rowHeight(), ChartLayout::MaxRowHeight);
    // Ctrl+wheel zooms; the wheel alone scrolls.
    const auto wheel = [view](int delta, Qt::KeyboardModifiers mods) {
        const QPointF at(100, 100);
        // A single wheel notch is ±120 in angle delta, and a negative y delta means down. The
        // event goes to the viewport because the view reads wheel events there.
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    // With Ctrl held, one notch down zooms out exactly one step from the maximum, and one notch up
    // returns to it. Without Ctrl the same notch scrolls down and leaves the row height alone.
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view->rowHeight(), ChartLayout::zoomedOut(ChartLayout::MaxRowHeight));
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->rowHeight(), ChartLayout::MaxRowHeight);
    const int scrolled = view->scrollPosition();
    wheel(-120, {});
    EXPECT_GT(view->scrollPosition(), scrolled);
    EXPECT_EQ(view->rowHeight(), ChartLayout::MaxRowHeight);
    // 20 is a middle height, so zoomOut below has room to change it.
    view->setRowHeight(20);

    // Zooming keeps the middle of the view where it was.
    view->scrollToBar(50);
    const auto middle = [view] {
        // positionAtY gives a fractional bar position; bar 50.5 is halfway through bar 50.
        // Measuring at the viewport's vertical centre tests that zooming keeps that point fixed to
        // within a tenth of a bar.
        return view->layout().positionAtY(view->scrollPosition() + view->viewport()->height() / 2);
    };
    const double before = middle();
    view->zoomOut();
    EXPECT_NEAR(middle(), before, 0.1);

    window->chartView()->resize(500, 420);
    window->chartView()->move(40, 60);
    window->close();
    // Closing the main window writes the view settings. The row height of 16 comes from the
    // zoomOut just above.
    const ChartViewSettings stored = ReadChartViewSettings(settings());
    EXPECT_TRUE(stored.open);
    EXPECT_EQ(stored.rowHeight, 16);
    ASSERT_TRUE(stored.width && stored.height);
    // The width is stored in units of 1/1440 inch. 500 pixels at the logical DPI is 500 × 1440 /
    // DPI, and rounding allows a difference of 1.
    EXPECT_NEAR(*stored.width, 500 * 1440.0 / window->chartView()->logicalDpiX(), 1);

    window.reset();
    open();
    ChartViewWindow *restored = window->chartView();
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->isVisible());
    // A fresh main window reopens the view at its kept row height and size. If the view is closed
    // before the main window, the kept flag is false and the next start leaves it closed.
    EXPECT_EQ(restored->view()->rowHeight(), 16);
    EXPECT_EQ(restored->size(), QSize(500, 420));
    restored->close();
    window->close();
    EXPECT_FALSE(ReadChartViewSettings(settings()).open);
    window.reset();
    open();
    EXPECT_EQ(window->chartView(), nullptr);
}

TEST_F(ChartViewTest, ClickOnTheDensityStripScrollsThere)
{
    QStringList chart;
    for (int bar = 1; bar <= 400; ++bar)
        chart << QStringLiteral("#%1:1000").arg(bar, 3, 10, QLatin1Char('0'));
    ChartView *view = openView(chart, 0);
    ASSERT_NE(view, nullptr);
    const ChartLayout &layout = view->layout();
    const int x = layout.densityRect().center().x();
    for (int bar : {300, 37, 1}) {
        // The click lands midway between the strip tops of the bar and the next bar, so the middle
        // of the viewport should settle on bar + 0.5, for example 37.5 for bar 37.
        const int y = int((layout.densityTop(bar) + layout.densityTop(bar + 1)) / 2);
        QTest::mouseClick(view->densityStrip(), Qt::LeftButton, {}, QPoint(x, y));
        const double middle =
            view->layout().positionAtY(view->scrollPosition() + view->viewport()->height() / 2);
        // Bar 1 is too near the top to be centred, so the scroll stops at 0.
        if (bar == 1) {
            EXPECT_EQ(view->scrollPosition(), 0);
        } else {
            EXPECT_NEAR(middle, bar + 0.5, 0.05) << bar;
        }
    }
    EXPECT_TRUE(lines() == chart); // the strip edits nothing
}

TEST_F(ChartViewTest, DensityStripShowsEachChangeOfTheChartAndOnlyThere)
{
    // Ten bars, bar 5 empty on 1P with a step on 2P, shown while the chart is Single.
    QStringList chart;
    // Ten bars with a step each, except bar 5, whose 1P line is empty and whose only step is on
    // 2P. While the chart is Single, bar 5 counts as empty in the strip.
    for (int bar = 1; bar <= 10; ++bar)
        chart << QStringLiteral("#%1:%2").arg(bar, 3, 10, QLatin1Char('0'))
                     .arg(bar == 5 ? QStringLiteral("0000") : QStringLiteral("1000"));
    chart << QStringLiteral("$005:8000");
    ChartView *view = openView(chart, PlayerSingle);
    ASSERT_NE(view, nullptr);
    QWidget *strip = view->densityStrip();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip->window()));
    // What the strip last painted, as the window shows it: the marks are kept
    // between frames, so a change must both repaint the strip and redo them.
    const auto shown = [strip] {
        // The strip is grabbed from the screen through its top-level window, so the picture shows
        // what was actually painted, not what a fresh paint would give. Converting to RGB32 gives
        // both images the same layout, so scan lines can be compared byte by byte.
        const QPoint at = strip->mapTo(strip->window(), QPoint());
        return strip->screen()
            ->grabWindow(strip->window()->winId(), at.x(), at.y(), strip->width(), strip->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The pixel rows of the strip that differ from a picture of it, once it
    // has been repainted (the view repaints on the next turn of the event
    // loop); none when it never differs.
    const auto changedRows = [&](const QImage &before) {
        QList<int> rows;
        // qWaitFor keeps processing events and polls for up to 2000 ms. On a timeout the empty
        // list lets the caller's ASSERT report that no repaint came.
        if (!QTest::qWaitFor([&] { return shown() != before; }, 2000))
            return rows;
        const QImage now = shown();
        for (int y = 0; y < now.height(); ++y)
            if (std::memcmp(now.constScanLine(y), before.constScanLine(y), size_t(now.bytesPerLine())))
                rows << y;
        return rows;
    };
    const ChartLayout &layout = view->layout();
    ASSERT_EQ(layout.barCount(), 10 + ChartView::BarsPastLastStep);
    // Bar 5's strip band widened by one pixel on each side, to allow for the fractional tops being
    // cut to whole pixels.
    const int top = int(layout.densityTop(5)) - 1;
    const int bottom = int(layout.densityTop(6)) + 1;
    view->setCursorRow(ChartLayout::absoluteRow(5, 0)); // scrolls, which moves the strip's frame
    QCoreApplication::processEvents();
    const QImage start = shown();
    ASSERT_FALSE(start.isNull());

    // A step in the otherwise empty bar 5 must change only pixel rows within bar 5's band.
    QTest::keyClick(view, Qt::Key_1);
    QList<int> rows = changedRows(start);
    ASSERT_FALSE(rows.isEmpty()) << "a step in an empty bar";
    EXPECT_GE(rows.first(), top);
    EXPECT_LE(rows.last(), bottom);

    const QImage stepped = shown();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(changedRows(stepped).isEmpty()) << "undone";
    // Undo must return the strip to the exact starting picture, not just to any changed one.
    EXPECT_EQ(shown(), start);

    // The second side counts once the chart has two.
    ChartHeader header = window->document().header();
    // Switching to Couple makes bar 5's 2P step count, so the strip changes again, again only
    // within bar 5's band.
    header.playerKind = PlayerCouple;
    window->document().setHeader(header);
    rows = changedRows(start);
    ASSERT_FALSE(rows.isEmpty()) << "Couple";
    EXPECT_GE(rows.first(), top);
    EXPECT_LE(rows.last(), bottom);
}

TEST_F(ChartViewTest, EveryWayOfScrollingBringsTheCursorAlongAndAKeyEditsARowInView)
{
    QStringList chart;
    for (int bar = 1; bar <= 110; ++bar)
        chart << QStringLiteral("#%1:0000").arg(bar, 3, 10, QLatin1Char('0'));
    ChartView *view = openView(chart, 0);
    ASSERT_NE(view, nullptr);
    // Each way of scrolling is applied in turn from wherever the previous one left the view. Every
    // way must actually move the scroll position, and must put the cursor on the row the layout
    // calls the focus for that position.
    const auto wheel = [view](int delta) {
        const QPointF at(100, 100);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    const auto density = [view](int bar) {
        const ChartLayout &l = view->layout();
        QTest::mouseClick(view->densityStrip(), Qt::LeftButton, {},
                          QPoint(10, int((l.densityTop(bar) + l.densityTop(bar + 1)) / 2)));
    };
    struct Way { const char *how; std::function<void()> scroll; };
    const Way ways[] = {
        {"scroll bar", [view] { view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2); }},
        {"wheel down", [wheel] { wheel(-120 * 5); }},
        {"wheel up", [wheel] { wheel(120 * 2); }},
        {"density strip", [density] { density(103); }},
        {"bar asked", [view] { view->scrollToBar(20); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.how);
        const int before = view->scrollPosition();
        way.scroll();
        ASSERT_NE(view->scrollPosition(), before);
        EXPECT_EQ(view->cursorRow(), view->layout().rowAtFocus(view->scrollPosition()));
        EXPECT_TRUE(view->layout().isRowShown(view->cursorRow(), view->scrollPosition()));
    }
    // Showing bars 102 to 105, a key edits a row there, never bar 1.
    density(103);
    const int row = view->cursorRow();
    // After the strip click on bar 103, the cursor is on a row in bars 102 to 105. Key 1 must add
    // Left to that row, and bar 1, where the cursor began, must stay untouched.
    ASSERT_GE(ChartLayout::barOfRow(row), 102);
    ASSERT_LE(ChartLayout::barOfRow(row), 105);
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_TRUE(view->steps().hasPanel(ChartLayout::barOfRow(row), 0, ChartLayout::rowInBar(row),
                                       PanelLeft));
    EXPECT_FALSE(view->steps().hasPanel(1, 0, 0, PanelLeft));
    // Keys that move the cursor scroll it back into view, and zooming keeps it there.
    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    EXPECT_TRUE(view->layout().isRowShown(view->cursorRow(), view->scrollPosition()));
    // Forty pages of 16 rows from bar 2 row 0 land on bar 42 row 0. Each of six zoom steps must
    // leave the cursor there and keep it inside the view.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(42, 0));
    EXPECT_TRUE(view->layout().isRowShown(view->cursorRow(), view->scrollPosition()));
    for (int zoom = 0; zoom < 6; ++zoom) {
        view->zoomIn();
        EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(42, 0));
        EXPECT_TRUE(view->layout().isRowShown(view->cursorRow(), view->scrollPosition()));
    }
}

TEST_F(ChartViewTest, DensityStripNeverCoversTheFieldAndTheFirstWidthHoldsBothSides)
{
    ChartView *view = openView({"#001:1000", "$001:1000"}, 2);
    ASSERT_NE(view, nullptr);
    // A 48-pixel strip beside the field is set before the loop runs.
    view->setBesideStrip(48, {}); // as wide as the waveform of a song
    // The loop walks every zoom level from MinRowHeight through zoomedIn up to MaxRowHeight, and
    // tests that level too before breaking. At each height the density strip stays off the
    // viewport and no sideways scrolling is needed, with 2P's Right column still inside.
    for (int h = ChartLayout::MinRowHeight; ; h = ChartLayout::zoomedIn(h)) {
        view->setRowHeight(h);
        SCOPED_TRACE(h);
        EXPECT_FALSE(view->densityStrip()->geometry().intersects(view->viewport()->geometry()));
        // The whole field is seen without scrolling sideways, 2P's Right column included.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(view->layout().cellRect(0, 1, PanelRight).right(), view->viewport()->width());
        if (h == ChartLayout::MaxRowHeight)
            break;
    }
}

TEST_F(ChartViewTest, CutThreeBarsPasteFourBarsLaterAndTwoUndosGiveTheChartBack)
{
    ChartView *view = openView({"#002:1000", "#003:04000000", "#004:0000000000000008",
                                "$003/2000", "#009:1000"}, 1);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    const Chart start = window->document().chart();
    // The file bytes are taken before any edit, with the same arguments used after the undos, so
    // any difference can only come from the chart.
    const QByteArray startBytes = ChartFileBytes(start, false, clock);
    QUndoStack *stack = window->document().undoStack();

    // Three pages from a bar's first row: three whole bars.
    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    // Three Shift+PageDown presses from bar 2 row 0 select bars 2 to 4 whole. That is the span
    // that Ctrl+X then cuts.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ShiftModifier);
    ASSERT_EQ(view->selection(), (RowSpan{ChartLayout::absoluteRow(2, 0), ChartLayout::absoluteRow(4, 15)}));
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(stack->undoText(), QStringLiteral("切り取り"));
    // Cutting empties the bars' steps but keeps their lines, including the 2P line of bar 3.
    EXPECT_EQ(lines(), (QStringList{"#002:0000", "#003:0000", "#004:0000", "#009:1000", "$003/0000"}));
    // The clipboard holds the bar lines as text too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("#002:1000\r\n#003:04000000\r\n#004:0000000000000008\r\n"
                             "$002:0000\r\n$003:2000\r\n$004:0000\r\n"));

    view->setCursorRow(ChartLayout::absoluteRow(6, 0));
    // The paste puts the first bar at the cursor's bar 6: bar 2's Left goes to bar 6 row 0, bar
    // 3's Front row 2 and 2P Back go to bar 7, and bar 4's row 15 Right goes to bar 8. Bar 9 keeps
    // its own step. The cursor stays where it was.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(stack->undoText(), QStringLiteral("貼り付け"));
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(6, 0));
    EXPECT_TRUE(view->steps().hasPanel(6, 0, 0, PanelLeft));
    EXPECT_TRUE(view->steps().hasPanel(7, 0, 2, PanelFront));
    EXPECT_TRUE(view->steps().hasPanel(7, 1, 0, PanelBack));
    EXPECT_TRUE(view->steps().hasPanel(8, 0, 15, PanelRight));
    EXPECT_TRUE(view->steps().hasPanel(9, 0, 0, PanelLeft));

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // Two undos, one for the paste and one for the cut, restore the chart exactly and leave the
    // document clean.
    EXPECT_EQ(window->document().chart(), start);
    // As the file would be written: the same bytes.
    EXPECT_EQ(ChartFileBytes(window->document().chart(), false, clock), startBytes);
    EXPECT_FALSE(window->document().isDirty());
}

TEST_F(ChartViewTest, PastedTextLongerThanAnyChartIsRefusedAtOnceWithAMessage)
{
    ChartView *view = openView({"#001:1000", "#009:0000"}, 1);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    // Valid bar lines all of it, one character past the limit.
    const QString line = QStringLiteral("#002:1000\r\n");
    // The number of repeats always overshoots the limit, and truncation leaves exactly one
    // character too many. With a limit of 100 and 11-character lines, for example, 10 repeats give
    // 110 characters, cut to 101.
    QString text = line.repeated(MaxBarLinesText / line.size() + 1);
    text.truncate(MaxBarLinesText + 1);
    // The first clip is one character over the limit and the second exactly at it, so the check is
    // tested on both sides of the boundary.
    for (const QString &clip : {text, text.left(MaxBarLinesText)}) {
        const bool tooLong = clip.size() > MaxBarLinesText;
        SCOPED_TRACE(clip.size());
        QGuiApplication::clipboard()->setText(clip);
        prompt.messages.clear();
        // The fake prompt answers Ok to the message that refuses the paste. The refused paste
        // leaves the lines unchanged, while the paste at the limit writes Left at bar 5 row 0.
        prompt.answers = {Answer::Ok};
        view->setCursorRow(ChartLayout::absoluteRow(5, 0));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(prompt.messages.size(), tooLong ? 1 : 0);
        if (tooLong) {
            EXPECT_TRUE(prompt.messages.front().text.contains(QStringLiteral("大きすぎる")))
                << prompt.messages.front().text.toStdString();
            EXPECT_EQ(lines(), (QStringList{"#001:1000", "#009:0000"}));
        } else {
            EXPECT_TRUE(view->steps().hasPanel(5, 0, 0, PanelLeft)) << lines().join(' ').toStdString();
        }
    }
}

TEST_F(ChartViewTest, TransformKeysAndShiftingActOnTheSelectionEachOneStep)
{
    ChartView *view = openView({"#001:1248", "$001:1000"}, 1);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    QUndoStack *stack = window->document().undoStack();
    window->barEditor().selectBeatPattern(2); // every fourth row: Alt moves by four
    // Rows 0, 4 and 8 carry Left, Back and Front in the stored "1248"; row 12's Right lies outside
    // the selection. Mirroring swaps row 0's Left for Right, which gives "8248", and the 2P line
    // follows the same change.
    view->setSelection({0, 8}); // rows 0, 4 and 8
    struct Key { int key; Qt::KeyboardModifiers mods; const char *text; QStringList after; };
    const Key keys[] = {
        // Row 12 lies outside the selection and keeps its step throughout.
        {Qt::Key_M, {}, "選択範囲を左右反転", {"#001:8248", "$001:8000"}},
        {Qt::Key_M, Qt::ShiftModifier, "選択範囲を上下反転", {"#001:8428", "$001:8000"}},
        {Qt::Key_Comma, {}, "選択範囲を左回転", {"#001:4188", "$001:4000"}},
        {Qt::Key_Period, {}, "選択範囲を右回転", {"#001:8428", "$001:8000"}},
        {Qt::Key_S, {}, "選択範囲の1P/2P入れ替え", {"#001:8008", "$001:8420"}},
        // Down by four would land on row 12's step: refused, nothing recorded.
        {Qt::Key_Down, Qt::AltModifier, "選択範囲の1P/2P入れ替え", {"#001:8008", "$001:8420"}},
        {Qt::Key_Delete, {}, "選択範囲の削除", {"#001:0008", "$001:0000"}},
    };
    for (const Key &k : keys) {
        QTest::keyClick(view, Qt::Key(k.key), k.mods);
        EXPECT_EQ(stack->undoText(), QString::fromUtf8(k.text));
        EXPECT_EQ(lines(), k.after) << k.text;
    }
    // The selection survives all the transforms. Seven undos, one for each key, even the refused
    // one, give back the original lines, since undoing past the start of the stack changes nothing
    // further.
    EXPECT_EQ(view->selection(), (RowSpan{0, 8}));
    for (size_t i = 0; i < std::size(keys); ++i)
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines(), (QStringList{"#001:1248", "$001:1000"}));
    // Without a selection the keys do nothing.
    view->clearSelection();
    // With no selection, M and Delete change nothing.
    QTest::keyClick(view, Qt::Key_M);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(lines(), (QStringList{"#001:1248", "$001:1000"}));
}

TEST_F(ChartViewTest, ShiftingABarNeverDestroysTheStepBelowItAndShiftsBackExactly)
{
    ChartView *view = openView({"#006:1000000000000004", "#007:8000"}, 0);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    // Beat pattern 0 makes Alt move by one row, and undoable records the stack depth so the test
    // can see that a refusal adds nothing.
    window->barEditor().selectBeatPattern(0); // every row: Alt moves by one
    QUndoStack *stack = window->document().undoStack();
    const int undoable = stack->count();
    view->setSelection({ChartLayout::absoluteRow(6, 0), ChartLayout::absoluteRow(6, 15)});
    // Row 15's Front would land on bar 7's Right: refused, said in the view.
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(lines(), (QStringList{"#006:1000000000000004", "#007:8000"}));
    EXPECT_EQ(stack->count(), undoable);
    EXPECT_TRUE(viewWindow->statusText().contains(QStringLiteral("選択範囲外のステップ")))
        << viewWindow->statusText().toStdString();
    // Rows 0-14 move up onto bar 5's free last row, and back.
    view->setSelection({ChartLayout::absoluteRow(6, 0), ChartLayout::absoluteRow(6, 14)});
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(lines(), (QStringList{"#005:0000000000000001", "#006:0000000000000004", "#007:8000"}));
    // Shifting back removes bar 5's line entirely rather than leaving it as all zeros. The
    // selection moves with the rows both ways.
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(lines(), (QStringList{"#006:1000000000000004", "#007:8000"}));
    EXPECT_EQ(view->selection(), (RowSpan{ChartLayout::absoluteRow(6, 0), ChartLayout::absoluteRow(6, 14)}));
}

TEST_F(ChartViewTest, UndoAndRedoInTheMainWindowReloadTheGridOfTheLoadedBar)
{
    ChartView *view = openView({"#005:1000"}, 0);
    ASSERT_NE(view, nullptr);
    // The grid holds bar 5, so key 2 on row 4 must also check the grid's Back box, and the undo
    // from the main window must uncheck it again.
    window->loadBar(5);
    view->setCursorRow(ChartLayout::absoluteRow(5, 4));
    QTest::keyClick(view, Qt::Key_2);
    ASSERT_TRUE(ui->chkBack[4]->isChecked());
    ui->mnuEditUndo->trigger();
    EXPECT_EQ(lines(), QStringList{"#005:1000"});
    EXPECT_FALSE(ui->chkBack[4]->isChecked());
    EXPECT_TRUE(ui->chkLeft[0]->isChecked());
    // Input now writes back what the chart holds, not the undone step.
    ui->cmdInput->click();
    EXPECT_EQ(lines(), QStringList{"#005:1000"});
    ui->mnuEditUndo->trigger();
    ui->mnuEditRedo->trigger();
    EXPECT_EQ(lines(), QStringList{"#005:1000"});
}

TEST_F(ChartViewTest, GridsSecondSideFollowsThePlayerKindAtOnce)
{
    ChartView *view = openView({"#001:1000", "$001:8000"}, PlayerCouple);
    ASSERT_NE(view, nullptr);
    window->loadBar(1);
    ASSERT_TRUE(ui->chkRight2P[0]->isEnabled());
    ASSERT_TRUE(ui->chkRight2P[0]->isChecked());
    // Couple to Single, as the song dialog records it: 2P closes at once.
    window->document().record(QStringLiteral("曲情報"), [&] {
        ChartHeader header = window->document().header();
        header.playerKind = PlayerSingle;
        window->document().setHeader(header);
        return true;
    });
    // Single disables the 2P boxes and clears their checks, but the 1P step in the grid stays
    // checked. Undo and redo switch the 2P boxes back and forth with the player kind.
    EXPECT_FALSE(ui->chkRight2P[0]->isEnabled());
    EXPECT_FALSE(ui->chkRight2P[0]->isChecked());
    EXPECT_TRUE(ui->chkLeft[0]->isChecked());
    ui->mnuEditUndo->trigger();
    EXPECT_TRUE(ui->chkRight2P[0]->isEnabled());
    EXPECT_TRUE(ui->chkRight2P[0]->isChecked());
    ui->mnuEditRedo->trigger();
    EXPECT_FALSE(ui->chkRight2P[0]->isEnabled());
}

TEST_F(ChartViewTest, BarBoxAndTheCursorsBarFollowEachOther)
{
    ChartView *view = openView({"#003:1000", "#008:0800", "#060:1000"}, 0);
    ASSERT_NE(view, nullptr);
    // Typing a bar number takes the cursor to the bar's first row, in view.
    for (int bar : {60, 8}) {
        ui->txtBar->selectAll();
        // keyClicks types into the bar box, and each entry moves the cursor to row 0 of that bar
        // and scrolls it into view.
        QTest::keyClicks(ui->txtBar, QString::number(bar));
        EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(bar, 0)) << bar;
        EXPECT_TRUE(view->layout().isRowShown(view->cursorRow(), view->scrollPosition())) << bar;
    }
    // The cursor going into another bar loads it, with its steps in the grid;
    // moving within a bar changes nothing.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("7"));
    EXPECT_FALSE(ui->chkRight[4]->isChecked());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("8"));
    EXPECT_TRUE(ui->chkRight[4]->isChecked());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("8"));
    // So does scrolling, which brings the cursor along.
    view->scrollToBar(3);
    EXPECT_EQ(ui->txtBar->text(), QString::number(ChartLayout::barOfRow(view->cursorRow())));
    EXPECT_EQ(view->editedBar(), ChartLayout::barOfRow(view->cursorRow()));
    // Steps in the grid not yet stored with Input are never lost to a move.
    const QString held = ui->txtBar->text();
    // An unstored check in the grid holds the bar box: scrolling to bar 40 moves the cursor but
    // neither loads the new bar nor drops the check.
    ui->chkLeft[8]->setChecked(true);
    view->scrollToBar(40);
    EXPECT_EQ(ui->txtBar->text(), held);
    EXPECT_TRUE(ui->chkLeft[8]->isChecked());
}

TEST_F(ChartViewTest, EditMenuItemsActOnTheSelectionOnlyWhileThereIsOne)
{
    ChartView *view = openView({"#001:1248"}, PlayerSingle);
    ASSERT_NE(view, nullptr);
    // A lambda fetches a menu action by object name from the main window's ui, so the checks read
    // the same actions the user triggers.
    const auto item = [this](const char *name) { return ui->named<QAction>(name); };
    const char *const all[] = {"mnuEditSelMirror", "mnuEditSelFlip", "mnuEditSelRotateLeft",
                               "mnuEditSelRotateRight", "mnuEditSelSwapSides"};
    const auto enabled = [&] {
        QStringList names;
        for (const char *name : all)
            if (item(name)->isEnabled())
                names << QLatin1String(name);
        return names;
    };
    // Nothing is offered without a selection. With one on a Single chart, four transforms are
    // offered and the side swap is not, because there is only one side.
    EXPECT_EQ(enabled(), QStringList());
    view->setSelection({0, 8});
    EXPECT_EQ(enabled(), (QStringList{"mnuEditSelMirror", "mnuEditSelFlip", "mnuEditSelRotateLeft",
                                      "mnuEditSelRotateRight"}));
    // A hidden view's selection is out of sight: nothing is offered on it.
    window->chartView()->hide();
    EXPECT_EQ(enabled(), QStringList());
    window->chartView()->show();
    EXPECT_EQ(enabled().size(), 4);
    item("mnuEditSelMirror")->trigger();
    EXPECT_EQ(lines(), QStringList{"#001:8248"});
    EXPECT_EQ(window->document().undoStack()->undoText(), QStringLiteral("選択範囲を左右反転"));
    // Two sides offer the swap; a Double chart is not turned.
    const auto setPlayer = [this](int player) {
        window->document().record(QStringLiteral("曲情報"), [&] {
            ChartHeader header = window->document().header();
            header.playerKind = PlayerKind(player);
            window->document().setHeader(header);
            return true;
        });
    };
    // Couple adds the swap, for five items. The swap moves rows 0 to 8 of "8248" to 2P and leaves
    // row 12's Right on 1P.
    setPlayer(PlayerCouple);
    EXPECT_EQ(enabled().size(), 5);
    item("mnuEditSelSwapSides")->trigger();
    EXPECT_EQ(lines(), (QStringList{"#001:0008", "$001:8240"}));
    // On a Double chart the two turns are withdrawn, while mirror, flip and swap stay offered.
    setPlayer(PlayerDouble);
    EXPECT_EQ(enabled(), (QStringList{"mnuEditSelMirror", "mnuEditSelFlip", "mnuEditSelSwapSides"}));
    view->clearSelection();
    EXPECT_EQ(enabled(), QStringList());
}

TEST_F(ChartViewTest, EditMenuCutCopyPasteAndDeleteActOnTheViewsSelection)
{
    ChartView *view = openView({"#001:1248", "#003:8000"}, PlayerSingle);
    ASSERT_NE(view, nullptr);
    const auto item = [this](const char *name) { return ui->named<QAction>(name); };
    const char *const names[] = {"mnuEditSelCut", "mnuEditSelCopy", "mnuEditSelPaste", "mnuEditSelDelete"};
    // Counts the enabled items among the four selection actions: cut, copy, paste and delete.
    const auto enabledCount = [&] {
        return std::count_if(std::begin(names), std::end(names), [&](const char *n) { return item(n)->isEnabled(); });
    };
    EXPECT_EQ(enabledCount(), 0);
    view->setSelection({ChartLayout::absoluteRow(1, 0), ChartLayout::absoluteRow(1, 15)});
    EXPECT_EQ(enabledCount(), 4);
    window->chartView()->hide();
    EXPECT_EQ(enabledCount(), 0);
    window->chartView()->show();

    QGuiApplication::clipboard()->clear();
    item("mnuEditSelCopy")->trigger();
    // A Single chart copies only the 1P line: one line ending in CRLF, with no 2P lines.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#001:1248\r\n"));
    // Paste writes at the view's cursor, as Ctrl+V there does.
    view->setCursorRow(ChartLayout::absoluteRow(2, 0));
    item("mnuEditSelPaste")->trigger();
    EXPECT_EQ(lines(), (QStringList{"#001:1248", "#002:1248", "#003:8000"}));
    view->setSelection({ChartLayout::absoluteRow(1, 0), ChartLayout::absoluteRow(1, 7)});
    // Cutting rows 0 to 7 of bar 1 clears rows 0 and 4, which turns "1248" into "0048".
    item("mnuEditSelCut")->trigger();
    EXPECT_EQ(window->document().undoStack()->undoText(), QStringLiteral("切り取り"));
    EXPECT_EQ(lines(), (QStringList{"#001:0048", "#002:1248", "#003:8000"}));
    view->setSelection({ChartLayout::absoluteRow(2, 4), ChartLayout::absoluteRow(3, 0)});
    // Deleting from bar 2 row 4 to bar 3 row 0 clears bar 2's rows 4 to 12 and bar 3's row 0, but
    // keeps bar 2 row 0's Left.
    item("mnuEditSelDelete")->trigger();
    EXPECT_EQ(lines(), (QStringList{"#001:0048", "#002:1000", "#003:0000"}));
    view->clearSelection();
    EXPECT_EQ(enabledCount(), 0);
}

TEST_F(ChartViewTest, ColoursByBeatAreAMenuItemKeptInTheSettings)
{
    ChartView *view = openView({"#001:1248"}, PlayerSingle);
    ASSERT_NE(view, nullptr);
    QAction *colours = ui->named<QAction>("mnuViewQuantColors");
    ASSERT_TRUE(colours->isCheckable());
    EXPECT_TRUE(colours->isChecked());
    EXPECT_TRUE(view->quantColors());
    colours->trigger();
    EXPECT_FALSE(view->quantColors());
    // The view's setting is stored as "0" or "1" under the ChartView section as soon as the item
    // is triggered, without waiting for a close.
    EXPECT_EQ(ReadSetting(settings(), QStringLiteral("ChartView"), QStringLiteral("QuantColors")),
              QStringLiteral("0"));
    // The next start shows it as it was left, before and after the view opens.
    open();
    EXPECT_FALSE(ui->named<QAction>("mnuViewQuantColors")->isChecked());
    FindNamed<QAction>(*window, QStringLiteral("mnuViewChart"))->trigger();
    EXPECT_FALSE(window->chartView()->view()->quantColors());
    ui->named<QAction>("mnuViewQuantColors")->trigger();
    EXPECT_TRUE(window->chartView()->view()->quantColors());
}

TEST_F(ChartViewTest, FeetAreAMenuItemKeptInTheSettingsAndF8WalksTheWarnings)
{
    // At 150, a jack on sixteenths in bar 2 and another in bar 4.
    ChartView *view = openView({"#001:1248", "#002:1100000000000000", "#004:1100000000000000"}, PlayerSingle);
    ASSERT_NE(view, nullptr);
    ChartHeader header = window->document().header();
    header.tempo = QStringLiteral("150");
    // The tempo is set before feet are shown, because the jack warnings depend on it.
    window->document().setHeader(header);
    QAction *feet = ui->named<QAction>("mnuViewFeet");
    ASSERT_TRUE(feet->isCheckable());
    EXPECT_FALSE(feet->isChecked());
    EXPECT_FALSE(view->feetShown());
    feet->trigger();
    EXPECT_TRUE(view->feetShown());
    EXPECT_EQ(ReadSetting(settings(), QStringLiteral("ChartView"), QStringLiteral("Feet")), QStringLiteral("1"));
    // With feet shown, the first step, 1P row 0 of bar 1, gets a foot assigned.
    EXPECT_EQ(view->feetMarks().foot(0, Side1P, 0), Foot::LeftHeel);

    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    view->setCursorRow(0);
    // F8 moves to the next warning after the cursor and puts its text in the status. The third
    // press finds none, so the cursor stays and the status says so. Shift+F8 goes back to the
    // earlier warning.
    QTest::keyClick(view, Qt::Key_F8);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(2, 1));
    EXPECT_TRUE(viewWindow->statusText().contains(QStringLiteral("速い縦連"))) << viewWindow->statusText().toStdString();
    QTest::keyClick(view, Qt::Key_F8);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(4, 1));
    EXPECT_TRUE(viewWindow->statusText().startsWith(QStringLiteral("小節 4 行 1")));
    QTest::keyClick(view, Qt::Key_F8);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(4, 1));
    EXPECT_TRUE(viewWindow->statusText().contains(QStringLiteral("ありません")));
    QTest::keyClick(view, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(2, 1));

    // An edit that mends the jack takes its warning away at once.
    window->document().setLines({"#001:1248", "#002:1200000000000000", "#004:1100000000000000"});
    view->setCursorRow(0);
    QTest::keyClick(view, Qt::Key_F8);
    EXPECT_EQ(view->cursorRow(), ChartLayout::absoluteRow(4, 1));

    // The feet setting was stored as "1", so the next start checks the item, and the reopened view
    // shows the feet.
    open();
    EXPECT_TRUE(ui->named<QAction>("mnuViewFeet")->isChecked());
    FindNamed<QAction>(*window, QStringLiteral("mnuViewChart"))->trigger();
    EXPECT_TRUE(window->chartView()->view()->feetShown());
}

// The grid shows the chart's copy of its bar whatever changes it, so Input
// never writes back an old bar; clicks in the grid not stored yet stay on top.
TEST_F(ChartViewTest, TheGridFollowsEveryEditOfItsBarAndInputKeepsIt)
{
    ChartView *view = openView({"#001:1248", "#002:8421", "#009:1000"}, 0);
    ASSERT_NE(view, nullptr);
    ChartViewWindow *viewWindow = window->chartView();
    QApplication::setActiveWindow(viewWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWindow));
    const auto bar5Row = [](int row) { return ChartLayout::absoluteRow(5, row); };

    view->setCursorRow(bar5Row(0));
    ASSERT_EQ(ui->txtBar->text(), QStringLiteral("5"));
    struct Edit { const char *name; std::function<void()> edit; };
    // Each edit changes bar 5 through the view or the Edit menu. The paste and cut are paired with
    // an undo so the next edit still has steps to act on.
    const Edit edits[] = {
        {"paste", [&] {
             view->setSelection({ChartLayout::absoluteRow(1, 0), ChartLayout::absoluteRow(2, 15)});
             QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
             view->setCursorRow(bar5Row(0));
             QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
         }},
        {"mirror", [&] {
             view->setSelection({bar5Row(0), bar5Row(15)});
             QTest::keyClick(view, Qt::Key_M);
         }},
        {"step key", [&] {
             view->clearSelection();
             view->setCursorRow(bar5Row(2));
             QTest::keyClick(view, Qt::Key_3);
         }},
        {"cut", [&] {
             view->setSelection({bar5Row(0), bar5Row(7)});
             QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
         }},
        {"undo", [&] { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); }},
        {"Edit menu: paste", [&] {
             view->setSelection({ChartLayout::absoluteRow(2, 0), ChartLayout::absoluteRow(2, 15)});
             ui->named<QAction>("mnuEditSelCopy")->trigger();
             view->setCursorRow(bar5Row(0));
             ui->named<QAction>("mnuEditSelPaste")->trigger();
         }},
        {"Edit menu: turn right", [&] {
             view->setSelection({bar5Row(0), bar5Row(15)});
             ui->named<QAction>("mnuEditSelRotateRight")->trigger();
         }},
        {"Edit menu: delete", [&] {
             view->setSelection({bar5Row(4), bar5Row(11)});
             ui->named<QAction>("mnuEditSelDelete")->trigger();
         }},
    };
    // After each edit the bar box must still hold 5 and the status must show no unstored notice.
    // Input must then write back exactly the lines the edit made. Input moves the box on to bar 6,
    // so 5 is set again for the next edit.
    for (const Edit &e : edits) {
        const QStringList before = lines();
        e.edit();
        const QStringList made = lines();
        EXPECT_NE(made, before) << e.name;
        ASSERT_EQ(ui->txtBar->text(), QStringLiteral("5")) << e.name;
        EXPECT_EQ(ui->stbProgressPanel1->text(), QString()) << e.name;
        ui->cmdInput->click();
        EXPECT_EQ(lines(), made) << e.name;
        ui->txtBar->setText(QStringLiteral("5")); // Input went on to bar 6
    }

    // A click in the grid not stored yet survives a change of the bar by the
    // view, the status says so, and Input writes both.
    window->loadBar(5);
    // wasOn records the box's state so the click can be checked as flipped whichever way bar 5's
    // previous edits left it.
    const bool wasOn = ui->chkRight[12]->isChecked();
    ui->chkRight[12]->click();
    view->clearSelection();
    view->setCursorRow(bar5Row(4));
    // The view's toggle of row 4 reaches the grid without losing the unstored Right click on row
    // 12. The status panel shows its unstored notice, and its tooltip points to Input.
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_TRUE(ui->chkLeft[4]->isChecked());
    EXPECT_EQ(ui->chkRight[12]->isChecked(), !wasOn);
    EXPECT_EQ(ui->stbProgressPanel1->text(), QStringLiteral("未入力あり"));
    EXPECT_TRUE(ui->stbProgressPanel1->toolTip().contains(QStringLiteral("「入力」で譜面に書き込みます")));
    // Undo and redo of the view's step are changes like any other: the grid
    // follows them and the click stays.
    const bool leftWasOn = ui->chkLeft[4]->isChecked();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(ui->chkLeft[4]->isChecked(), leftWasOn);
    EXPECT_EQ(ui->chkRight[12]->isChecked(), !wasOn);
    ui->mnuEditRedo->trigger();
    EXPECT_EQ(ui->chkLeft[4]->isChecked(), leftWasOn);
    EXPECT_EQ(ui->chkRight[12]->isChecked(), !wasOn);
    EXPECT_EQ(ui->stbProgressPanel1->text(), QStringLiteral("未入力あり"));
    // Nor does the view's cursor take the bar box away from those clicks.
    view->setCursorRow(ChartLayout::absoluteRow(9, 0));
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("5"));
    // Input clears the notice and stores both the view's step and the grid's own click in bar 5.
    ui->cmdInput->click();
    EXPECT_EQ(ui->stbProgressPanel1->text(), QString());
    const StoredBarGrid stored = DecodeStoredBar(window->document().lines(), 5);
    EXPECT_TRUE(stored.grid.at(Side1P, 4, PanelLeft));
    EXPECT_EQ(stored.grid.at(Side1P, 12, PanelRight), !wasOn);
}

// New starts the bar editor and the view afresh: no bar, no selection.
TEST_F(ChartViewTest, NewLeavesNeitherSelectionNorStaleBar)
{
    ChartView *view = openView({"#001:1248", "#002:8421"}, 0);
    ASSERT_NE(view, nullptr);
    view->setCursorRow(ChartLayout::absoluteRow(2, 3));
    view->setSelection({0, 5});
    ASSERT_EQ(ui->txtBar->text(), QStringLiteral("2"));
    // The fake prompt answers No to saving the changes, so New goes ahead without writing
    // anything.
    prompt.answers = {Answer::No}; // the changes are not saved
    ui->mnuFileNew->trigger();
    // New clears the selection, sends the cursor to row 0, empties the bar box and disables the
    // grid.
    EXPECT_TRUE(view->selection().isEmpty());
    EXPECT_EQ(view->cursorRow(), 0);
    EXPECT_EQ(ui->txtBar->text(), QString());
    EXPECT_FALSE(ui->chkLeft[0]->isEnabled());
    EXPECT_FALSE(ui->chkLeft[0]->isChecked());
}
