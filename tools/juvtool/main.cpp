// juvtool: chart files from the command line, through the editor's own
// reading and writing.

#include "Commands.h"

#include "settings/AppLocations.h"
#include "settings/Language.h"
#include "session/CommandLine.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Voske;
using namespace Voske::Tool;

namespace {

// The editor's settings file: beside the program, or in the user's data
// directory when the program is installed.
QString editorSettingsFile()
{
    QCoreApplication::setApplicationName(QStringLiteral("voske"));
    const AppLocations locations = ResolveAppLocations(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), IsDirectoryWritable);
    return SettingsFilePath(locations.programDirectory);
}

// What a command printed must have reached standard output: on a full disk
// or /dev/full the writes succeed into a buffer and fail only when it is
// flushed, and a script's loop must see that as a failure.
int finished(int code, ToolContext &context)
{
    context.out.flush();
    const bool failed = context.out.status() != QTextStream::Ok || std::fflush(stdout) != 0
                        || std::ferror(stdout);
    if (!failed)
        return code;
    if (!context.standardOutputFailed) {
        context.err << "juvtool: standard output: cannot write: " << std::strerror(errno) << '\n';
        context.err.flush();
    }
    return code == ExitOk ? ExitFailed : code;
}

int run(QCoreApplication &app, ToolContext &context)
{
    QTextStream &out = context.out;
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return UsageError(context, QStringLiteral("no command given"));
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        out << VersionText(QStringLiteral("juvtool"));
        return ExitOk;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")
        || name == QLatin1String("help")) {
        // "juvtool help COMMAND" is "juvtool COMMAND --help".
        if (args.isEmpty()) {
            PrintUsage(out);
            return ExitOk;
        }
        const Command *command = FindCommand(args.first());
        if (!command)
            return UsageError(context, QStringLiteral("unknown command %1").arg(args.first()));
        PrintCommandHelp(out, *command);
        return ExitOk;
    }
    const Command *command = FindCommand(name);
    if (!command)
        return UsageError(context, QStringLiteral("unknown command %1").arg(name));
    // Every command's own help, before its arguments are looked at; after
    // "--", "--help" is a file name.
    for (const QString &arg : std::as_const(args)) {
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--help")) {
            PrintCommandHelp(out, *command);
            return ExitOk;
        }
    }
    context.settingsFile = editorSettingsFile();
    return command->run(args, context);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The environment alone chooses the language, so a script sets it as for
    // any other tool; the editor's menu choice is not looked at.
    const Language language = LanguageOfProcessEnvironment();
    const QStringList translations = TranslationDirectories(QCoreApplication::applicationDirPath());
    const bool translated = InstallTranslation(app, language, translations);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!translated)
        err << MissingTranslationNote(QStringLiteral("juvtool"), language, translations) << '\n';
    const SystemClock clock;
    ToolContext context{out, err, QString(), clock};
    return finished(run(app, context), context);
}
