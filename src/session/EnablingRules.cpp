/*
 * Derives, as plain values, which chart commands and side choices the main window enables, from
 * the chart's player kind, its line count and whether the grid and a song are available.
 */
#include "session/EnablingRules.h"

#include "chart/model/ChartDocument.h"

namespace Voske {

ChartRules ChartRulesFor(qint32 playerKind, qsizetype lineCount, bool gridEnabled, bool hasSong)
{
    ChartRules rules;
    rules.stepMenu = lineCount > 0 || hasSong;
    rules.only2P = playerKind == PlayerCouple;
    rules.bothSides = HasTwoSides(playerKind);
    rules.turns = playerKind != PlayerDouble && gridEnabled;
    return rules;
}

SidesOffered SidesOfPlayerKind(qint32 playerKind)
{
    SidesOffered sides;
    sides.only1P = playerKind != PlayerDouble;
    // Every kind but Single and Solo offers the 2P side.
    sides.only2P = playerKind != PlayerSingle && playerKind != PlayerSolo;
    sides.bothSides = sides.only2P;
    // A Double chart starts with both sides chosen; every other kind starts with 1P only, even a
    // Couple chart, which also offers 2P and both sides.
    sides.chosen = playerKind == PlayerDouble ? SideChoice::Both : SideChoice::Only1P;
    return sides;
}

} // namespace Voske
