/*
 * Turns a chosen skin into pictures and colours for the main window and the bar preview. An empty
 * skin name selects built-in defaults: no background, the window-text colour and, for the preview,
 * the built-in arrows. Otherwise the skin's definition in its directory names picture files,
 * loaded with LoadPicture, and gives the colour. ApplySkinToPreview loads the preview skin, puts
 * its pictures on the given labels and returns what it loaded for the caller's row height and line
 * colour.
 */
#include "ui/widgets/SkinPainter.h"

#include "skin/SkinDefinition.h"
#include "skin/SkinDirectories.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace Voske {

namespace {

QColor toColor(const RgbColor &c)
{
    // Built from the three channels only, so the colour is fully opaque.
    return QColor(c.red, c.green, c.blue);
}

} // namespace

void SkinDetail::SetTextColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    // Only WindowText changes; every other role of the widget's current palette is kept.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QColor WindowTextColor()
{
    // The Active group gives the colour of an active window whatever the focus is.
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

MainWindowSkin LoadMainWindowSkin(const QString &skinRoot, const QString &skinSelected)
{
    if (skinSelected.isEmpty())
        return {QPixmap(), WindowTextColor()};
    const QString dir = SkinDirectory(skinRoot, skinSelected);
    const SkinDefinition skin = ReadSkinDefinition(dir);
    return {LoadPicture(SkinPicturePath(dir, skin.MainBack)), toColor(SkinColor(skin))};
}

PreviewSkin LoadPreviewSkin(const QString &skinRoot, const QString &skinSelected)
{
    PreviewSkin preview;
    if (skinSelected.isEmpty()) {
        // Each picture sits at its panel's enum value: Left 0, Back 1, Front 2, Right 3.
        for (ArrowPanel panel : AllArrowPanels)
            preview.arrows[int(panel)] = BuiltInArrow(panel);
        preview.lineColor = WindowTextColor();
    } else {
        const QString dir = SkinDirectory(skinRoot, skinSelected);
        const SkinDefinition skin = ReadSkinDefinition(dir);
        preview.background = LoadPicture(SkinPicturePath(dir, skin.PrevBack));
        // In ArrowPanel order, so index i matches int(panel) as in the built-in branch.
        const QString names[4] = {skin.LEFT, skin.BACK, skin.FRONT, skin.RIGHT};
        for (int i = 0; i < 4; ++i)
            preview.arrows[i] = LoadPicture(SkinPicturePath(dir, names[i]));
        preview.lineColor = toColor(SkinColor(skin));
    }
    const QPixmap &left = preview.arrows[int(ArrowPanel::Left)];
    // The row height follows the Left arrow: a 40-pixel-high picture gives 40, a missing one 32.
    preview.arrowHeight = left.isNull() ? 32 : left.height();
    return preview;
}

PreviewSkin ApplySkinToPreview(const QString &skinRoot, const QString &skinSelected,
                               QLabel *m_previewBackImage, const std::array<QLabel *, 4> &arrows1P,
                               const std::array<QLabel *, 4> &arrows2P)
{
    const PreviewSkin preview = LoadPreviewSkin(skinRoot, skinSelected);
    // Null labels are skipped, so a caller may leave out any image.
    if (m_previewBackImage)
        SetStretchedPicture(m_previewBackImage, preview.background);
    for (int i = 0; i < 4; ++i) {
        // Both sides get the same picture i; SetPictureAtOwnSize resizes each label to it.
        for (QLabel *arrow : {arrows1P[i], arrows2P[i]}) {
            if (arrow)
                SetPictureAtOwnSize(arrow, preview.arrows[i]);
        }
    }
    return preview;
}

} // namespace Voske
