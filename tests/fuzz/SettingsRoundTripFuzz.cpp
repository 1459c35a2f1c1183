// Any settings file and any entry: what WriteSetting accepts reads back the
// same (as the code page holds it, without the blanks around it and after a
// NUL, which the format drops), and a refused write leaves the file as it was.
//
// Input: the file's bytes, the separator "\xff\xfe\xfd", then section, key
// and value as UTF-16 code units (any unit, unpaired surrogates included)
// separated by U+FFFF.

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"
#include "base/Cp932.h"

#include <QFile>

#include <cstdint>

using namespace Voske;
using namespace Voske::Fuzz;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    check(ReadSetting(file, parts[0], parts[1]) == SettingAsRead(parts[2]),
          "a stored value reads back differently");
    return 0;
}
