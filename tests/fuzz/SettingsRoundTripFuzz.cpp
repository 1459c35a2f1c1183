// Any settings file and any entry: what WriteSetting accepts reads back the
// same (as the code page holds it, without the blanks around it and after a
// NUL, which the format drops), and a refused write leaves the file as it was.
//
// Input: the file's bytes, the separator "\xff\xfe\xfd", then section, key
// and value as UTF-16 code units (any unit, unpaired surrogates included)
// separated by U+FFFF.

#include "app/CommonModule.h"
#include "app/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Voske;

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "SettingsRoundTripFuzz: %s\n", what);
        std::abort();
    }
}

// A directory in memory where there is one: every write is synced to disk.
const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir(QDir("/dev/shm").exists()
                                       ? QStringLiteral("/dev/shm/voske-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/voske-fuzz-XXXXXX"));
    return dir;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString trimmedAsRead(QString text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    text = CutAtNul(text);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf("\xff\xfe\xfd");
    if (split < 0)
        return 0;
    const QByteArray before = input.left(split);
    const QByteArray units = input.mid(split + 3);
    const QStringList parts =
        QString(reinterpret_cast<const QChar *>(units.constData()), units.size() / 2)
            .split(QChar(0xFFFF));
    if (parts.size() != 3)
        return 0;

    const QString file = scratch().filePath(QStringLiteral("VOSKE.INI"));
    {
        QFile out(file);
        check(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(before) == before.size(),
              "cannot prepare the settings file");
    }
    if (!WriteSetting(file, parts[0], parts[1], parts[2])) {
        check(fileBytes(file) == before, "a refused write changed the file");
        return 0;
    }
    check(ReadSetting(file, parts[0], parts[1]) == trimmedAsRead(Cp932Form(parts[2])),
          "a stored value reads back differently");
    return 0;
}
