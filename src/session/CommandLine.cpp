/*
 * Turns the program's argument list into a start request and a chart path, and supplies the --help
 * and --version texts. StartRequestFromArguments and ChartPathFromArguments both read only the
 * argument after the program's own name. An option word must match it exactly, and anything else
 * is taken whole as the chart path.
 */
#include "session/CommandLine.h"

namespace Voske {

QString ChartPathFromArguments(const QStringList &arguments)
{
    // QStringList::value gives an empty QString when the index is out of range, so a command line
    // holding only the program name yields an empty path, not an out-of-bounds read.
    return arguments.value(1);
}

StartRequest StartRequestFromArguments(const QStringList &arguments)
{
    // Only this one position is checked, so "voske chart.JUV --help" opens the editor and never
    // shows help.
    const QString first = arguments.value(1);
    // The comparison is exact and case-sensitive: "--HELP" or "--help=x" falls through to
    // OpenEditor and is treated as a chart name.
    if (first == QLatin1String("--help"))
        return StartRequest::ShowHelp;
    if (first == QLatin1String("--version"))
        return StartRequest::ShowVersion;
    return StartRequest::OpenEditor;
}

QString EditorHelpText()
{
    // Laid out for reading in a terminal and for turning into a manual page:
    // headings end with a colon at the left margin, entries are indented.
    return QStringLiteral(
        "Usage: voske [CHART]\n"
        "  or:  voske --help | --version\n"
        "Edit the step charts of a four-panel dance game, saved as QUIV chart files (.JUV).\n"
        "\n"
        "CHART is the chart file to open. The whole first argument is its name, blanks\n"
        "and all; further arguments are ignored. Without it, or when the file cannot be\n"
        "read, the editor starts with a new chart. For batch work on chart files from\n"
        "the command line, see juvtool(1).\n"
        "\n"
        "The interface is Japanese or English: English when the desktop's language is\n"
        "not Japanese, unless the menu Options, Language (\"オプション\", \"言語\") chooses\n"
        "otherwise; the choice takes effect at the next start.\n"
        "\n"
        "Options:\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "Files:\n"
        "  ~/.local/share/voske/VOSKE.INI\n"
        "                      settings and the artist/tempo memory\n"
        "  ~/.local/share/voske/SKIN/\n"
        "                      skins, one folder each\n"
        "  ~/.local/share/voske/recovery/recovery-N.JUV\n"
        "                      the unsaved chart of each running editor, written every\n"
        "                      minute while it has changes and offered back once at the\n"
        "                      next start after a crash\n"
        "\n"
        "A copy run from its build folder or an unpacked folder keeps the settings and\n"
        "the skins beside the program instead; the recovery files stay where they are.\n");
}

QString VersionText(const QString &program)
{
    // VOSKE_VERSION must expand to a string literal, since it is joined at compile time with the
    // literals around it; the program name passed in is put in front, e.g. "voske" followed by the
    // package title and version.
    return program + QStringLiteral(" (QUIV Step Editor) " VOSKE_VERSION "\n"
                                    "Copyright (c) 2026 QUIV Step Editor developers\n"
                                    "\n"
                                    "License: MIT\n");
}

} // namespace Voske
