#pragma once

#include "ui/SkinPictures.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

#include <array>

class QLabel;
class QWidget;

namespace Voske {

// The colour of lines and labels drawn over a background when no skin is
// chosen: the system's window-text colour.
QColor WindowTextColor();

// What the chosen skin gives the main window. skinRoot is the skin root
// ("SKIN" beside the program), skinSelected the chosen skin's name, empty for
// none. A skin whose directory or definition file has gone gives no picture
// and black.
struct MainWindowSkin
{
    QPixmap background;
    QColor color;
};
MainWindowSkin LoadMainWindowSkin(const QString &skinRoot, const QString &skinSelected);

// Puts the chosen skin on the main window: the background picture stretched
// over imgBack, the colour on the grid lines Lin(0) to Lin(8) and on the
// labels. A line takes the colour as its palette's WindowText, which is what
// a plain QFrame line draws with.
void ApplySkinToMainWindow(const QString &skinRoot, const QString &skinSelected, QLabel *imgBack,
                           const QList<QWidget *> &lines, const QList<QLabel *> &labels);

// What the chosen skin gives the bar preview: background, the four arrows
// (Left, Back, Front, Right), the height of one arrow row and the line colour.
// Without a skin: no background, the built-in arrows, the window-text colour.
// With a skin, an arrow that does not load stays empty; the row height is the
// Left arrow's height, 32 when it has none.
struct PreviewSkin
{
    QPixmap background;
    std::array<QPixmap, 4> arrows;
    int arrowHeight = 32;
    QColor lineColor;
};
PreviewSkin LoadPreviewSkin(const QString &skinRoot, const QString &skinSelected);

// Puts the chosen skin on the bar preview's background and its row-0 arrows
// of both sides (each side shows the same pictures, in the order Left, Back,
// Front, Right), and returns it for the row height and the line colour.
PreviewSkin ApplySkinToPreview(const QString &skinRoot, const QString &skinSelected,
                               QLabel *imgPrvBack, const std::array<QLabel *, 4> &arrows1P,
                               const std::array<QLabel *, 4> &arrows2P);

} // namespace Voske
