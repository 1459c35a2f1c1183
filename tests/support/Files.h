#pragma once

#include <QByteArray>
#include <QString>

namespace Voske::Testing {

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);

} // namespace Voske::Testing
