#pragma once

#include <QString>
#include <QStringList>

namespace Voske {

// The display and file names of a chart's mode, difficulty and player kind,
// indexed by StepMode, StepDifficulty and StepPlayer.
const QStringList &ModeNames();
const QStringList &DifficultyNames();
const QStringList &PlayerKindNames();

// Look-ups that give empty text for an index outside the table (a level read
// from a file may lie anywhere).
QString ModeName(qint64 index);
QString DifficultyName(qint64 index);
QString PlayerKindName(qint64 index);

} // namespace Voske
