/*
 * Reads and writes the test play settings: the judgement windows as comma-separated milliseconds
 * and the eight keys as space-separated names. Each of the two values is checked on its own when
 * read, and anything unusable keeps that field's default while the other field still reads.
 * Writing stores both keys with one replacement of the settings file.
 */
#include "settings/PlaytestSettings.h"

#include "settings/SettingsKeys.h"

#include <QSet>

namespace Voske {

namespace {

// The upper bound of any window, one second.
constexpr double WidestWindowMs = 1000;

std::optional<TimingWindows> windowsFromText(const QString &text)
{
    // Empty parts are skipped, so "10,,20" counts as two parts. Any count other than
    // TimingWindowCount is rejected.
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    if (parts.size() != TimingWindowCount)
        return std::nullopt;
    TimingWindows windows{};
    double before = 0;
    for (int i = 0; i < TimingWindowCount; ++i) {
        bool ok = false;
        const double ms = parts[i].trimmed().toDouble(&ok);
        // Each value must be above the one before it, starting from 0. For example, "20,40,40"
        // fails at the third value, and a NaN fails the "greater than" test.
        if (!ok || !(ms > before) || ms > WidestWindowMs)
            return std::nullopt;
        windows[size_t(i)] = before = ms;
    }
    return windows;
}

QString windowsText(const TimingWindows &windows)
{
    QStringList parts;
    // QString::number keeps six significant digits, so 33.3333333 is written as "33.3333".
    for (double ms : windows)
        parts << QString::number(ms);
    return parts.join(u',');
}

bool usableKeys(const QStringList &keys)
{
    // There must be exactly eight names, none of them empty and none repeated. The comparison is
    // case-sensitive, so "d" and "D" count as different names.
    if (keys.size() != PlaytestKeyCount)
        return false;
    QSet<QString> seen;
    for (const QString &key : keys) {
        if (key.isEmpty() || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

} // namespace

PlaytestPreferences ReadPlaytestPreferences(const QString &file)
{
    PlaytestPreferences p;
    if (const std::optional<TimingWindows> windows = windowsFromText(Settings::PlaytestWindows.read(file)))
        p.windowsMs = *windows;
    // Names are separated by single spaces, so runs of blanks collapse and the same join/split
    // pair is used for writing.
    QStringList keys = Settings::PlaytestKeys.read(file).split(u' ', Qt::SkipEmptyParts);
    if (usableKeys(keys))
        p.keys = keys;
    return p;
}

Result<void> WritePlaytestPreferences(const QString &file, const PlaytestPreferences &p)
{
    return WriteSettings(file, {Settings::PlaytestWindows.entry(windowsText(p.windowsMs)),
                                Settings::PlaytestKeys.entry(p.keys.join(u' '))});
}

} // namespace Voske
