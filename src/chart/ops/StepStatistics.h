#pragma once

#include "chart/model/BarLine.h"

#include <QString>
#include <QStringList>

namespace Voske {

struct ChartHeader;
class ProgressSink;

// The longest combo of each side, counting every stepped row (standard) or
// only the rows on the beats (Little). A Double chart counts both halves
// together as 1P, a row once when either half steps in it.
struct StepCounts
{
    qint32 MaxCombo1P = 0;
    qint32 MaxCombo1PLittle = 0;
    qint32 MaxCombo2P = 0;
    qint32 MaxCombo2PLittle = 0;
    bool operator==(const StepCounts &) const = default;
};

// Counts the chart's steps. Progress "計測中" with one step per line; at the
// end the progress is over and the status reads "計測完了", which the caller
// clears (setStatus with an empty text) once the counts have been shown. An
// empty chart counts 0 and shows no progress.
StepCounts CountSteps(const BarLines &lines, qint32 stepPlayer, ProgressSink &progress);

// The score of a full combo of `count` steps, the i-th step being worth
// 300 x (1 + (i div 4)^2), right-aligned in 26 characters with "," between
// groups of three digits. Exact for every count; a total beyond 20 digits
// grows the text to the left instead of losing digits.
QString FormatScore(qint32 count);

// "1P : 4Combo/Score " followed by the score; player is 1 or 2.
QString ComboLine(int player, qint32 count);

// The texts of the statistics window, in its order.
struct StatisticsTexts
{
    QString player;      // "Player : Single"
    QString mode;        // "Mode : Basic"
    QString level;       // "Level : Simple"
    QString standard1P;
    QString standard2P;
    QString little1P;
    QString little2P;
    QString tempo;       // "Tempo : 150 bpm"
    bool show2P = false; // only a Couple chart shows the 2P lines
};

StatisticsTexts MakeStatisticsTexts(const ChartHeader &header, const StepCounts &counts);

// The lines the statistics window shows for the counts: player, mode, level
// and the visible count lines, one per line, each count line led by the
// label of its group ("通常 " or "Little ").
QStringList StatisticsReport(const ChartHeader &header, const StepCounts &counts);

} // namespace Voske
