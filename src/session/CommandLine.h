#pragma once

#include <QStringList>

namespace Voske {

// The chart to open at start-up: the first argument after the program's own
// name, whole, blanks and all (the platform has already split the command
// line); further arguments are ignored. Empty when there is none.
QString ChartPathFromArguments(const QStringList &arguments);

// What the editor does with its command line. Only a first argument of
// exactly "--help" or "--version" is an option; anything else is a chart, so
// "./--help" still opens a file of that name.
enum class StartRequest { OpenEditor, ShowHelp, ShowVersion };
StartRequest StartRequestFromArguments(const QStringList &arguments);

// The editor's --help text; its manual page is made from it.
QString EditorHelpText();

// The --version text of a program of this package, as "voske (QUIV Step
// Editor) 1.0.0" followed by the copyright and licence lines.
QString VersionText(const QString &program);

} // namespace Voske
