#include "ui/mainwindow/BarEditor.h"

#include "ui/mainwindow/ActionManager.h"
#include "ui/mainwindow/BarGrid.h"
#include "ui/widgets/CaptionControls.h"
#include "ui/widgets/MenuKeyLineEdit.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"

#include "session/EnablingRules.h"
#include "session/UndoableChartDocument.h"
#include "base/LeadingNumber.h"
#include "chart/ops/Rotation.h"
#include "chart/model/StepCodes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace Voske {

namespace {

// The editor's area in the window's client area, in twips: from the left
// edge of the grid's commands to the right edge, above the status bar.
constexpr int AreaLeft = 3450;
constexpr int AreaTop = 0;
constexpr int AreaWidth = 7305 - AreaLeft;
constexpr int AreaHeight = 5565;

const char *const BeatPatternItems[] = {"2ndMix Version", "1.x Version", "Little"};
constexpr int BeatSteps[] = {1, 2, 4};

// A check box or option button, drawn as a button that stays pressed.
QPushButton *makeToggle(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = MakeButton<CaptionButton>(parent, name, caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A label sized to its caption at a position in twips.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    return MakeLabelAt(parent, name, caption, TwipsToPixels(left, parent),
                       TwipsToPixels(top, parent));
}

// What the grid shows of a stored bar: without a 2P side, no 2P steps.
GridState visibleInGrid(GridState grid, bool twoSides)
{
    if (!twoSides)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                grid.set(Side2P, row, panel, false);
    return grid;
}

} // namespace

BarEditor::BarEditor(UndoableChartDocument &document, ActionManager &actions, Beeper &beeper,
                     QWidget *client)
    : QWidget(client)
    , m_document(document)
    , m_actions(actions)
    , m_beeper(beeper)
{
    setObjectName(QStringLiteral("barEditor"));
    PlaceTwips(this, AreaLeft, AreaTop, AreaWidth, AreaHeight);
    createControls();
    connectControls();
}

void BarEditor::createControls()
{
    // Above the window's picture, beneath the other controls.
    m_grid = new BarGrid(this);

    m_barNumberLabel = makeLabel(this, "lblBar", tr("小節(&A)"), 3500, 60);
    m_barNumberEdit = MakeNamed<MenuKeyLineEdit>(this, "txtBar");
    m_barNumberEdit->setMaxLength(3);
    PlaceTwips(m_barNumberEdit, 4170, 30, 855, 270);
    m_barNumberLabel->setBuddy(m_barNumberEdit);

    m_stepBattleButton = makeToggle(this, "chkStepBattle", tr("Step Battle(&B)"));
    PlaceTwips(m_stepBattleButton, 5160, 60, 2115, 225);

    m_beatPatternLabel = makeLabel(this, "lblLittle", tr("拍子パターン(&R)"), 3480, 330);
    m_beatPatternBox = MakeNamed<QComboBox>(this, "cboLittle");
    for (const char *item : BeatPatternItems)
        m_beatPatternBox->addItem(QString::fromLatin1(item));
    m_beatPatternBox->setCurrentIndex(-1);
    PlaceTwips(m_beatPatternBox, 4980, 300, 2295, 300);
    m_beatPatternLabel->setBuddy(m_beatPatternBox);

    // The grid commands in a row under the grid.
    const struct { QPushButton *&button; const char *name; QString caption; int left, width; }
        gridCommands[] = {{m_clearButton, "cmdClrInput", tr("クリア(&C)"), 3450, 975},
                          {m_turnLeftButton, "cmdLeft", tr("Left(&L)"), 4530, 855},
                          {m_turnRightButton, "cmdRight", tr("Right(&R)"), 5460, 855},
                          {m_mirrorButton, "cmdMirror", tr("Mirror(&M)"), 6390, 855}};
    for (const auto &c : gridCommands) {
        c.button = MakeButton<CaptionButton>(this, c.name, c.caption);
        PlaceTwips(c.button, c.left, 4350, c.width, 375);
    }

    // The side choice, one option above the other.
    const struct { QPushButton *&button; const char *name; QString caption; int top; } sides[] = {
        {m_only1PButton, "opt1PSide", tr("1P側のみ(&1)"), 4800},
        {m_only2PButton, "opt2PSide", tr("2P側のみ(&2)"), 5040},
        {m_bothSidesButton, "optBothSide", tr("両サイド(&T)"), 5280}};
    for (const auto &s : sides) {
        s.button = makeToggle(this, s.name, s.caption);
        PlaceTwips(s.button, 3450, s.top, 1665, 225);
    }
    m_bothSidesButton->setEnabled(false);
    m_sideGroup = MakeNamed<QButtonGroup>(this, "sideChoice");
    m_sideGroup->setExclusive(true);
    m_sideGroup->addButton(m_only1PButton);
    m_sideGroup->addButton(m_only2PButton);
    m_sideGroup->addButton(m_bothSidesButton);
    m_only1PButton->setChecked(true);

    m_inputButton = MakeButton<CaptionButton>(this, "cmdInput", tr("入力(&I)"));
    PlaceTwips(m_inputButton, 5130, 4800, 2085, 345);
    m_deleteButton = MakeButton<CaptionButton>(this, "cmdDelete", tr("削除(&K)"));
    PlaceTwips(m_deleteButton, 5130, 5160, 2085, 345);

    // Every place above is the window's; each moves by the editor's own.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() - pos());
}

QList<QWidget *> BarEditor::focusOrder() const
{
    // From the bar box through the beat pattern and row 0 of the grid to the
    // buttons; the grid's other rows come last.
    QList<QWidget *> order{m_barNumberEdit, m_stepBattleButton, m_beatPatternBox};
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            order << m_grid->box(side, panel, 0);
    order << m_clearButton << m_turnLeftButton << m_turnRightButton << m_mirrorButton
          << m_only1PButton << m_only2PButton << m_bothSidesButton << m_inputButton << m_deleteButton;
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            for (int row = 1; row < RowCount; ++row)
                order << m_grid->box(side, panel, row);
    return order;
}

QList<QWidget *> BarEditor::beatLines() const
{
    return m_grid->beatLines();
}

QList<QLabel *> BarEditor::labels() const
{
    return {m_barNumberLabel, m_beatPatternLabel};
}

void BarEditor::connectControls()
{
    connect(m_barNumberEdit, &QLineEdit::textChanged, this, &BarEditor::barTextChanged);
    connect(m_grid, &BarGrid::changed, this, [this] { m_gridEdited = true; });
    // A pick by the user; the program's own selections go through selectBeatPattern.
    connect(m_beatPatternBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(BeatSteps)))
            applyBeatPattern(BeatSteps[index]);
    });
    connect(m_clearButton, &QPushButton::clicked, this, &BarEditor::clear);
    connect(m_inputButton, &QPushButton::clicked, this, m_actions.idle([this] { input(); }));
    connect(m_deleteButton, &QPushButton::clicked, this, m_actions.idle([this] { remove(); }));
    connect(m_turnLeftButton, &QPushButton::clicked, this, [this] {
        turn([this](GridState &g) { RotateLeft(g, sideChoice()); });
    });
    connect(m_turnRightButton, &QPushButton::clicked, this, [this] {
        turn([this](GridState &g) { RotateRight(g, sideChoice()); });
    });
    connect(m_mirrorButton, &QPushButton::clicked, this, [this] {
        turn([this](GridState &g) { Rotate180(g, sideChoice(), m_document.header().playerKind); });
    });

    // The grid follows its bar in the chart, and its 2P half the player kind.
    connect(&m_document, &ChartDocument::headerChanged, this, &BarEditor::playerKindChanged);
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineReplaced,
                        &ChartDocument::lineRemoved})
        connect(&m_document, signal, this, &BarEditor::followChart);
    connect(&m_document, &ChartDocument::linesReset, this, &BarEditor::followChart);
}

