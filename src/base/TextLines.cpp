#include "base/TextLines.h"

#include "base/Cp932.h"

#include <algorithm>

namespace Voske {

namespace {

QString decodeLine(const QByteArray &bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // A double-byte character cut off by the line end is dropped with it.
    return ascii ? QString::fromLatin1(bytes) : FromCp932(bytes);
}

} // namespace

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << text.mid(start, end - start);
        start = end + 1;
        if (start >= text.size())
            return lines;
    }
}

QString ReadTextLine(QIODevice &file, bool *ended)
{
    // Line ends are single bytes that never occur inside a double-byte
    // character, so the line is cut on bytes and decoded once.
    QByteArray bytes;
    char c;
    bool gotChar;
    while ((gotChar = file.getChar(&c))) {
        if (c == '\n' || c == '\r')
            break;
        bytes.append(c);
    }
    if (ended)
        *ended = !gotChar;
    return decodeLine(bytes);
}

QByteArray ReadUpTo(QIODevice &device, qint64 limit)
{
    constexpr qint64 Piece = 64 * 1024;
    // A file says how much it holds: one read of that (and one byte more, to
    // see a file over the limit) instead of a piece's buffer for every read.
    const bool sized = !device.isSequential();
    QByteArray bytes;
    for (qint64 want = sized ? device.size() - device.pos() + 1 : Piece;; want = Piece) {
        const qint64 room = std::min<qint64>(std::max<qint64>(want, 1), limit + 1 - bytes.size());
        if (room <= 0)
            break;
        const qsizetype had = bytes.size();
        bytes.resize(had + room);
        const qint64 got = device.read(bytes.data() + had, room);
        bytes.resize(had + std::max<qint64>(got, 0));
        // A file read short is at its end; a pipe is only at its end when it
        // gives nothing.
        if (got <= 0 || (sized && got < room))
            break;
    }
    return bytes;
}

} // namespace Voske
