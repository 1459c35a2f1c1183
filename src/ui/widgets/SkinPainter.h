#pragma once

#include "ui/widgets/SkinPictures.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QString>

#include <array>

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
// over m_backImage, the colour on the grid lines Lin(0) to Lin(8) and on the
// labels. The image may be any widget with setPicture(QPixmap) or a QLabel;
// a line any widget with setColor(QColor), else it takes the colour as its
// palette's WindowText, which is what a plain QFrame line draws with.
template<typename Image, typename Line>
void ApplySkinToMainWindow(const QString &skinRoot, const QString &skinSelected, Image *m_backImage,
                           const QList<Line *> &lines, const QList<QLabel *> &labels);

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
                               QLabel *m_previewBackImage, const std::array<QLabel *, 4> &arrows1P,
                               const std::array<QLabel *, 4> &arrows2P);

namespace SkinDetail {

void SetTextColor(QWidget *widget, const QColor &color);

template<typename Image>
void SetBackground(Image *image, const QPixmap &picture)
{
    if constexpr (requires { image->setPicture(picture); })
        image->setPicture(picture);
    else
        SetStretchedPicture(image, picture);
}

template<typename Line>
void SetLineColor(Line *line, const QColor &color)
{
    if constexpr (requires { line->setColor(color); })
        line->setColor(color);
    else
        SetTextColor(line, color);
}

} // namespace SkinDetail

template<typename Image, typename Line>
void ApplySkinToMainWindow(const QString &skinRoot, const QString &skinSelected, Image *m_backImage,
                           const QList<Line *> &lines, const QList<QLabel *> &labels)
{
    const MainWindowSkin skin = LoadMainWindowSkin(skinRoot, skinSelected);
    if (m_backImage)
        SkinDetail::SetBackground(m_backImage, skin.background);
    for (Line *line : lines) {
        if (line)
            SkinDetail::SetLineColor(line, skin.color);
    }
    for (QLabel *label : labels)
        SkinDetail::SetTextColor(label, skin.color);
}

} // namespace Voske
