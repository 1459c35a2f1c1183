#pragma once

// Every section and key of the settings file, declared once with the type of
// its value. Code reads and writes a setting through its declaration, never
// through a literal section or key name.

#include "settings/SettingsFile.h"
#include "base/LeadingNumber.h"
#include "settings/WindowPosition.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace Voske {

// How a value of type T is kept as the text of a settings line.
template<typename T>
struct SettingText;

template<>
struct SettingText<QString>
{
    static QString fromText(const QString &text) { return text; }
    static QString toText(const QString &value) { return value; }
};

// A window edge in twips; nothing when none is stored (the window is centred).
template<>
struct SettingText<std::optional<double>>
{
    static std::optional<double> fromText(const QString &text) { return StoredPosition(text); }
    static QString toText(const std::optional<double> &value)
    {
        return value ? PositionText(*value) : QString();
    }
};

// A whole number; 0 when the text holds none.
template<>
struct SettingText<int>
{
    static int fromText(const QString &text) { return LeadingInt32(text); }
    static QString toText(int value) { return QString::number(value); }
};

// A yes or no, written 1 or 0; any other number reads as yes.
template<>
struct SettingText<bool>
{
    static bool fromText(const QString &text) { return LeadingInt32(text) != 0; }
    static QString toText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
};

// One key of one section.
template<typename T>
struct Setting
{
    const char *section;
    const char *key;

    T read(const QString &file) const
    {
        return SettingText<T>::fromText(
            ReadSetting(file, QLatin1StringView(section), QLatin1StringView(key)));
    }
    Result<void> write(const QString &file, const T &value) const
    {
        return WriteSetting(file, QLatin1StringView(section), QLatin1StringView(key),
                            SettingText<T>::toText(value));
    }
    // For writing several keys at once with WriteSettings.
    SettingEntry entry(const T &value) const
    {
        return {QLatin1StringView(section), QLatin1StringView(key), SettingText<T>::toText(value)};
    }
};

// A section whose keys are chosen at run time (the artist/tempo memory's titles).
struct SettingSection
{
    const char *name;

    QString sectionName() const { return QLatin1StringView(name); }
    QString read(const QString &file, const QString &key) const
    {
        return ReadSetting(file, sectionName(), key);
    }
    SettingEntry entry(const QString &key, const QString &value) const
    {
        return {sectionName(), key, value};
    }
};

namespace Settings {

// The main window: skin, user name, place on the screen.
inline constexpr Setting<QString> Skin{"StartUp", "Skin"};
inline constexpr Setting<QString> UserName{"StartUp", "UserName"};
inline constexpr Setting<std::optional<double>> WindowLeft{"StartUp", "Left"};
inline constexpr Setting<std::optional<double>> WindowTop{"StartUp", "Top"};

// The chart view window: place and size in twips, row height in pixels,
// whether it was open when the program ended.
inline constexpr Setting<std::optional<double>> ChartViewLeft{"ChartView", "Left"};
inline constexpr Setting<std::optional<double>> ChartViewTop{"ChartView", "Top"};
inline constexpr Setting<std::optional<double>> ChartViewWidth{"ChartView", "Width"};
inline constexpr Setting<std::optional<double>> ChartViewHeight{"ChartView", "Height"};
inline constexpr Setting<int> ChartViewZoom{"ChartView", "Zoom"};
inline constexpr Setting<bool> ChartViewOpen{"ChartView", "Open"};
// Read as text: a file without the key keeps the colours on.
inline constexpr Setting<QString> ChartViewQuantColors{"ChartView", "QuantColors"};
inline constexpr Setting<bool> ChartViewFeet{"ChartView", "Feet"};

// The registered programs, as full paths; empty means not registered.
inline constexpr Setting<QString> SimulatorPath{"Application", "QUIV"};
inline constexpr Setting<QString> ChartEditorPath{"Application", "P3XEDIT"};
inline constexpr Setting<QString> UnlinkerPath{"Application", "P3XUNLINKER"};

// The artist/tempo memory, keyed by the song title in upper case.
inline constexpr SettingSection Artist{"Artist"};
inline constexpr SettingSection Tempo{"Tempo"};

// The song of each chart file, keyed by the chart's absolute path: the audio
// file, and the time in it at which bar 1 begins (whole milliseconds).
inline constexpr SettingSection MusicFile{"MusicFile"};
inline constexpr SettingSection MusicOffset{"MusicOffset"};

// Playback: assist tick on ("1", the default when empty) or off ("0"); the
// volumes of song and ticks in percent, 0 to 100 (100 when empty).
inline constexpr Setting<QString> AssistTick{"Playback", "AssistTick"};
inline constexpr Setting<QString> SongVolume{"Playback", "SongVolume"};
inline constexpr Setting<QString> TickVolume{"Playback", "TickVolume"};
// How long a key press takes to reach the program, in milliseconds (0 to
// 500; 0 when empty): record mode counts each press that much earlier.
inline constexpr Setting<int> InputLatency{"Playback", "InputLatency"};
// The speed songs play at in the editor, in percent: 100, 90, 75 or 50 (100
// when empty or anything else). Slower, the song keeps its pitch.
inline constexpr Setting<int> PlaybackRate{"Playback", "Rate"};
// A test play: the judgement windows in ms ("22.5,45,90,135,180") and the
// keys' names, separated by blanks ("D F J K Left Down Up Right").
inline constexpr Setting<QString> PlaytestWindows{"Playtest", "Windows"};
inline constexpr Setting<QString> PlaytestKeys{"Playtest", "Keys"};

// The language of the interface: "ja" or "en"; empty follows the desktop.
// Read once at start, so a change takes effect at the next one.
inline constexpr Setting<QString> InterfaceLanguage{"Option", "Language"};

// The charts opened or saved last, newest first: keys File1 to File8.
inline constexpr SettingSection RecentFiles{"RecentFiles"};

} // namespace Settings

} // namespace Voske
