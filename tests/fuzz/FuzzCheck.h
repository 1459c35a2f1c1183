#pragma once

// What the fuzz targets share: a failed check ends the run loudly, writes go
// to a scratch folder, and settings values are compared as they read back.

#include "settings/SettingsFile.h"
#include "base/Cp932.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Millions of runs: what the address sanitizer holds back of freed memory
// (256 MB unless told) and the allocation stacks it keeps would otherwise
// grow a target's memory past a gigabyte within minutes, with nothing leaked.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=32:malloc_context_size=8";
}

namespace Voske::Fuzz {

// libFuzzer keeps the input that made it fail.
inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// A directory in memory where there is one: every write is synced to disk.
inline const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir(QDir("/dev/shm").exists()
                                       ? QStringLiteral("/dev/shm/voske-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/voske-fuzz-XXXXXX"));
    return dir;
}

// A value as ReadSetting gives it back: in the code page's forms, without
// the blanks and tabs around it, cut at a NUL, without trailing blanks.
inline QString SettingAsRead(const QString &value)
{
    QString text = Cp932Form(value);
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

} // namespace Voske::Fuzz
