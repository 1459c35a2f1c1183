#pragma once

#include <QString>

namespace Voske {

// The text before the first NUL character.
QString CutAtNul(const QString &text);

// The directory, the platform's separator unless the directory already ends
// with one, and the name.
QString JoinPath(const QString &directory, const QString &name);

// A chart's path as it is kept or handed to another program: a relative
// path made absolute against the current folder and cleaned; an absolute
// path as it is.
QString AbsoluteChartPath(const QString &path);

// True when the path names a file that can be opened for reading.
bool FileExists(const QString &path);

} // namespace Voske
