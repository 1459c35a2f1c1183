/*
 * Checks the conversions between text and the Japanese code page: FromCp932 reads bytes, ToCp932
 * writes text, MissingFromCp932 lists what writing would lose, and DecodeFileText picks an
 * encoding from a byte order mark. Together the tests hold these rules: bytes below 0x80 map to
 * themselves; each character the code page lacks becomes exactly one question mark; other systems'
 * forms of some punctuation are written as the code page's own; and bytes that are no character
 * survive reading and writing unchanged.
 */
#include "base/Cp932.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(Cp932Test, EveryByteBelow0x80IsItsOwnCharacterBothWays)
{
    // All 128 single bytes, controls included, are checked in both directions.
    for (int byte = 0; byte < 0x80; ++byte) {
        const QByteArray bytes(1, char(byte));
        const QString text{QChar(char16_t(byte))};
        EXPECT_EQ(FromCp932(bytes), text) << byte;
        EXPECT_EQ(ToCp932(text), bytes) << byte;
    }
    // The controls inside Japanese text, and the yen-sign byte as the second byte of ソ.
    const QByteArray mixed("\x83\x65\x1a\x83\x5c\x7f" "a\x1c");
    EXPECT_EQ(FromCp932(mixed), QString::fromUtf8("テ\x1aソ\x7f" "a\x1c"));
    EXPECT_EQ(ToCp932(FromCp932(mixed)), mixed);
}

TEST(Cp932Test, CharactersTheCodePageLacksAreWrittenAsQuestionMarks)
{
    const struct { const char *text; QByteArray bytes; } cases[] = {
        {"曲名", QByteArray("\x8b\xc8\x96\xbc")},
        {"a✓b", QByteArray("a?b")},
        {"😀x", QByteArray("?x")},   // one character outside the BMP, one "?"
        {"①Ⅱ", QByteArray("\x87\x40\x87\x55")}, // NEC extensions are in the code page
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToCp932(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(Cp932Test, OtherSystemsFormsAreWrittenAsTheCodePagesOwn)
{
    const struct { char16_t typed; QByteArray bytes; } cases[] = {
        {0x301C, "\x81\x60"}, {0x2016, "\x81\x61"}, {0x2212, "\x81\x7c"}, {0x2014, "\x81\x5c"},
        {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00AC, "\x81\xca"},
    };
    for (const auto &c : cases) {
        const QString typed{QChar(c.typed)};
        EXPECT_EQ(ToCp932(typed), c.bytes) << int(c.typed);
        // These count as present for MissingFromCp932, even though reading the bytes back gives a
        // different code point.
        EXPECT_EQ(MissingFromCp932(typed), QString()) << int(c.typed);
        // Read back, it is the code page's own form, which writes the same bytes.
        EXPECT_EQ(ToCp932(FromCp932(c.bytes)), c.bytes) << int(c.typed);
    }
    EXPECT_EQ(ToCp932(QString::fromUtf8("LOVE〜SONG")), QByteArray("LOVE\x81\x60SONG"));
}

TEST(Cp932Test, WhatTheCodePageLacksIsNamedOnceAndNeverSwallowsItsNeighbour)
{
    // A lone high surrogate, a lone low one and U+FFFD are each lacking. The '=' between the two
    // lone surrogates must not be taken with them as if they made a pair.
    const QString lacking =
        QString::fromUtf8("a✓b✓😀") + QChar(0xD800) + u'=' + QChar(0xDE00) + QChar(0xFFFD);
    EXPECT_EQ(MissingFromCp932(lacking),
              QString::fromUtf8("✓😀") + QChar(0xD800) + QChar(0xDE00) + QChar(0xFFFD));
    // Each lacking character gives one '?'. The emoji is a true surrogate pair and still gives
    // only one.
    EXPECT_EQ(ToCp932(lacking), QByteArray("a?b??" "?=??"));
    EXPECT_EQ(ToCp932(QString("A") + QChar(0xD800) + "x"), QByteArray("A?x"));
    // Full-width text, NEC extensions and the wave dash are all writable, so nothing is listed.
    EXPECT_EQ(MissingFromCp932(QString::fromUtf8("曲名 ①〜")), QString());
}

// Bytes that are no character of the code page come back as they were.
TEST(Cp932Test, UnreadableBytesSurviveARoundTrip)
{
    const QByteArray cases[] = {
        "\x80", "\xa0", "\xfd\xfe\xff", "a\x81", "\x81 x", "\x85\x40", "\x81\x7f",
        "\x83\x65\x80\x83\x5c", "\x81\x81\x40", "\xef\xbb\xbf",
    };
    for (const QByteArray &bytes : cases) {
        // Bytes the reader cannot map come back as characters that MissingFromCp932 does not list
        // and that ToCp932 turns back into the same bytes.
        const QString text = FromCp932(bytes);
        EXPECT_EQ(ToCp932(text), bytes) << bytes.toHex().constData();
        EXPECT_EQ(MissingFromCp932(text), QString()) << bytes.toHex().constData();
    }
    // The unmapped byte reads as a lone low surrogate, U+DC80 here, and the characters on both
    // sides are kept whole.
    EXPECT_EQ(FromCp932("\x83\x65\x80\x83\x5c"), QString::fromUtf8("テ") + QChar(0xDC80) + QString::fromUtf8("ソ"));
}

TEST(Cp932Test, AByteOrderMarkChoosesTheEncoding)
{
    const QString text = QString::fromUtf8("#Title 曲〜✓\r\n");
    // UTF-8 and both orders of UTF-16 are chosen by their mark. A big-endian text holding a lone
    // high surrogate reads it as U+FFFD. Without a mark, the bytes are read as the code page.
    const struct { QByteArray bytes; QString text; } cases[] = {
        {"\xef\xbb\xbf" + text.toUtf8(), text},
        {QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2), text},
        {QByteArray("\xfe\xff\x00#\xd8\x00\x00x", 8), QStringLiteral("#\uFFFDx")},
        {ToCp932(QString::fromUtf8("#Title 曲")), QString::fromUtf8("#Title 曲")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeFileText(c.bytes), c.text) << c.bytes.toHex().constData();
}