// The bar grid -------------------------------------------------------------

GridState BarEditor::gridState() const
{
    return m_grid->state();
}

void BarEditor::setGridState(const GridState &grid)
{
    m_grid->setState(grid);
}

QString BarEditor::barText() const
{
    return m_barNumberEdit->text();
}

qint32 BarEditor::bar() const
{
    return BarNumberFromText(m_barNumberEdit->text());
}

bool BarEditor::isGridEnabled() const
{
    return m_inputButton->isEnabled();
}

bool BarEditor::isBarInRange() const
{
    return IsChartBar(bar());
}

bool BarEditor::hasTwoSides() const
{
    return HasTwoSides(m_document.header().playerKind);
}

SideChoice BarEditor::sideChoice() const
{
    if (m_only2PButton->isChecked())
        return SideChoice::Only2P;
    if (m_only1PButton->isChecked())
        return SideChoice::Only1P;
    return SideChoice::Both;
}

int BarEditor::beatStep() const
{
    const int index = m_beatPatternBox->currentIndex();
    return index >= 0 && index < int(std::size(BeatSteps)) ? BeatSteps[index] : 0;
}

void BarEditor::selectBeatPattern(int index)
{
    m_beatPatternBox->setCurrentIndex(index);
    if (const int step = beatStep())
        applyBeatPattern(step);
}

