#include "ui/widgets/SkinPictures.h"

#include "settings/SettingsFile.h"

#include <QImageReader>
#include <QLabel>

// The icons are compiled into the widget library; a static library registers
// its resources only when asked to.
static void registerBuiltInArrows()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace Voske {

QPixmap LoadPicture(const QString &path)
{
    if (!FileExists(path))
        return {};
    // The content decides the format, so a picture whose extension does not
    // say what it holds (".JPE", a bitmap named ".ico") still loads.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap BuiltInArrow(ArrowPanel panel)
{
    registerBuiltInArrows();
    static const char *const names[4] = {":/arrows/left.png", ":/arrows/down.png",
                                         ":/arrows/up.png", ":/arrows/right.png"};
    return QPixmap(QString::fromLatin1(names[int(panel)]));
}

void SetPictureAtOwnSize(QLabel *image, const QPixmap &picture)
{
    image->setScaledContents(false);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (picture.isNull()) {
        image->clear();
        return;
    }
    image->setPixmap(picture);
    image->resize(picture.size());
}

void SetStretchedPicture(QLabel *image, const QPixmap &picture)
{
    image->setScaledContents(true);
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(picture);
}

} // namespace Voske
