#pragma once

#include "base/FileWrite.h"
#include "base/Platform.h"

#include <QString>

#include <array>

namespace Voske {

// The definition file of one skin directory: which pictures of the directory
// go where, the colour drawn over them and the texts shown when choosing it.
// Every value is kept as text, exactly as read, so that writing a definition
// back changes nothing the user did not touch.
struct SkinDefinition
{
    // [WINDOW]
    QString MainBack;
    QString PrevBack;
    // [ARROW]
    QString LEFT;
    QString BACK;
    QString FRONT;
    QString RIGHT;
    // [Style]
    QString ForeR;
    QString ForeG;
    QString ForeB;
    // [Description]
    QString TITLE;
    QString AUTHOR;
    QString DESCRIPTION;

    bool operator==(const SkinDefinition &) const = default;
};

struct SkinKey
{
    const char *section;
    const char *key;
    QString SkinDefinition::*field;
};

// Every key of the definition file, in the order in which a definition is
// written: ARROW, WINDOW, Description, Style.
extern const std::array<SkinKey, 12> SkinKeys;

inline constexpr const char *SkinDefinitionFileName = "TAWNSKIN.INI";

// The definition file of a skin directory.
QString SkinDefinitionPath(const QString &skinDirectory);

// All twelve keys; a missing directory, file or key reads as empty text.
SkinDefinition ReadSkinDefinition(const QString &skinDirectory);

// Writes all twelve keys in the order of SkinKeys, creating the file when it
// does not exist and leaving every other key of it as it was. Fails when the
// file could not be written or a value could not be stored.
Result<void> WriteSkinDefinition(const QString &skinDirectory, const SkinDefinition &definition);

// One part of the skin colour: the leading number of the value, rounded, 255
// at most; a negative or unreadable value counts as 0.
int SkinColorPart(const QString &value);

RgbColor SkinColor(const SkinDefinition &definition);

// Where a picture named in the definition lies: joined to the skin directory.
// An empty name gives the directory itself, which is never a readable file.
QString SkinPicturePath(const QString &skinDirectory, const QString &pictureName);

} // namespace Voske
