#include "base/Cp932.h"

#include <QStringDecoder>
#include <QStringList>
#include <QStringEncoder>

#include <algorithm>

namespace Voske {

namespace {

// The converter's tables for this code page swap the controls 0x1A, 0x1C and
// 0x7F among themselves, an IBM convention; Windows maps every byte below 0x80
// to the same character. These bytes never occur inside a double-byte
// character, so reading takes them around the converter.
bool isSwappedControl(unsigned char byte)
{
    return byte == 0x1A || byte == 0x1C || byte == 0x7F;
}

// A byte the code page could not read stands for itself as an unpaired low
// surrogate, U+DC80 to U+DCFF, which no decoded text contains, so a line read
// and written unchanged keeps it.
constexpr char16_t EscapeBase = 0xDC00;

bool isEscapedByte(char16_t c)
{
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF;
}

// Characters that other systems' input methods type where Windows has the
// code page's own forms: the JIS-compatible mapping of these seven codes.
char16_t codePageForm(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // wave dash, 0x8160
    case 0x2016: return 0x2225; // double vertical line, 0x8161
    case 0x2212: return 0xFF0D; // minus sign, 0x817C
    case 0x2014: return 0x2015; // em dash, 0x815C
    case 0x00A2: return 0xFFE0; // cent sign, 0x8191
    case 0x00A3: return 0xFFE1; // pound sign, 0x8192
    case 0x00AC: return 0xFFE2; // not sign, 0x81CA
    default: return c;
    }
}

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// What the converter puts where it cannot read.
bool hasReplacement(const QString &text)
{
    return text.contains(QChar(0xFFFD)) || text.contains(QChar(0x1A));
}

QString decode(QByteArrayView bytes)
{
    // One decoder per thread: opening one is slow next to decoding a short line.
    thread_local QStringDecoder decoder("windows-31j");
    decoder.resetState();
    return decoder.decode(bytes);
}

// The length of the character at `i`: 1 or 2 bytes, or 0 for a byte that
// begins no character of the code page.
qsizetype characterLength(QByteArrayView bytes, qsizetype i)
{
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF))
        return 1;
    if (isLeadByte(byte) && i + 1 < bytes.size()
        && isTrailByte(static_cast<unsigned char>(bytes[i + 1])))
        return 2;
    return 0;
}

// Appends well-formed characters, one by one only where the converter could
// not read some of them.
void appendDecoded(QString &text, QByteArrayView bytes)
{
    // Below 0x80 the code page is ASCII: most of every file is read without
    // the converter.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        text += QLatin1StringView(bytes);
        return;
    }
    qsizetype i = 0;
    while (i < bytes.size() && characterLength(bytes, i) > 0)
        i += characterLength(bytes, i);
    if (i == bytes.size()) {
        // The converter would drop a lead byte at the end without a trace,
        // so only well-formed text is decoded at once.
        const QString whole = decode(bytes);
        if (!hasReplacement(whole)) {
            text += whole;
            return;
        }
    }
    for (i = 0; i < bytes.size();) {
        const qsizetype length = characterLength(bytes, i);
        const QString one = length > 0 ? decode(bytes.sliced(i, length)) : QString();
        if (length == 0 || hasReplacement(one)) {
            text += QChar(EscapeBase + static_cast<unsigned char>(bytes[i]));
            i += 1; // the second byte may begin a character of its own
        } else {
            text += one;
            i += length;
        }
    }
}

// The bytes of one character (a surrogate pair is one), or nothing when the
// code page has no form for it.
std::optional<QByteArray> encodeCharacter(QStringView piece)
{
    thread_local QStringEncoder encoder("windows-31j");
    QString mapped = piece.toString();
    if (mapped.size() == 1)
        mapped[0] = QChar(codePageForm(mapped[0].unicode()));
    encoder.resetState();
    const QByteArray encoded = encoder.encode(mapped);
    // The converter substitutes silently; what does not read back is lost,
    // and so is U+FFFD, whose substitute reads back as U+FFFD too.
    const QString decoded = decode(encoded);
    if (encoded.isEmpty() || hasReplacement(decoded) || decoded != mapped)
        return std::nullopt;
    return encoded;
}

// Calls `visit` with each character of the text (a surrogate pair as one;
// an unpaired surrogate alone, so it never takes the next character along).
template<typename Visit>
void forEachCharacter(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
                          && text[i + 1].isLowSurrogate();
        visit(QStringView(text).sliced(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
}

} // namespace

QByteArray ToCp932(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    forEachCharacter(text, [&bytes](QStringView piece) {
        const char16_t c = piece[0].unicode();
        // Below 0x80 the code page is ASCII, control bytes included, as on Windows.
        if (c < 0x80) {
            bytes += char(c);
        } else if (isEscapedByte(c)) {
            bytes += char(c - EscapeBase);
        } else if (const std::optional<QByteArray> encoded = encodeCharacter(piece)) {
            bytes += *encoded;
        } else {
            bytes += '?'; // as Windows writes what the code page lacks
        }
    });
    return bytes;
}

QString MissingFromCp932(const QString &text)
{
    QStringList missing; // by character: a surrogate pair is one
    forEachCharacter(text, [&missing](QStringView piece) {
        const char16_t c = piece[0].unicode();
        if (c < 0x80 || isEscapedByte(c) || missing.contains(piece) || encodeCharacter(piece))
            return;
        missing << piece.toString();
    });
    return missing.join(QString());
}

QString FromCp932(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isSwappedControl(static_cast<unsigned char>(bytes[i]))) {
            appendDecoded(text, QByteArrayView(bytes).sliced(start, i - start));
            text += QChar(static_cast<unsigned char>(bytes[i]));
            start = i + 1;
        }
    }
    appendDecoded(text, QByteArrayView(bytes).sliced(start));
    return text;
}

QString Cp932Form(const QString &text)
{
    return FromCp932(ToCp932(text));
}

std::optional<QStringConverter::Encoding> UnicodeByteOrderMark(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringConverter::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString DecodeFileText(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = UnicodeByteOrderMark(bytes);
    if (!encoding)
        return FromCp932(bytes);
    QStringDecoder decoder(*encoding); // skips the mark
    QString text = decoder.decode(bytes);
    // An unpaired surrogate is no character; it must not pass for a byte kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace Voske
