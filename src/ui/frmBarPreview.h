#pragma once

#include "chart/BarPreview.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace Voske {

// The bar being edited as a player sees it scrolling past: its sixteen rows,
// the first beat of the next bar below and the last beat of the previous bar
// above, 1P on the left half and 2P on the right. It only shows.
class frmBarPreview : public QDialog
{
    Q_OBJECT

public:
    // Without a skin: the built-in arrows and the window-text colour.
    explicit frmBarPreview(const BarPreviewCodes &codes, QWidget *parent = nullptr);

    // With the pictures of a skin: background, arrows in the order Left,
    // Back, Front, Right (an empty one shows no arrow) and the line colour.
    // Rows are a quarter of the Left arrow's height apart, 32 without one.
    frmBarPreview(const BarPreviewCodes &codes, const QPixmap &background,
                  const std::array<QPixmap, 4> &arrows, const QColor &lineColor,
                  QWidget *parent = nullptr);

    static void run(const BarPreviewCodes &codes, QWidget *parent);

    // The four built-in arrow icons, Left, Back, Front, Right.
    static std::array<QPixmap, 4> BuiltInArrows();

    int arrowHeight() const { return m_arrowHeight; }
    QColor lineColor() const { return m_lineColor; }

    // The image of a panel's arrow in a row (0 to 23) of a side.
    QLabel *arrow(int side, int panel, int row) const;

    QLabel *imgPrvBack;
    std::array<QFrame *, 3> linSide{};
    std::array<QFrame *, 7> linLine{};
    std::array<QLabel *, PreviewRowCount> imgLeft{}, imgBack{}, imgFront{}, imgRight{};
    std::array<QLabel *, PreviewRowCount> imgLeft2{}, imgBack2{}, imgFront2{}, imgRight2{};
    QLabel *imgLeftDefault;
    QLabel *imgBackDefault;
    QLabel *imgFrontDefault;
    QLabel *imgRightDefault;
    QPushButton *cmdClose;

private:
    void build(const BarPreviewCodes &codes, const QPixmap &background,
               const std::array<QPixmap, 4> &arrows);

    int m_arrowHeight = 32;
    QColor m_lineColor;
};

} // namespace Voske
