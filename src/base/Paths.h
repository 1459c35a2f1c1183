#pragma once

#include <QString>

namespace Voske {

// The text before the first NUL character.
QString CutAtNul(const QString &text);

// The directory, the platform's separator unless the directory already ends
// with one, and the name.
QString JoinPath(const QString &directory, const QString &name);

// True when the path names a file that can be opened for reading.
bool FileExists(const QString &path);

} // namespace Voske
