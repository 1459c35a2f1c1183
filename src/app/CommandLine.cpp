/*
 * Picks the start-up chart from the program's argument list.
 */
#include "CommandLine.h"

namespace Voske {

QString ChartPathFromArguments(const QStringList &arguments)
{
    return arguments.value(1);
}

} // namespace Voske