void BarEditor::barTextChanged()
{
    // The grid follows the bar the box names, the one Input writes; what it
    // holds beyond that bar's stored steps is not stored yet.
    m_shownBar = bar();
    m_shownStored = IsChartBar(m_shownBar) ? DecodeStoredBar(m_document.lines(), m_shownBar).grid
                                           : GridState{};
    // Compared as read, before any rounding: 0.6 keeps the grid disabled.
    setGridEnabled(LeadingNumber(m_barNumberEdit->text()) >= 1);
    Q_EMIT barChanged(bar());
}

// The grid reads the chart's sides and the bar number as they are now.
void BarEditor::setGridEnabled(bool enabled)
{
    const bool twoSides = hasTwoSides();
    m_grid->setTwoSides(twoSides);
    m_grid->setBarInRange(isBarInRange());
    m_grid->setGridEnabled(enabled);
    for (QWidget *w : std::initializer_list<QWidget *>{m_clearButton, m_turnLeftButton, m_turnRightButton,
                                                      m_mirrorButton, m_stepBattleButton, m_inputButton,
                                                      m_deleteButton})
        w->setEnabled(enabled);
    m_only2PButton->setEnabled(twoSides);
    m_bothSidesButton->setEnabled(twoSides);
    Q_EMIT enablingChanged();
}

void BarEditor::applyBeatPattern(int step)
{
    m_grid->setTwoSides(hasTwoSides());
    m_grid->setBarInRange(isBarInRange());
    m_grid->setBeatStep(step);
    Q_EMIT enablingChanged();
}

void BarEditor::applyRules(const ChartRules &rules)
{
    m_only2PButton->setEnabled(rules.only2P);
    m_bothSidesButton->setEnabled(rules.bothSides);
    m_turnLeftButton->setEnabled(rules.turns);
    m_turnRightButton->setEnabled(rules.turns);
}

// Loading a bar ------------------------------------------------------------

void BarEditor::loadBar(qint32 bar)
{
    loadBarText(QString::number(bar));
}

// The bar box gets the text, the grid the bar's stored steps.
void BarEditor::loadBarText(const QString &barText)
{
    m_barNumberEdit->setText(barText);
    showStoredBarInGrid(bar());

    const qint32 player = m_document.header().playerKind;
    (player != PlayerSingle ? m_bothSidesButton : m_only1PButton)->setChecked(true);
    m_barNumberEdit->setFocus();
}

void BarEditor::followCursor(qint32 bar)
{
    if (m_actions.isBusy() || this->bar() == bar || holdsUnstoredSteps())
        return;
    loadBar(bar);
}

bool BarEditor::holdsUnstoredSteps() const
{
    return m_gridEdited && isGridEnabled() && gridState() != GridState{};
}

// The grid shows the bar as the chart stores it, with nothing of its own.
void BarEditor::showStoredBarInGrid(qint32 bar)
{
    const StoredBarGrid stored = DecodeStoredBar(m_document.lines(), bar);
    showBarInGrid(bar, stored, stored.grid);
    m_gridEdited = false;
}

// The grid shows `shown` for the bar; a beat pattern with too few rows for
// the bar's stored steps gives way to one with enough. What differs from the
// stored steps is not stored yet.
void BarEditor::showBarInGrid(qint32 bar, const StoredBarGrid &stored, const GridState &shown)
{
    if (stored.rowsNeeded == 8 && m_beatPatternBox->currentIndex() == 2)
        selectBeatPattern(1);
    else if (stored.rowsNeeded == 16 && m_beatPatternBox->currentIndex() != 0)
        selectBeatPattern(0);
    const bool twoSides = hasTwoSides();
    m_grid->showStoredBar(shown, twoSides);
    m_shownBar = bar;
    m_shownStored = stored.grid;
    const bool keptClicks = gridState() != visibleInGrid(stored.grid, twoSides);
    Q_EMIT status(keptClicks ? tr("未入力あり") : QString(),
                  keptClicks ? tr("グリッドには、譜面が変わる前にクリックした入力前の変更が残っています。"
                                  "「入力」で譜面に書き込みます。")
                             : QString());
}

// The chart's copy of the bar in the grid changed by another way (the chart
// view, a menu command, recording, undo): the grid shows the new steps, and
// the clicks made in it and not stored yet stay on top of them, so that the
// next Input neither writes back the old bar nor loses those clicks.
void BarEditor::followChart()
{
    if (!IsChartBar(m_shownBar))
        return;
    if (DecodeStoredBar(m_document.lines(), m_shownBar).grid != m_shownStored)
        showStoredUnderClicks(hasTwoSides());
}

