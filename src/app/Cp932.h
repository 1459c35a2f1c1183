#pragma once

#include <QByteArray>
#include <QString>

namespace Voske {

// Files and settings are kept in code page 932 (Windows-31J); text is QString inside.
QByteArray ToCp932(const QString &text);
QString FromCp932(const QByteArray &bytes);

} // namespace Voske
