#include "app/Cp932.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(Cp932Test, EveryByteBelow0x80IsItsOwnCharacterBothWays)
{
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
