#pragma once

#include "chart/model/GridState.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace Voske {

class LineControl;

// The bar being edited: sixteen rows of four panel boxes for each side
// (chkLeft_0 … chkRight2P_15), the beat lines between the rows and the lines
// that frame the sides. A beat pattern leaves only every first, second or
// fourth row open. The widget covers the grid's area of the main window;
// its boxes keep the window's places.
class BarGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit BarGrid(QWidget *parent);

    GridState state() const;
    void setState(const GridState &state);

    // Whether the chart has a 2P side (Couple or Double) and whether the bar
    // number is one that can be stored (1 to 999); both are read by the
    // enabling below.
    void setTwoSides(bool twoSides) { m_twoSides = twoSides; }
    void setBarInRange(bool inRange) { m_barInRange = inRange; }

    // Enables every box (2P only on a two-sided chart) or disables them all;
    // a disabled box loses its check. The beat pattern then applies again.
    void setGridEnabled(bool enabled);

    // The rows between the beats (1, 2 or 4 rows apart) lose their check and
    // close; the rows on the beats open while the bar is in range. 0: none
    // chosen yet, which leaves the boxes as they are.
    int beatStep() const { return m_beatStep; }
    void setBeatStep(int step);

    // Shows a stored bar: each box as the state has it; without a 2P side,
    // the 2P boxes are cleared and closed instead.
    void showStoredBar(const GridState &state, bool has2PSide);

    // Clears the boxes of one side.
    void clearSide(int side);

    // Lin_0 … Lin_8, drawn in the skin's colour.
    QList<QWidget *> beatLines() const;
    QPushButton *box(int side, int panel, int row) const { return m_boxes[side][panel][row]; }

Q_SIGNALS:
    // A box was checked or cleared, by the user or the program.
    void changed();

private:
    void applyBeatPattern();

    std::array<std::array<std::array<QPushButton *, RowCount>, PanelCount>, SideCount> m_boxes{};
    std::array<LineControl *, 12> m_lines{};
    int m_beatStep = 0;
    bool m_twoSides = false;
    bool m_barInRange = false;
};

} // namespace Voske
