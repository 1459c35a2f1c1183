/*
 * Checks LeadingNumber, which reads the number a text starts with and gives 0 where none starts
 * it. Also checks half-to-even rounding, and the int16 and int32 readers, which clamp to their
 * type's range.
 */
#include "base/LeadingNumber.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Voske;

struct NumberCase { const char16_t *text; double value; };

TEST(LeadingNumberTest, ReadsTheNumberATextBeginsWith)
{
    // Spaces anywhere inside are skipped, so " 1 2 " reads 12. D marks an exponent as E does, and
    // an exponent with no digits is ignored. &H and &O read hex and octal up to the first digit
    // that does not fit. A second point or a comma ends the number, and full-width digits count as
    // no number.
    const NumberCase cases[] = {
        {u"", 0},           {u"abc", 0},         {u"12", 12},        {u"012", 12},
        {u"12abc", 12},     {u" 1 2 ", 12},      {u"\t-3\n", -3},    {u"+7", 7},
        {u"7.5", 7.5},      {u".5", 0.5},        {u"-.25x", -0.25},  {u"1e3", 1000},
        {u"1D2", 100},      {u"2.5E-1", 0.25},   {u"1e", 1},         {u"1e+", 1},
        {u"&HFF", 255},     {u"&hff", 255},      {u"&H1G", 1},       {u"&O17", 15},
        {u"&O8", 0},        {u"&X1", 0},         {u"-", 0},          {u".", 0},
        {u"1.2.3", 1.2},    {u"3,5", 3},         {u"１２", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(LeadingNumberTest, RoundsHalvesToEven)
{
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0},
                                               {1.5, 2}, {2.4999, 2}, {7.5, 8}, {6.5, 6}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(LeadingNumberTest, SaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(LeadingInt16(QStringLiteral("40000")), 32767);
    EXPECT_EQ(LeadingInt16(QStringLiteral("-40000")), -32768);
    // 32767.4 rounds to 32767, which is within range.
    EXPECT_EQ(LeadingInt16(QStringLiteral("32767.4")), 32767);
    EXPECT_EQ(LeadingInt32(QStringLiteral("99999999999")), std::numeric_limits<qint32>::max());
    // Exponents beyond a double's range still clamp to the right end, and a tiny one gives 0.
    EXPECT_EQ(LeadingInt32(QStringLiteral("-1e400")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(LeadingInt32(QStringLiteral("1e400")), std::numeric_limits<qint32>::max());
    EXPECT_EQ(LeadingInt32(QStringLiteral("1e-400")), 0);
    // A hex value far wider than 32 bits also clamps.
    EXPECT_EQ(LeadingInt32(QStringLiteral("&HFFFFFFFFFFFFFFFFFFFFFFFF")),
              std::numeric_limits<qint32>::max());
    // -0.5 rounds half to even, which gives 0.
    EXPECT_EQ(LeadingInt32(QStringLiteral("-0.5")), 0);
}
