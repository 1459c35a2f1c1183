#pragma once

#include <QString>
#include <QStringList>

namespace Voske {

class ProgressSink;

// A bar line without a step: nothing but "0" from its sixth character on.
bool IsEmptyBarLine(const QString &line);

// The lines without the empty bar lines; the others stay exactly as they are,
// sorted.
// Progress "Phase 1" (one step per line) and "Phase 2" (one step per line
// and a last one).
QStringList CompressBars(const QStringList &lines, ProgressSink &progress);

} // namespace Voske
