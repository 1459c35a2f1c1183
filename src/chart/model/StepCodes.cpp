/*
 * Converts between the grid's check states and a bar line's hexadecimal step codes. Encoding
 * builds sixteen codes, one per row, with panel p as bit 1 << p. It then drops every other row
 * while all the dropped rows are empty, down to 8 or 4 codes. Decoding takes the first stored line
 * of a side, compresses its sixteen codes the same way and sets each panel from the code on the
 * rows that length reaches. Small helpers read and write single code characters.
 */
#include "chart/model/StepCodes.h"

namespace Voske {

QString BuildStepCodes(const GridState &grid, int side)
{
    QString codes;
    codes.reserve(RowCount);
    for (int row = 0; row < RowCount; ++row) {
        int value = 0;
        // For a side other than 0 or 1 no grid cell is read, so every row stays 0.
        if (side == Side1P || side == Side2P)
            for (int panel = 0; panel < PanelCount; ++panel)
                if (grid.at(side, row, panel))
                    value |= 1 << panel;
        codes.append(StepCodeChar(value));
    }
    return codes;
}

QString CompressStepCodes(const QString &codes)
{
    // Whether every code from `first` on, `step` apart, is an empty row.
    auto allZeroAt = [](const QString &s, int first, int step) {
        for (int i = first; i < s.size(); i += step)
            if (s[i] != u'0')
                return false;
        return true;
    };
    // If any odd-numbered code is non-zero, all sixteen stay. For example, "1000000000000000"
    // halves to "10000000" and then to "1000".
    if (!allZeroAt(codes, 1, 2))
        return codes;
    QString eight;
    for (int i = 0; i < codes.size(); i += 2)
        eight.append(codes[i]);
    if (!allZeroAt(eight, 1, 2))
        return eight;
    QString four;
    for (int i = 0; i < eight.size(); i += 2)
        four.append(eight[i]);
    return four;
}

QString EncodeGridSide(const GridState &grid, int side)
{
    return CompressStepCodes(BuildStepCodes(grid, side));
}

StoredBarGrid DecodeStoredBar(const BarLines &lines, int bar)
{
    StoredBarGrid decoded;
    for (int side = 0; side < SideCount; ++side) {
        const QString codes = CompressStepCodes(ExpandStoredBar(lines, bar, side));
        const int count = int(codes.size());
        decoded.rowsNeeded = qMax(decoded.rowsNeeded, count);
        for (int row = 0; row < RowCount; ++row) {
            // Codes of length count land on every (16 / count)-th row: with four codes, rows 0, 4,
            // 8 and 12 take codes 0 to 3 and the other rows stay empty.
            const bool holdsCode = count > 0 && (row * count) % RowCount == 0;
            const int code = holdsCode ? StepCodeValue(codes[row * count / RowCount]) : 0;
            for (int panel = 0; panel < PanelCount; ++panel)
                decoded.grid.set(side, row, panel, HasPanel(qint16(code), qint16(1 << panel)) == 1);
        }
    }
    return decoded;
}

const BarLine *FirstLineOf(const BarLines &lines, int bar, int side)
{
    // Any side other than the two gives null, so ExpandStoredBar returns sixteen zeros for it.
    if (side != Side1P && side != Side2P)
        return nullptr;
    for (const BarLine &line : lines)
        if (line.side() == side && line.bar() == bar)
            return &line;
    return nullptr;
}

QString ExpandStoredBar(const BarLines &lines, int bar, int side)
{
    const BarLine *line = FirstLineOf(lines, bar, side);
    return line ? line->rowCodes() : QString(RowCount, u'0');
}

bool StartsWithNoCase(const QString &text, const QString &prefix)
{
    if (text.size() < prefix.size())
        return false;
    // Both parts are upper-cased before comparing, so "#date" counts as beginning with "#DATE".
    return text.left(prefix.size()).toUpper() == prefix.toUpper();
}

int HasPanel(qint16 code, qint16 bit)
{
    return (code & bit) != 0 ? 1 : 0;
}

int StepCodeValue(QChar c)
{
    const char16_t u = c.unicode();
    // Digits and the letters A to F in either case give 0 to 15; any other character counts as an
    // empty row.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return 0;
}

QChar StepCodeChar(int value)
{
    // Only the low four bits are used, so 16 gives "0" and 17 gives "1".
    return QLatin1Char("0123456789ABCDEF"[value & 15]);
}

} // namespace Voske
