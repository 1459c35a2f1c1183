/*
 * Builds skins on disk under the temporary program directory, using the program's own rules for
 * the skin root and skin paths. Pictures are encoded in memory, then written into a skin's
 * directory.
 */
#include "SkinFixture.h"

#include "settings/SettingsFile.h"
#include "skin/SkinDirectories.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace Voske::Testing {

QString SkinFixture::root() const
{
    return SkinRoot(program.path());
}

QString SkinFixture::skinDir(const QString &name) const
{
    return SkinDirectory(root(), name);
}

void SkinFixture::makeSkin(const QString &name, const SkinDefinition *definition)
{
    ASSERT_TRUE(QDir().mkpath(skinDir(name)));
    if (definition) {
        ASSERT_TRUE(WriteSkinDefinition(skinDir(name), *definition));
    }
}

void SkinFixture::writePicture(const QString &skin, const QString &file, const char *format,
                               QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray kind(format);
    // A cursor file is an icon file whose header says cursor. So CUR is saved as ICO, and then its
    // type byte is rewritten: byte 2, the low byte of the little-endian type field after the two
    // reserved bytes.
    ASSERT_TRUE(image.save(&buffer, kind == "CUR" ? "ICO" : format));
    if (kind == "CUR")
        bytes[2] = 2; // the header's resource type: 1 icon, 2 cursor
    QFile out(JoinPath(skinDir(skin), file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

} // namespace Voske::Testing
