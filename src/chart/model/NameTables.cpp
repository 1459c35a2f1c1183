/*
 * Keeps one shared name list each for mode, difficulty and player kind, built on first use as
 * function-local statics. It also offers look-ups by index that give empty text for an index
 * outside the list.
 */
#include "chart/model/NameTables.h"

namespace Voske {

const QStringList &ModeNames()
{
    static const QStringList names{QStringLiteral("Normal"), QStringLiteral("Hard"),
                                   QStringLiteral("Basic"), QStringLiteral("Another"),
                                   QStringLiteral("Maniac")};
    return names;
}

// Index 0 holds an empty name, so difficulty 0 shows as empty text, just like an index outside the
// table; the ten entries cover indices 0 to 9.
const QStringList &DifficultyNames()
{
    // "Exborbitant" is the spelling the statistics window has always shown.
    static const QStringList names{QString(),
                                   QStringLiteral("Simple"),
                                   QStringLiteral("Moderate"),
                                   QStringLiteral("Ordinary"),
                                   QStringLiteral("Superior"),
                                   QStringLiteral("Marvelous"),
                                   QStringLiteral("Genuine"),
                                   QStringLiteral("Paramount"),
                                   QStringLiteral("Exborbitant"),
                                   QStringLiteral("????????")};
    return names;
}

const QStringList &PlayerKindNames()
{
    // Indexed by PlayerKind.
    static const QStringList names{QStringLiteral("Single"), QStringLiteral("Couple"),
                                   QStringLiteral("Double"), QStringLiteral("SOLO")};
    return names;
}

namespace {
QString lookUp(const QStringList &table, qint64 index)
{
    // The index is checked as a 64-bit value before the cast to int, so 4294967297 is rejected
    // instead of wrapping to 1.
    return index >= 0 && index < table.size() ? table[int(index)] : QString();
}
} // namespace

// Each wrapper only picks its table: ModeName(2) gives "Basic", while ModeName(5) gives empty
// text.
QString ModeName(qint64 index) { return lookUp(ModeNames(), index); }
QString DifficultyName(qint64 index) { return lookUp(DifficultyNames(), index); }
QString PlayerKindName(qint64 index) { return lookUp(PlayerKindNames(), index); }

} // namespace Voske
