/*
 * Shows one bar's arrows in a fixed-size modal dialog, over a skin background and a grid of line
 * controls. build creates every arrow label for each row, side and panel, all hidden, and then
 * shows only the ones PreviewArrows lists for the given codes. Stacking relies on creation order,
 * because a control created later lies above the earlier ones. arrow() looks up a label in the
 * same side-by-panel table that build fills, and run shows a dialog and blocks until it is closed.
 */
#include "ui/dialogs/BarPreviewDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/LineControl.h"
#include "ui/widgets/NamedControls.h"

#include <QLabel>
#include <QPushButton>

namespace Voske {

namespace {

// The fixed client size; the background label is one pixel narrower.
constexpr int ClientWidth = 276;
constexpr int ClientHeight = 191;

QLabel *image(QWidget *parent, const QString &name)
{
    // Top-left alignment draws each pixmap from the label's corner instead of centring it.
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

LineControl *line(QWidget *parent, const QString &name, const QColor &color)
{
    // The line's colour is placed in the WindowText role of the control's palette.
    auto *f = new LineControl(parent);
    f->setObjectName(name);
    QPalette palette = f->palette();
    palette.setColor(QPalette::WindowText, color);
    f->setPalette(palette);
    return f;
}

// A horizontal line from x1 to x2 at y, `width` pixels thick.
void placeHorizontal(LineControl *f, int x1, int x2, int y, int width)
{
    // The thickness is centred on y: a width of 3 at y 50 covers 49..51, and a width of 2 covers
    // 49..50. Both ends are inclusive.
    f->setGeometry(x1, y - width / 2, x2 - x1 + 1, width);
}

void placeVertical(LineControl *f, int x, int y1, int y2)
{
    // One pixel wide, with both ends inclusive.
    f->setGeometry(x, y1, 1, y2 - y1 + 1);
}

} // namespace

// Delegates with the skin that LoadPreviewSkin gives for two empty strings.
BarPreviewDialog::BarPreviewDialog(const BarPreviewCodes &codes, QWidget *parent)
    : BarPreviewDialog(codes, LoadPreviewSkin(QString(), QString()), parent)
{
}

BarPreviewDialog::BarPreviewDialog(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent)
    : QDialog(parent)
    , m_arrowHeight(skin.arrowHeight > 0 ? skin.arrowHeight : 32)
    , m_lineColor(skin.lineColor)
{
    build(codes, skin);
}

void BarPreviewDialog::run(const BarPreviewCodes &codes, const PreviewSkin &skin, QWidget *parent)
{
    // The dialog lives on the stack; exec blocks until it closes, and the dialog is destroyed on
    // return.
    BarPreviewDialog dialog(codes, skin, parent);
    dialog.exec();
}

QLabel *BarPreviewDialog::arrow(int side, int panel, int row) const
{
    using Row = std::array<QLabel *, PreviewRowCount>;
    // The table has the same side-and-panel order as the one in build: side 0 uses the plain
    // arrays and side 1 the arrays named with 2.
    const Row *arrays[2][4] = {{&m_leftImage, &m_backImage, &m_frontImage, &m_rightImage},
                               {&m_left2Image, &m_back2Image, &m_front2Image, &m_right2Image}};
    // Indices out of range give nullptr instead of reading past the table.
    if (side < 0 || side > 1 || panel < 0 || panel > 3 || row < 0 || row >= PreviewRowCount)
        return nullptr;
    return (*arrays[side][panel])[row];
}

void BarPreviewDialog::build(const BarPreviewCodes &codes, const PreviewSkin &skin)
{
    SetUpWindow(this, "frmBarPreview", tr("小節プレビュー"),
                Qt::Dialog, Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    // Bottom to top: background, lines, previous bar's beat, current bar and
    // next bar's beat. Each control created later lies above the earlier.
    m_previewBackImage = image(this, QStringLiteral("imgPrvBack"));
    // The background pixmap is stretched to 275 by 191 whatever its own size.
    m_previewBackImage->setScaledContents(true);
    m_previewBackImage->setGeometry(0, 0, 275, 191);
    if (!skin.background.isNull())
        m_previewBackImage->setPixmap(skin.background);

    QLabel **defaultImages[4] = {&m_leftDefaultImage, &m_backDefaultImage, &m_frontDefaultImage, &m_rightDefaultImage};
    const char *defaultNames[4] = {"imgLeftDefault", "imgBackDefault", "imgFrontDefault",
                                   "imgRightDefault"};
    // The four built-in arrows are created hidden, and build never shows them.
    for (int p = 0; p < 4; ++p) {
        *defaultImages[p] = image(this, QLatin1String(defaultNames[p]));
        (*defaultImages[p])->setPixmap(BuiltInArrow(AllArrowPanels[p]));
        (*defaultImages[p])->hide();
    }

    for (int i = 0; i < 3; ++i) {
        m_sideLine[i] = line(this, QStringLiteral("linSide_%1").arg(i), m_lineColor);
        // Three vertical lines at x 8, 136 and 264, each spanning y 0 to 192.
        placeVertical(m_sideLine[i], 8 + 128 * i, 0, 192);
    }
    for (int i = 0; i < 7; ++i) {
        m_lines[i] = line(this, QStringLiteral("linLine_%1").arg(i), m_lineColor);
        // Seven horizontal lines across x 0 to 272, each with its own y and thickness from the
        // arrow height.
        placeHorizontal(m_lines[i], 0, 272, PreviewLineY(i, m_arrowHeight), PreviewLineWidth(i));
    }

    const char *arrayNames[2][4] = {{"imgLeft", "imgBack", "imgFront", "imgRight"},
                                    {"imgLeft2", "imgBack2", "imgFront2", "imgRight2"}};
    using Row = std::array<QLabel *, PreviewRowCount>;
    Row *arrays[2][4] = {{&m_leftImage, &m_backImage, &m_frontImage, &m_rightImage},
                         {&m_left2Image, &m_back2Image, &m_front2Image, &m_right2Image}};
    // Rows are created in PreviewStackingOrder, so where arrows overlap, later rows lie on top;
    // within a row, side 0 comes before side 1 and panels go in order.
    for (int row : PreviewStackingOrder())
        for (int side = 0; side < 2; ++side)
            for (int panel = 0; panel < 4; ++panel) {
                QLabel *img = image(this, QStringLiteral("%1_%2")
                                              .arg(QLatin1String(arrayNames[side][panel]))
                                              .arg(row));
                // Both sides show the same pictures, each at its own size.
                const QPixmap &picture = skin.arrows[panel];
                // Without a skin picture, the label is an empty 32 by 32 box.
                const QSize size = picture.isNull() ? QSize(32, 32) : picture.size();
                if (!picture.isNull())
                    img->setPixmap(picture);
                img->setGeometry(PreviewArrowLeft(side, panel), PreviewRowTop(row, m_arrowHeight),
                                 size.width(), size.height());
                // Every label starts hidden; only those listed for the codes are shown below.
                img->hide();
                (*arrays[side][panel])[row] = img;
            }
    for (const PreviewArrow &a : PreviewArrows(codes, m_arrowHeight))
        (*arrays[a.side][a.panel])[a.row]->show();

    // Below the visible area, as it only serves Enter and Escape.
    m_closeButton = MakeNamed<QPushButton>(this, "cmdClose", tr("閉じる(&C)"));
    // At y 198 the button lies below the 191-pixel client area. As the default button, Enter
    // clicks it and accepts the dialog, and Escape closes the dialog through QDialog's own reject.
    m_closeButton->setGeometry(0, 198, 81, 25);
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace Voske
