// The floor for a command-line start: a bare Qt Core program that reads a file
// and prints its lines, as `juvtool lines` does with a chart. Compare the two
// from outside, whole process against whole process:
//     build/bench/voske_core_floor CHART   vs   build/src/juvtool lines CHART

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QTextStream out(stdout);
    for (const QByteArray &line : file.readAll().split('\n'))
        out << QString::fromLatin1(line.trimmed()) << '\n';
    return 0;
}
