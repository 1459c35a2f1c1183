#include "Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Voske {

namespace {

// The converter's tables for this code page swap the controls 0x1A, 0x1C and
// 0x7F among themselves, an IBM convention; Windows maps every byte below 0x80
// to the same character. These bytes never occur inside a double-byte
// character, so reading takes them around the converter.
bool isSwappedControl(char16_t c)
{
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

} // namespace

QByteArray ToCp932(const QString &text)
{
    // Below 0x80 the code page is ASCII, control bytes included, as on Windows.
    // A character the code page lacks becomes "?", as Windows writes it.
    thread_local QStringEncoder encoder("windows-31j");
    thread_local QStringDecoder decoder("windows-31j");
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += char(c);
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
        const QStringView piece = QStringView(text).sliced(i, length);
        encoder.resetState();
        const QByteArray encoded = encoder.encode(piece);
        decoder.resetState();
        bytes += QString(decoder.decode(encoded)) == piece ? encoded : QByteArray("?");
        i += length - 1;
    }
    return bytes;
}

QString FromCp932(const QByteArray &bytes)
{
    // One decoder per thread: opening one is slow next to decoding a short line.
    thread_local QStringDecoder decoder("windows-31j");
    const auto decode = [](QByteArrayView piece) {
        decoder.resetState();
        return QString(decoder.decode(piece));
    };
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isSwappedControl(static_cast<unsigned char>(bytes[i]))) {
            text += decode(QByteArrayView(bytes).sliced(start, i - start));
            text += QChar(static_cast<unsigned char>(bytes[i]));
            start = i + 1;
        }
    }
    text += decode(QByteArrayView(bytes).sliced(start));
    return text;
}

} // namespace Voske
