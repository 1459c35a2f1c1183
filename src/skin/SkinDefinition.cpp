/*
 * Reads and writes a skin's definition file through the settings-file functions, driven by the
 * SkinKeys table. Each row of that table pairs a section and key with the SkinDefinition field
 * that holds its value. Reading goes key by key through ReadSetting, while writing gathers every
 * field into one WriteSettings call. SkinColor turns the three stored colour parts into whole
 * numbers from 0 to 255.
 */
#include "skin/SkinDefinition.h"

#include "settings/SettingsFile.h"
#include "base/LeadingNumber.h"

namespace Voske {

// The declared size of 12 must equal the number of rows given: a missing row would leave a null
// field pointer that both loops dereference.
const std::array<SkinKey, 12> SkinKeys = {{
    {"ARROW", "LEFT", &SkinDefinition::LEFT},
    {"ARROW", "RIGHT", &SkinDefinition::RIGHT},
    {"ARROW", "BACK", &SkinDefinition::BACK},
    {"ARROW", "FRONT", &SkinDefinition::FRONT},
    {"WINDOW", "MainBack", &SkinDefinition::MainBack},
    {"WINDOW", "PrevBack", &SkinDefinition::PrevBack},
    {"Description", "TITLE", &SkinDefinition::TITLE},
    {"Description", "AUTHOR", &SkinDefinition::AUTHOR},
    {"Description", "DESCRIPTION", &SkinDefinition::DESCRIPTION},
    {"Style", "ForeR", &SkinDefinition::ForeR},
    {"Style", "ForeG", &SkinDefinition::ForeG},
    {"Style", "ForeB", &SkinDefinition::ForeB},
}};

QString SkinDefinitionPath(const QString &skinDirectory)
{
    return JoinPath(skinDirectory, QString::fromLatin1(SkinDefinitionFileName));
}

SkinDefinition ReadSkinDefinition(const QString &skinDirectory)
{
    const QString file = SkinDefinitionPath(skinDirectory);
    SkinDefinition definition;
    // Each key opens and reads the file again, since ReadSetting does so on every call.
    for (const SkinKey &k : SkinKeys)
        definition.*k.field = ReadSetting(file, QString::fromLatin1(k.section),
                                          QString::fromLatin1(k.key));
    return definition;
}

Result<void> WriteSkinDefinition(const QString &skinDirectory, const SkinDefinition &definition)
{
    // One replacement of the file gives the same text as writing the keys one
    // by one, and the file is never seen with only some of them written.
    QList<SettingEntry> entries;
    for (const SkinKey &k : SkinKeys)
        entries.append({QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                        definition.*k.field});
    return WriteSettings(SkinDefinitionPath(skinDirectory), entries);
}

int SkinColorPart(const QString &value)
{
    // Rounding is half to even, so "127.5" and "128.5" both give 128. A negative value gives 0,
    // and 300 gives 255.
    const double part = RoundHalfEven(LeadingNumber(value));
    if (!(part > 0)) // also a value that is not a number
        return 0;
    return part > 255 ? 255 : int(part);
}

RgbColor SkinColor(const SkinDefinition &definition)
{
    return {SkinColorPart(definition.ForeR), SkinColorPart(definition.ForeG),
            SkinColorPart(definition.ForeB)};
}

QString SkinPicturePath(const QString &skinDirectory, const QString &pictureName)
{
    return JoinPath(skinDirectory, pictureName);
}

} // namespace Voske
