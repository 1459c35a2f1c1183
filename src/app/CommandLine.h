#pragma once

#include <QStringList>

namespace Voske {

// The chart to open at start-up: the first argument after the program's own
// name, whole, blanks and all (the platform has already split the command
// line); further arguments are ignored. Empty when there is none.
QString ChartPathFromArguments(const QStringList &arguments);

} // namespace Voske
