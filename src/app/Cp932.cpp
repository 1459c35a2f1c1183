#include "Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Voske {

QByteArray ToCp932(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

QString FromCp932(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-31j");
    return decoder.decode(bytes);
}

} // namespace Voske
