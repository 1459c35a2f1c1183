#pragma once

#include "chart/view/BarPreview.h"
#include "ui/widgets/SkinPainter.h"

#include <QColor>
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace Voske {

class LineControl;

// The bar being edited as a player sees it scrolling past: its sixteen rows,
// the first beat of the next bar below and the last beat of the previous bar
// above, 1P on the left half and 2P on the right. It only shows.
class BarPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Without a skin: the built-in arrows and the window-text colour.
    explicit BarPreviewDialog(const BarPreviewCodes &codes, QWidget *parent = nullptr);

    // With the pictures of a skin (LoadPreviewSkin): an arrow without a
    // picture shows nothing; rows are a quarter of skin.arrowHeight apart.
    BarPreviewDialog(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent = nullptr);

    // Shows the window modally until it is closed.
    static void run(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent);

    int arrowHeight() const { return m_arrowHeight; }
    QColor lineColor() const { return m_lineColor; }

    // The image of a panel's arrow in a row (0 to 23) of a side.
    QLabel *arrow(int side, int panel, int row) const;

    std::array<LineControl *, 3> m_sideLine{};
    std::array<LineControl *, 7> m_lines{};
    std::array<QLabel *, PreviewRowCount> m_leftImage{}, m_backImage{}, m_frontImage{}, m_rightImage{};
    std::array<QLabel *, PreviewRowCount> m_left2Image{}, m_back2Image{}, m_front2Image{}, m_right2Image{};

private:
    QLabel *m_previewBackImage;
    QLabel *m_leftDefaultImage;
    QLabel *m_backDefaultImage;
    QLabel *m_frontDefaultImage;
    QLabel *m_rightDefaultImage;
    QPushButton *m_closeButton;

    void build(const BarPreviewCodes &codes, const PreviewSkin &skin);

    int m_arrowHeight = 32;
    QColor m_lineColor;
};

} // namespace Voske
