#pragma once

#include "skin/SkinDefinition.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace Voske::Testing {

// A program directory with a skin root holding skins made of generated
// pictures.
class SkinFixture
{
public:
    QTemporaryDir program;
    QString root() const;
    QString skinDir(const QString &name) const;

    // Creates the skin's directory, with a definition file unless it is null.
    void makeSkin(const QString &name, const SkinDefinition *definition);

    // A picture of one colour in the skin's directory. format: "BMP", "JPG",
    // "ICO" or "CUR" (an icon file marked as a cursor).
    void writePicture(const QString &skin, const QString &file, const char *format,
                      QSize size = QSize(32, 32), QColor color = Qt::red);
};

} // namespace Voske::Testing
