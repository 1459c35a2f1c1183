#include "SkinPictures.h"

#include "app/CommonModule.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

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
    // The icons are resources under ":/arrows", one per panel, named after
    // the panel or the direction its arrow points.
    static const char *const names[4][2] = {
        {"left", "left"}, {"back", "down"}, {"front", "up"}, {"right", "right"}};
    const auto &wanted = names[int(panel)];
    const QDir dir(QStringLiteral(":/arrows"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const char *name : wanted) {
        for (const QString &file : files) {
            if (QFileInfo(file).completeBaseName().toLower().contains(QLatin1String(name))) {
                QPixmap picture(dir.filePath(file));
                if (!picture.isNull())
                    return picture;
            }
        }
    }
    return {};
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
