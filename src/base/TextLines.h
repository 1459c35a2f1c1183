#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace Voske {

// One line of a file: ends at CR or LF, which is consumed; a CR LF pair reads
// as a line and a following empty line. A double-byte character of code page
// 932 is one character. The caller tests atEnd() after each call; `ended`, when
// given, tells that nothing more could be read (end of file or a read error),
// so a failing device cannot keep a reading loop going.
QString ReadTextLine(QIODevice &file, bool *ended = nullptr);

// The bytes of a device to its end, or the first `limit` + 1 of them when it
// holds more (the caller refuses such a file). Read in pieces: a pipe gives
// what it holds at each read, and a buffer of the limit's size for every
// small file would cost more than the reading.
QByteArray ReadUpTo(QIODevice &device, qint64 limit);

// A whole text cut into lines as ReadTextLine reads them one by one: CR and
// LF each end a line, and the end of the text ends the last one, so an empty
// text is one empty line.
QStringList SplitTextLines(const QString &text);

} // namespace Voske
