/*
 * Finds the skins under the program's skin root and maps the six picture slots of a definition to
 * files. All directory listings go through one helper that drops "." and ".." and sorts by name
 * without regard to case, so ListSkins keeps the order of ListSkinDirectories and only filters it.
 * The slot helpers choose a definition field and a file-name pattern for each slot.
 * MatchesPatterns and ListMatchingFiles turn those patterns into wildcard matches that ignore
 * case.
 */
#include "skin/SkinDirectories.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QRegularExpression>

namespace Voske {

QString SkinRoot(const QString &programDirectory)
{
    return JoinPath(programDirectory, QStringLiteral("SKIN"));
}

QString SkinDirectory(const QString &skinRoot, const QString &skinName)
{
    return JoinPath(skinRoot, skinName);
}

namespace {

QStringList listEntries(const QString &directory, QDir::Filters kind)
{
    // An empty path would make QDir look at the current directory, so an empty path gives an empty
    // list instead.
    if (directory.isEmpty())
        return {};
    return QDir(directory).entryList(kind | QDir::NoDotAndDotDot,
                                     QDir::Name | QDir::IgnoreCase);
}

} // namespace

QStringList ListSkinDirectories(const QString &skinRoot)
{
    return listEntries(skinRoot, QDir::Dirs);
}

QStringList ListSkins(const QString &skinRoot)
{
    QStringList skins;
    for (const QString &name : ListSkinDirectories(skinRoot)) {
        // A subdirectory counts as a skin only when its definition file exists. For example,
        // SKIN/Blue without that file is listed by ListSkinDirectories but not here.
        if (FileExists(SkinDefinitionPath(SkinDirectory(skinRoot, name))))
            skins << name;
    }
    return skins;
}

int SkinListIndex(const QStringList &entries, const QString &skinName)
{
    // The empty name means "no skin", which is entry 0; an empty list has no such entry, so the
    // result is -1.
    if (skinName.isEmpty())
        return entries.isEmpty() ? -1 : 0;
    // The search starts at 1, so entry 0, the "no skin" entry, is never matched to a real name.
    for (int i = 1; i < entries.size(); ++i) {
        if (entries[i] == skinName)
            return i;
    }
    return -1;
}

QString &SlotPicture(SkinDefinition &definition, SkinSlot slot)
{
    switch (slot) {
    case SkinSlot::MainBack: return definition.MainBack;
    case SkinSlot::PrevBack: return definition.PrevBack;
    case SkinSlot::Left: return definition.LEFT;
    case SkinSlot::Back: return definition.BACK;
    case SkinSlot::Front: return definition.FRONT;
    // Right breaks out of the switch, so the function returns after it on every path; any value
    // outside the five cases above also yields RIGHT.
    case SkinSlot::Right: break;
    }
    return definition.RIGHT;
}

const QString &SlotPicture(const SkinDefinition &definition, SkinSlot slot)
{
    // The const overload reuses the switch above; the cast only lets it pick the field, and the
    // reference it returns is const again.
    return SlotPicture(const_cast<SkinDefinition &>(definition), slot);
}

bool IsArrowSlot(SkinSlot slot)
{
    // Only the two backgrounds are not arrows, so the other four slots take icon or cursor files.
    return slot != SkinSlot::MainBack && slot != SkinSlot::PrevBack;
}

QString SlotPattern(SkinSlot slot)
{
    return IsArrowSlot(slot) ? QStringLiteral("*.ICO;*.CUR")
                             : QStringLiteral("*.BMP;*.JPG;*.JPE;*.JPEG;*.WMF;*.EMF");
}

bool MatchesPatterns(const QString &fileName, const QString &patterns)
{
    // Empty pieces from a doubled or trailing ";" are skipped, and each piece is trimmed, so
    // "*.ICO; *.CUR" matches "a.cur". The wildcard must cover the whole name, so "X.ICO.BAK" does
    // not match "*.ICO".
    for (const QString &pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QRegularExpression re(
            QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
            QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QStringList ListMatchingFiles(const QString &directory, const QString &patterns)
{
    QStringList files;
    // Only files are tested, so a directory named "A.BMP" is left out.
    for (const QString &name : listEntries(directory, QDir::Files)) {
        if (MatchesPatterns(name, patterns))
            files << name;
    }
    return files;
}

int FindNameNoCase(const QStringList &entries, const QString &name)
{
    // Both sides are upper-cased, so "left.ico" finds "LEFT.ICO"; when several entries match, the
    // first one wins.
    const QString wanted = name.toUpper();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].toUpper() == wanted)
            return i;
    }
    return -1;
}

bool ArrowsComplete(const SkinDefinition &definition)
{
    return !definition.LEFT.isEmpty() && !definition.BACK.isEmpty()
        && !definition.FRONT.isEmpty() && !definition.RIGHT.isEmpty();
}

} // namespace Voske
