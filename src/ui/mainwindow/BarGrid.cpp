#include "ui/mainwindow/BarGrid.h"

#include "ui/widgets/LineControl.h"
#include "ui/widgets/Twips.h"

#include <QPushButton>

namespace Voske {

namespace {

// The grid's area in the main window, in twips: from the left end of the
// longest beat lines to their right end, from the first row to one pixel
// below the last.
constexpr int AreaLeft = 3450;
constexpr int AreaTop = 630;
constexpr int AreaRight = 7200;
constexpr int AreaBottom = 4245;

// Row 0's boxes, and the distance between rows.
constexpr int GridTop = 630;
constexpr int BoxSize = 225;
constexpr int RowPitch = 225;
// Left edges of Left, Back, Front, Right on 1P, then on 2P.
constexpr int BoxLefts[SideCount][PanelCount] = {{3960, 4290, 4650, 5010},
                                                 {5460, 5820, 6180, 6540}};
const char *const ArrayNames[SideCount][PanelCount] = {
    {"chkLeft", "chkBack", "chkFront", "chkRight"},
    {"chkLeft2P", "chkBack2P", "chkFront2P", "chkRight2P"}};
const char *const PanelCaptions[PanelCount] = {"←", "↓", "↑", "→"};

// Horizontal extents of the beat lines Lin_0 to Lin_8: on the beats long,
// between them short.
struct Extent { int left; int right; };
constexpr std::array<Extent, 9> BeatLineExtents{{
    {3480, 7200}, {3600, 7020}, {3450, 7170}, {3600, 7020}, {3450, 7170},
    {3600, 7020}, {3450, 7170}, {3600, 6990}, {3450, 7170}}};
// x of the upright lines Lin_9 to Lin_11: left edge of 1P, between the
// sides, right edge of 2P.
constexpr std::array<int, 3> SideLineXs{3840, 5340, 6870};

} // namespace

BarGrid::BarGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barGrid"));
    const auto px = [this](int twips) { return TwipsToPixels(twips, this); };
    setGeometry(px(AreaLeft), px(AreaTop), px(AreaRight) - px(AreaLeft),
                px(AreaBottom) - px(AreaTop));
    // Places in the window's twips, relative to this widget.
    const auto x = [&](int twips) { return px(twips) - px(AreaLeft); };
    const auto y = [&](int twips) { return px(twips) - px(AreaTop); };

    // The lines lie beneath the boxes and show between them, filled whole in
    // their palette's text colour (which a skin sets), so that no scale
    // factor can round them away.
    for (int i = 0; i < int(m_lines.size()); ++i) {
        auto *line = new LineControl(this);
        line->setObjectName(QStringLiteral("Lin_%1").arg(i));
        m_lines[i] = line;
    }

    QFont boxFont = font();
    boxFont.setPixelSize(qMax(8, px(BoxSize) - 4));
    // Row 0 of every array first, then the other rows array by array: the
    // order the keyboard's focus goes through them.
    const auto makeBox = [&](int side, int panel, int row) {
        auto *box = new QPushButton(QString::fromUtf8(PanelCaptions[panel]), this);
        box->setObjectName(QStringLiteral("%1_%2")
                               .arg(QLatin1String(ArrayNames[side][panel]))
                               .arg(row));
        box->setCheckable(true);
        box->setFocusPolicy(Qt::TabFocus);
        box->setFont(boxFont);
        box->setGeometry(x(BoxLefts[side][panel]), y(GridTop + RowPitch * row),
                         px(BoxSize), px(BoxSize));
        m_boxes[side][panel][row] = box;
        connect(box, &QPushButton::toggled, this, &BarGrid::changed);
    };
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            makeBox(side, panel, 0);
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            for (int row = 1; row < RowCount; ++row)
                makeBox(side, panel, row);

    // Row 0, the beats every fourth row between, and the bottom edge.
    const int top = y(GridTop);
    const int bottom = y(GridTop + RowPitch * RowCount);
    for (int i = 0; i <= 8; ++i) {
        const int lineY = i == 8 ? bottom : m_boxes[0][0][2 * i]->y();
        const Extent &e = BeatLineExtents[i];
        m_lines[i]->setGeometry(x(e.left), lineY, px(e.right) - px(e.left), 1);
    }
    for (int i = 0; i < 3; ++i)
        m_lines[9 + i]->setGeometry(x(SideLineXs[i]), top, 2, bottom - top + 1);
}

GridState BarGrid::state() const
{
    GridState grid;
    for (int side = 0; side < SideCount; ++side)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                grid.set(side, row, panel, box(side, panel, row)->isChecked());
    return grid;
}

void BarGrid::setState(const GridState &grid)
{
    for (int side = 0; side < SideCount; ++side)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                box(side, panel, row)->setChecked(grid.at(side, row, panel));
}

void BarGrid::setGridEnabled(bool enabled)
{
    for (int row = 0; row < RowCount; ++row) {
        for (int panel = 0; panel < PanelCount; ++panel) {
            QPushButton *box1P = box(0, panel, row);
            QPushButton *box2P = box(1, panel, row);
            box1P->setEnabled(enabled);
            box2P->setEnabled(enabled && m_twoSides);
            if (!enabled)
                box1P->setChecked(false);
            if (!enabled || !m_twoSides)
                box2P->setChecked(false);
        }
    }
    if (m_beatStep)
        applyBeatPattern();
}

void BarGrid::setBeatStep(int step)
{
    m_beatStep = step;
    if (m_beatStep)
        applyBeatPattern();
}

void BarGrid::applyBeatPattern()
{
    const int step = qMax(1, m_beatStep);
    for (int row = 0; row < RowCount; ++row) {
        const bool onBeat = row % step == 0;
        for (int panel = 0; panel < PanelCount; ++panel) {
            QPushButton *box1P = box(0, panel, row);
            QPushButton *box2P = box(1, panel, row);
            if (!onBeat) {
                box1P->setChecked(false);
                box2P->setChecked(false);
            }
            box1P->setEnabled(onBeat && m_barInRange);
            box2P->setEnabled(onBeat && m_barInRange && m_twoSides);
        }
    }
}

void BarGrid::showStoredBar(const GridState &grid, bool has2PSide)
{
    for (int side = 0; side < SideCount; ++side) {
        for (int row = 0; row < RowCount; ++row) {
            for (int panel = 0; panel < PanelCount; ++panel) {
                QPushButton *b = box(side, panel, row);
                if (side == Side2P && !has2PSide) {
                    b->setChecked(false);
                    b->setEnabled(false);
                } else {
                    b->setChecked(grid.at(side, row, panel));
                }
            }
        }
    }
}

void BarGrid::clearSide(int side)
{
    for (int row = 0; row < RowCount; ++row)
        for (int panel = 0; panel < PanelCount; ++panel)
            box(side, panel, row)->setChecked(false);
}

QList<QWidget *> BarGrid::beatLines() const
{
    return QList<QWidget *>(m_lines.begin(), m_lines.begin() + 9);
}

} // namespace Voske
