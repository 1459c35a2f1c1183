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
class frmBarPreview : public QDialog
{
    Q_OBJECT

public:
    // Without a skin: the built-in arrows and the window-text colour.
    explicit frmBarPreview(const BarPreviewCodes &codes, QWidget *parent = nullptr);

    // With the pictures of a skin (LoadPreviewSkin): an arrow without a
    // picture shows nothing; rows are a quarter of skin.arrowHeight apart.
    frmBarPreview(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent = nullptr);

    // Shows the window modally until it is closed.
    static void run(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent);

    int arrowHeight() const { return m_arrowHeight; }
    QColor lineColor() const { return m_lineColor; }

    // The image of a panel's arrow in a row (0 to 23) of a side.
    QLabel *arrow(int side, int panel, int row) const;

    std::array<LineControl *, 3> linSide{};
    std::array<LineControl *, 7> linLine{};
    std::array<QLabel *, PreviewRowCount> imgLeft{}, imgBack{}, imgFront{}, imgRight{};
    std::array<QLabel *, PreviewRowCount> imgLeft2{}, imgBack2{}, imgFront2{}, imgRight2{};

private:
    QLabel *imgPrvBack;
    QLabel *imgLeftDefault;
    QLabel *imgBackDefault;
    QLabel *imgFrontDefault;
    QLabel *imgRightDefault;
    QPushButton *cmdClose;

    void build(const BarPreviewCodes &codes, const PreviewSkin &skin);

    int m_arrowHeight = 32;
    QColor m_lineColor;
};

} // namespace Voske
