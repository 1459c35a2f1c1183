#pragma once

#include "base/FileWrite.h"
#include "chart/play/PlayJudge.h"

#include <QString>
#include <QStringList>

namespace Voske {

// A test play as the user set it up (section "Playtest"): the judgement
// windows and the keys, two sets of four (Left, Back, Front, Right): both
// step on 1P, and on a Double chart the second set is 2P's.
struct PlaytestPreferences
{
    TimingWindows windowsMs = DefaultTimingWindows;
    // Key names as menus write them ("D", "Left").
    QStringList keys{QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("K"),
                     QStringLiteral("Left"), QStringLiteral("Down"), QStringLiteral("Up"), QStringLiteral("Right")};
    bool operator==(const PlaytestPreferences &) const = default;
};

constexpr int PlaytestKeyCount = 8;

// Windows that do not widen from the first to the last (each above 0 and up
// to a second), or keys that are not eight different names, read as the
// defaults: a hand-edited file cannot make a play that judges nothing.
PlaytestPreferences ReadPlaytestPreferences(const QString &settingsFile);
Result<void> WritePlaytestPreferences(const QString &settingsFile, const PlaytestPreferences &preferences);

} // namespace Voske
