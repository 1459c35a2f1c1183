#pragma once

#include <QString>
#include <QtGlobal>

namespace Voske {

// Reads the number a text begins with, the way every typed or stored number
// of the program is read: blanks, tabs and line feeds are ignored; an optional
// sign, digits, a decimal point, an exponent with E or D; "&H" hexadecimal and
// "&O" octal. Reading stops at the first character that does not fit; a text
// without a number gives 0.
double LeadingNumber(const QString &text);

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// LeadingNumber rounded half-to-even and saturated at the ends of the range.
qint32 LeadingInt32(const QString &text);
qint16 LeadingInt16(const QString &text);

qint32 SaturateToInt32(double value);
qint16 SaturateToInt16(double value);

} // namespace Voske
