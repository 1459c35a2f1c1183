#pragma once

#include "chart/model/GridState.h"
#include "chart/ops/BarInput.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

namespace Voske {

class ActionManager;
class BarGrid;
class Beeper;
class MenuKeyLineEdit;
class UndoableChartDocument;
struct ChartRules;
struct StoredBarGrid;

// One bar of the chart edited as a grid, on the right of the main window: the
// bar box, Step Battle, the beat pattern, the grid of 16 rows x 4 panels per
// side, the commands that turn or clear the grid, the side choice, and Input
// and Delete, which write the grid to the chart through the document.
//
// The grid follows the chart's copy of its bar, whatever changes it (the
// chart view, a menu command, recording, import, undo), so Input never writes
// back an old bar. Clicks in the grid not stored yet stay on top of the new
// steps, and the status says so.
//
// Its controls keep the window's places: each is placed in the window's
// twips, and the editor takes its own origin off.
class BarEditor final : public QWidget
{
    Q_OBJECT

public:
    BarEditor(UndoableChartDocument &document, ActionManager &actions, Beeper &beeper,
              QWidget *client);

    GridState gridState() const;
    void setGridState(const GridState &grid);
    QString barText() const;
    // The bar the box names, 0 when it names none.
    qint32 bar() const;
    SideChoice sideChoice() const;
    // Whether the grid takes a bar (a bar number is given).
    bool isGridEnabled() const;
    // Whether the bar box names a bar that can be stored (1 to 999).
    bool isBarInRange() const;
    // Row step of the selected beat pattern (1, 2 or 4), or 0 when none is selected.
    int beatStep() const;
    // Selects a beat pattern by index and applies it.
    void selectBeatPattern(int index);

    // Makes the bar the one being edited, with its stored steps in the grid;
    // a line picked in the list gives its bar's text.
    void loadBar(qint32 bar);
    void loadBarText(const QString &barText);
    // Loads the bar the chart view's cursor went into; never over steps in
    // the grid not yet stored with Input, which would be lost, nor while a
    // long operation runs.
    void followCursor(qint32 bar);
    // Steps checked or cleared in the grid since it last showed the chart,
    // and not stored with Input since; an empty grid has nothing to lose.
    bool holdsUnstoredSteps() const;
    // Another chart is open (New, Open, import, recovery): no bar is being edited.
    void startOver();

    // A chart of its own, untitled: no bar, 1P only.
    void showUntitledChart();
    // A chart read from a file: as a read begins, the grid off, 1P only, the
    // "1.x Version" pattern; then the sides its player kind offers.
    void showOpenedChart();
    // The side choice a chart read from a file starts with.
    void showSidesOfPlayerKind();
    // The song dialog took a player kind: 1P only is chosen; 2P only is
    // offered unless the kind is Single.
    void playerKindApplied(int kind);
    // The part of the chart's enabling rules that falls on the editor's
    // controls. The window applies them after each of the changes above.
    void applyRules(const ChartRules &rules);

    // The grid commands, as the buttons and the Bar menu run them.
    void clear();
    void input();
    void remove();
    void turnLeft();
    void turnRight();
    void mirror();
    void flipFrontBack();
    void flipLeftRight();

    // The keyboard's way through the controls.
    QList<QWidget *> focusOrder() const;
    // What a skin colours: the beat lines and the labels.
    QList<QWidget *> beatLines() const;
    QList<QLabel *> labels() const;

Q_SIGNALS:
    // The bar box names another bar (0 for none).
    void barChanged(qint32 bar);
    // The grid was enabled or disabled, or the beat pattern changed: the
    // enabling rules that read them apply again.
    void enablingChanged();
    // A line for the status bar (empty clears it), its explanation as the tip.
    void status(const QString &text, const QString &detail);

private:
    void createControls();
    void connectControls();
    void barTextChanged();
    void setGridEnabled(bool enabled);
    void applyBeatPattern(int step);
    void turn(const std::function<void(GridState &)> &turn);
    void showStoredBarInGrid(qint32 bar);
    void showBarInGrid(qint32 bar, const StoredBarGrid &stored, const GridState &shown);
    void followChart();
    void showStoredUnderClicks(bool shownWithTwoSides);
    void playerKindChanged();
    bool hasTwoSides() const;

    UndoableChartDocument &m_document;
    ActionManager &m_actions;
    Beeper &m_beeper;

    qint32 m_shownPlayerKind = -1; // the player kind the grid's enabling follows
    bool m_gridEdited = false;     // the grid holds changes of its own (see holdsUnstoredSteps)
    // The bar whose stored steps the grid shows (0 for none) and those steps
    // as last shown: where the grid differs from them, it holds clicks not
    // stored yet.
    qint32 m_shownBar = 0;
    GridState m_shownStored;

    QLabel *m_barNumberLabel = nullptr;
    MenuKeyLineEdit *m_barNumberEdit = nullptr;
    QPushButton *m_stepBattleButton = nullptr;
    QLabel *m_beatPatternLabel = nullptr;
    QComboBox *m_beatPatternBox = nullptr;
    BarGrid *m_grid = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_turnLeftButton = nullptr;
    QPushButton *m_turnRightButton = nullptr;
    QPushButton *m_mirrorButton = nullptr;
    QButtonGroup *m_sideGroup = nullptr;
    QPushButton *m_only1PButton = nullptr;
    QPushButton *m_only2PButton = nullptr;
    QPushButton *m_bothSidesButton = nullptr;
    QPushButton *m_inputButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
};

} // namespace Voske
