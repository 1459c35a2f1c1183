/*
 * Reads the number a text begins with, after removing every space, tab and newline anywhere in it.
 * "&H" and "&O" read hexadecimal and octal digits. Otherwise it reads an optional sign, digits, an
 * optional fraction and an E or D exponent, parsed by std::from_chars. Text with no digits gives
 * 0. The Saturate helpers round ties to even and clamp into the 32- or 16-bit range, and
 * LeadingInt32/16 chain the two steps.
 */
#include "base/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Voske {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int digitValue(QChar c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c.unicode() - u'A' + 10;
    // Digits at or above the base end the number. For example, "&O178" reads as octal 17, which is
    // 15.
    return v < base ? v : -1;
}

double readRadix(const QString &s, int pos, int base)
{
    double value = 0;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0)
            break;
        value = value * base + d; // grows to infinity at worst, never wraps
    }
    return value;
}

} // namespace

double LeadingNumber(const QString &text)
{
    QString s;
    s.reserve(text.size());
    // Blanks are dropped even between digits, so "1 2" reads as 12.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);

    if (s.size() >= 2 && s[0] == u'&') {
        const QChar k = s[1].toUpper();
        if (k == u'H')
            return readRadix(s, 2, 16);
        if (k == u'O')
            return readRadix(s, 2, 8);
        // Any other letter after "&" gives 0, as does "&H" with no digits.
        return 0;
    }

    std::string number;
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number += char(s[i++].unicode());
    bool mantissaDigits = false;
    while (i < s.size() && isDigit(s[i])) {
        number += char(s[i++].unicode());
        mantissaDigits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            number += char(s[i++].unicode());
            mantissaDigits = true;
        }
    }
    // A bare sign or "." has no digits and gives 0, not an error.
    if (!mantissaDigits)
        return 0;
    // An exponent letter without digits is ignored, so "2E" and "2E+" both read as 2.
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exponent += char(s[j++].unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }

    double value = 0;
    const char *first = number.data();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    // Overflow is told from underflow by the exponent's sign. For example, "1e400" gives infinity,
    // "-1e400" gives -infinity, and "1e-400" gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero; the sign stays.
        const bool negative = number[0] == '-';
        const bool huge = number.find("e-") == std::string::npos;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            value = -value;
    }
    return value;
}

double RoundHalfEven(double value)
{
    // The default floating-point rounding mode rounds ties to even.
    return std::nearbyint(value);
}

qint32 SaturateToInt32(double value)
{
    const double r = RoundHalfEven(value);
    if (std::isnan(r))
        return 0;
    // Infinity and values such as 2147483647.5, which rounds to 2147483648, clamp to the maximum.
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(r);
}

qint16 SaturateToInt16(double value)
{
    // 32767.5 rounds to the even 32768 and clamps to 32767, while -2.5 rounds to -2.
    const double r = RoundHalfEven(value);
    if (std::isnan(r))
        return 0;
    if (r >= 32767.0)
        return 32767;
    if (r <= -32768.0)
        return -32768;
    return qint16(r);
}

qint32 LeadingInt32(const QString &text) { return SaturateToInt32(LeadingNumber(text)); }
qint16 LeadingInt16(const QString &text) { return SaturateToInt16(LeadingNumber(text)); }

} // namespace Voske
