#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

namespace Voske {

// Files and settings are kept in code page 932 (Windows-31J); text is QString
// inside.

// A character the code page lacks becomes "?", as Windows writes it. Seven
// characters that other systems type where Windows has a code page form of
// its own are written as that form: U+301C as the wave dash 0x8160, U+2016
// as 0x8161, U+2212 as 0x817C, U+2014 as 0x815C, U+00A2, U+00A3 and U+00AC as
// 0x8191, 0x8192 and 0x81CA. A byte that FromCp932 could not read is written
// back as it was.
QByteArray ToCp932(const QString &text);

// Bytes that begin no character of the code page are kept, each as U+DC80 to
// U+DCFF, so that ToCp932 gives them back unchanged.
QString FromCp932(const QByteArray &bytes);

// Each character of the text that ToCp932 would write as "?", once, in the
// order of their first appearance; empty when nothing is lost.
QString MissingFromCp932(const QString &text);

// The text as it reads back once written: the seven characters above in the
// code page's forms, what the code page lacks as "?".
QString Cp932Form(const QString &text);

// The Unicode encoding a byte-order mark at the start announces.
std::optional<QStringConverter::Encoding> UnicodeByteOrderMark(QByteArrayView bytes);

// A whole file's text: UTF-8 or UTF-16 when it starts with a byte-order mark
// (the mark is not part of the text), otherwise code page 932.
QString DecodeFileText(const QByteArray &bytes);

} // namespace Voske
