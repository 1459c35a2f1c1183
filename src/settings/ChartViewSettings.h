#pragma once

#include "base/FileWrite.h"
#include "settings/SettingsFile.h"

#include <QString>

#include <optional>

namespace Voske {

// The chart view window as the settings file keeps it (section "ChartView"):
// its place and size in twips, its row height in pixels, and whether it was
// open when the program ended, and whether arrows are coloured by beat (key
// "QuantColors").
struct ChartViewSettings
{
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
    int rowHeight = 0; // 0: none stored
    bool open = false;
    bool quantColors = true; // arrows coloured by beat; on unless turned off
    bool feet = false;       // arrows marked with their foot (key "Feet")
    bool operator==(const ChartViewSettings &) const = default;
};

ChartViewSettings ReadChartViewSettings(const QString &settingsFile);
// Writes every key with one replacement of the file.
Result<void> WriteChartViewSettings(const QString &settingsFile, const ChartViewSettings &settings);
// The same keys, to write with others.
QList<SettingEntry> ChartViewSettingEntries(const ChartViewSettings &settings);

} // namespace Voske
