#pragma once

#include "skin/SkinDefinition.h"

#include <QString>
#include <QStringList>

#include <array>

namespace Voske {

// Skins live in the directory "SKIN" beside the program, one subdirectory per
// skin; the subdirectory's name is the skin's name.
QString SkinRoot(const QString &programDirectory);

// The directory of a skin; the empty name (no skin) gives the root itself.
QString SkinDirectory(const QString &skinRoot, const QString &skinName);

// Every subdirectory of the skin root, whether it holds a definition or not.
// Hidden entries are left out; the order is by name without regard to case,
// so the list looks the same on every file system.
QStringList ListSkinDirectories(const QString &skinRoot);

// The subdirectories that hold a readable definition file: the skins that can
// be chosen. Same order as ListSkinDirectories.
QStringList ListSkins(const QString &skinRoot);

// The entry of the selection list that stands for a skin name: entry 0 (no
// skin) for the empty name, else the first of entries 1 onwards that equals
// the name exactly, letter case included; -1 when none does.
int SkinListIndex(const QStringList &entries, const QString &skinName);

// The six places a skin has a picture for.
enum class SkinSlot { MainBack, PrevBack, Left, Back, Front, Right };

inline constexpr std::array<SkinSlot, 6> AllSkinSlots = {
    SkinSlot::MainBack, SkinSlot::PrevBack, SkinSlot::Left,
    SkinSlot::Back, SkinSlot::Front, SkinSlot::Right};

// The definition value that names the slot's picture.
QString &SlotPicture(SkinDefinition &definition, SkinSlot slot);
const QString &SlotPicture(const SkinDefinition &definition, SkinSlot slot);

bool IsArrowSlot(SkinSlot slot);

// "*.BMP;*.JPG;..." for the backgrounds, "*.ICO;*.CUR" for the arrows.
QString SlotPattern(SkinSlot slot);

// Whether a file name matches one of the ";"-separated patterns, without
// regard to letter case.
bool MatchesPatterns(const QString &fileName, const QString &patterns);

// The files (not directories) of a directory that match the patterns, by name
// without regard to case, each as the directory holds it.
QStringList ListMatchingFiles(const QString &directory, const QString &patterns);

// The first entry equal to the name when both are upper-cased; -1 when none.
int FindNameNoCase(const QStringList &entries, const QString &name);

// A skin can be finished once all four arrows have a picture; the
// backgrounds are optional.
bool ArrowsComplete(const SkinDefinition &definition);

} // namespace Voske