// Shows the chart's copy of the bar with the clicks not stored yet on top:
// what the grid holds beyond the stored steps as they were shown, with or
// without the 2P half.
void BarEditor::showStoredUnderClicks(bool shownWithTwoSides)
{
    const StoredBarGrid stored = DecodeStoredBar(m_document.lines(), m_shownBar);
    const GridState current = gridState();
    const GridState before = visibleInGrid(m_shownStored, shownWithTwoSides);
    GridState merged = stored.grid;
    for (int side = 0; side < SideCount; ++side)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                if (current.at(side, row, panel) != before.at(side, row, panel))
                    merged.set(side, row, panel, current.at(side, row, panel));
    const bool edited = m_gridEdited;
    showBarInGrid(m_shownBar, stored, merged);
    m_gridEdited = edited;
}

void BarEditor::startOver()
{
    m_barNumberEdit->clear();
    m_grid->showStoredBar(GridState{}, hasTwoSides());
    m_gridEdited = false;
    Q_EMIT status(QString(), QString());
    setGridEnabled(false);
}

// The grid's 2P half opens and closes with the player kind at once (the song
// dialog, undo, redo, Open), not at the next change of the bar number.
void BarEditor::playerKindChanged()
{
    const qint32 player = m_document.header().playerKind;
    if (player == m_shownPlayerKind)
        return;
    const bool shownWithTwoSides = m_shownPlayerKind >= 0 && HasTwoSides(m_shownPlayerKind);
    m_shownPlayerKind = player;
    setGridEnabled(LeadingNumber(m_barNumberEdit->text()) >= 1);
    // The 2P half that opens shows the bar's stored 2P steps.
    if (IsChartBar(m_shownBar) && isGridEnabled() && shownWithTwoSides != hasTwoSides())
        showStoredUnderClicks(shownWithTwoSides);
}

// Charts of their own ------------------------------------------------------

void BarEditor::showUntitledChart()
{
    setGridEnabled(false);
    m_only1PButton->setChecked(true);
}

void BarEditor::showOpenedChart()
{
    setGridEnabled(false);
    m_only1PButton->setChecked(true);
    selectBeatPattern(1);
    showSidesOfPlayerKind();
}

void BarEditor::showSidesOfPlayerKind()
{
    const SidesOffered sides = SidesOfPlayerKind(m_document.header().playerKind);
    m_only1PButton->setEnabled(sides.only1P);
    m_only2PButton->setEnabled(sides.only2P);
    m_bothSidesButton->setEnabled(sides.bothSides);
    (sides.chosen == SideChoice::Both ? m_bothSidesButton : m_only1PButton)->setChecked(true);
}

void BarEditor::playerKindApplied(int kind)
{
    m_only1PButton->setChecked(true);
    m_only2PButton->setEnabled(kind != PlayerSingle);
}

// The grid commands --------------------------------------------------------

void BarEditor::clear()
{
    const SideChoice sides = sideChoice();
    if (ActsOn1P(sides))
        m_grid->clearSide(0);
    if (ActsOn2P(sides))
        m_grid->clearSide(1);
}

void BarEditor::input()
{
    StoreBarResult result{m_barNumberEdit->text(), false};
    m_document.record(tr("入力"), [&] {
        result = StoreBar(m_document, m_barNumberEdit->text(), sideChoice(),
                          m_stepBattleButton->isChecked(), gridState(), m_beeper);
        return result.stored;
    });
    if (result.stored)
        m_gridEdited = false;
    m_barNumberEdit->setText(result.nextBarText);
}

void BarEditor::remove()
{
    m_document.record(tr("削除"),
                      [&] { return DeleteBar(m_document, m_barNumberEdit->text(), sideChoice()); });
}

void BarEditor::turn(const std::function<void(GridState &)> &turn)
{
    GridState grid = gridState();
    turn(grid);
    setGridState(grid);
}

// The items with a button press it, so both run the same command; a disabled
// button turns nothing.
void BarEditor::turnLeft()
{
    m_turnLeftButton->click();
}

void BarEditor::turnRight()
{
    m_turnRightButton->click();
}

void BarEditor::mirror()
{
    m_mirrorButton->click();
}

void BarEditor::flipFrontBack()
{
    turn([this](GridState &g) { FlipFrontBack(g, sideChoice()); });
}

void BarEditor::flipLeftRight()
{
    turn([this](GridState &g) { FlipLeftRight(g, sideChoice()); });
}

} // namespace Voske
