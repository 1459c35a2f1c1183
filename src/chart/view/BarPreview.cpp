/*
 * Works out what the bar preview draws: the code texts of the current bar and its stored
 * neighbours, which text each of the 24 preview rows reads, and the pixel place of each arrow and
 * line. MakeBarPreviewCodes gathers the texts. PreviewArrows walks the rows in
 * PreviewStackingOrder, reads each row's code through PreviewCode and gives one arrow for each set
 * panel bit.
 */
#include "chart/view/BarPreview.h"

#include "chart/ops/BarInput.h"
#include "chart/model/StepCodes.h"

#include <cmath>
#include <limits>

namespace Voske {

BarPreviewCodes MakeBarPreviewCodes(const GridState &grid, const BarLines &lines,
                                    const QString &barText)
{
    const qint64 bar = BarNumberFromText(barText);
    // Beyond the ends of the number range there is no stored neighbour.
    auto neighbour = [&](qint64 n, int side) {
        // A bar number from the text can lie outside int; its neighbour is then a text of RowCount
        // '0' codes.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return QString(RowCount, u'0');
        return ExpandStoredBar(lines, int(n), side);
    };
    BarPreviewCodes codes;
    codes.current1P = BuildStepCodes(grid, Side1P);
    codes.current2P = BuildStepCodes(grid, Side2P);
    codes.previous1P = neighbour(bar - 1, Side1P);
    codes.previous2P = neighbour(bar - 1, Side2P);
    codes.next1P = neighbour(bar + 1, Side1P);
    codes.next2P = neighbour(bar + 1, Side2P);
    return codes;
}

QChar PreviewCode(const BarPreviewCodes &codes, int row, int side)
{
    const QString *text = nullptr;
    int index = 0;
    if (row >= 0 && row < 16) {
        text = side == Side1P ? &codes.current1P : &codes.current2P;
        index = row;
    } else if (row >= 16 && row < 20) {
        text = side == Side1P ? &codes.next1P : &codes.next2P;
        index = row - 16;
    } else if (row >= 20 && row < PreviewRowCount) {
        text = side == Side1P ? &codes.previous1P : &codes.previous2P;
        // Rows 20 to 23 read codes 12 to 15, the previous bar's last beat; rows 16 to 19 read
        // codes 0 to 3 of the next bar.
        index = 12 + row - 20;
    }
    // A row outside 0 to 23 leaves text null and also gives '0'.
    return text && index < text->size() ? text->at(index) : QChar(u'0');
}

int PreviewRowTop(int row, int arrowHeight)
{
    const double h = arrowHeight;
    // With arrows 32 high, row 4 sits at 32 + 32 = 64, row 20 at 0 and row 23 at 24.
    const double top = row < 20 ? PreviewRowTop0 + row * h / 4
                                : PreviewRowTop0 - h + (row - 20) * h / 4;
    return int(std::nearbyint(top));
}

int PreviewArrowLeft(int side, int panel)
{
    // The 2P side starts 128 pixels right of 1P; panels are 32 apart.
    return (side == Side1P ? 8 : 136) + 32 * panel;
}

QList<int> PreviewStackingOrder()
{
    QList<int> rows;
    // The previous bar's rows come first so the later rows are drawn over them.
    for (int r = 20; r < PreviewRowCount; ++r)
        rows << r;
    for (int r = 0; r < 20; ++r)
        rows << r;
    return rows;
}

QList<PreviewArrow> PreviewArrows(const BarPreviewCodes &codes, int arrowHeight)
{
    QList<PreviewArrow> arrows;
    for (int row : PreviewStackingOrder())
        for (int side = 0; side < SideCount; ++side) {
            const int value = StepCodeValue(PreviewCode(codes, row, side));
            for (int panel = 0; panel < PanelCount; ++panel)
                if (value & (1 << panel))
                    arrows.append({row, side, panel, PreviewArrowLeft(side, panel),
                                   PreviewRowTop(row, arrowHeight)});
        }
    return arrows;
}

int PreviewLineY(int index, int arrowHeight)
{
    return arrowHeight * index;
}

} // namespace Voske
