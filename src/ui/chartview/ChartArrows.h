#pragma once

#include "chart/model/GridState.h"

#include <QColor>
#include <QPixmap>

#include <array>

namespace Voske {

// The arrows a chart view draws: the skin's four, scaled to the view's arrow
// size, plain and tinted by their row's place in the beat (4ths red, 8ths
// blue, 16ths yellow, the colours players know). Scaled and tinted once per
// size, never per frame.
class ChartArrows
{
public:
    static const std::array<QColor, 3> &beatColors();

    // The skin's arrows, in panel order (Left, Back, Front, Right); an empty
    // picture draws nothing.
    void setArrows(const std::array<QPixmap, PanelCount> &arrows);
    // Scales for a new arrow size; nothing when it is the size they have.
    void setSize(int size);
    int size() const { return m_size; }

    const QPixmap &plain(int panel) const { return m_scaled[panel]; }
    const QPixmap &coloured(int absoluteRow, int panel) const;

private:
    std::array<QPixmap, PanelCount> m_arrows;
    std::array<QPixmap, PanelCount> m_scaled;
    std::array<std::array<QPixmap, PanelCount>, 3> m_tinted;
    int m_size = 0;
};

} // namespace Voske
