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
    QByteArray bytes;
    for (;;) {
        const qint64 room = std::min<qint64>(Piece, limit + 1 - bytes.size());
        if (room <= 0)
            break;
        const qsizetype had = bytes.size();
        bytes.resize(had + room);
        const qint64 got = device.read(bytes.data() + had, room);
        bytes.resize(had + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
    }
    return bytes;
}

} // namespace Voske
