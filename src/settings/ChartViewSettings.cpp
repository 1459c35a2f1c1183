/*
 * Turns the chart view window's keys in the settings file into one ChartViewSettings, and back.
 * Reading cleans out values a window cannot use. Writing builds the whole key list in one place,
 * so a caller can write the keys alone or merge them with other entries into a single file
 * replacement.
 */
#include "settings/ChartViewSettings.h"

#include "settings/SettingsKeys.h"

namespace Voske {

ChartViewSettings ReadChartViewSettings(const QString &file)
{
    ChartViewSettings s;
    s.left = Settings::ChartViewLeft.read(file);
    s.top = Settings::ChartViewTop.read(file);
    s.width = Settings::ChartViewWidth.read(file);
    s.height = Settings::ChartViewHeight.read(file);
    // A size that cannot be a window's counts as none.
    if (s.width && *s.width <= 0)
        s.width.reset();
    if (s.height && *s.height <= 0)
        s.height.reset();
    // A negative zoom is clamped to 0, the value that means no row height is stored. For example,
    // -5 reads as 0.
    s.rowHeight = qMax(0, Settings::ChartViewZoom.read(file));
    s.open = Settings::ChartViewOpen.read(file);
    const QString colors = Settings::ChartViewQuantColors.read(file);
    // QuantColors is read as raw text so that a missing or blank key reads as on. Any other text
    // is parsed as a bool, so only a stored false turns the colours off.
    s.quantColors = colors.trimmed().isEmpty() || SettingText<bool>::fromText(colors);
    s.feet = Settings::ChartViewFeet.read(file);
    return s;
}

Result<void> WriteChartViewSettings(const QString &file, const ChartViewSettings &s)
{
    return WriteSettings(file, ChartViewSettingEntries(s));
}

QList<SettingEntry> ChartViewSettingEntries(const ChartViewSettings &s)
{
    // QuantColors goes out as bool text, matching the text parse in ReadChartViewSettings. Every
    // other field is passed to its key as it is.
    return {Settings::ChartViewLeft.entry(s.left),
                                Settings::ChartViewTop.entry(s.top),
                                Settings::ChartViewWidth.entry(s.width),
                                Settings::ChartViewHeight.entry(s.height),
                                Settings::ChartViewZoom.entry(s.rowHeight),
                                Settings::ChartViewOpen.entry(s.open),
                                Settings::ChartViewQuantColors.entry(
                                    SettingText<bool>::toText(s.quantColors)),
                                Settings::ChartViewFeet.entry(s.feet)};
}

} // namespace Voske
