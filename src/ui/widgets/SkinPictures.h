#pragma once

#include <QPixmap>
#include <QString>

#include <array>

class QLabel;

namespace Voske {

// The picture of a file, or an empty picture when the file cannot be read or
// does not load as a picture (formats without a reader here, such as WMF and
// EMF, included). Never asks or tells the user anything.
QPixmap LoadPicture(const QString &path);

enum class ArrowPanel { Left, Back, Front, Right };

inline constexpr std::array<ArrowPanel, 4> AllArrowPanels = {
    ArrowPanel::Left, ArrowPanel::Back, ArrowPanel::Front, ArrowPanel::Right};

// The built-in 32 x 32 arrow icons, shown where no skin is chosen; empty when
// the program was built without them.
QPixmap BuiltInArrow(ArrowPanel panel);

// An image that takes its picture's own size, as the arrow images do; an
// empty picture leaves the image's size as it was.
void SetPictureAtOwnSize(QLabel *image, const QPixmap &picture);

// An image that stretches its picture over its whole area.
void SetStretchedPicture(QLabel *image, const QPixmap &picture);

} // namespace Voske
