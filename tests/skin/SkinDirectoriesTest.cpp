/*
 * Checks how skins are found beside the program. The root is a SKIN directory in the program
 * directory, every visible subdirectory is a skin directory, and only those with a readable
 * definition count as skins, both lists sorted without regard to case. The tests also cover the
 * list index for a skin name, the file patterns each picture slot accepts, listing a directory's
 * matching files, finding a stored name in another case, and that the arrows alone decide whether
 * a definition is complete.
 */
#include "settings/SettingsFile.h"
#include "skin/SkinDirectories.h"
#include "support/Files.h"
#include "support/ProgramDirectory.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

class SkinRootTest : public ProgramDirectoryTest
{
protected:
    // dir belongs to the ProgramDirectoryTest base, which is built before this member is
    // initialised.
    QString root = SkinRoot(dir.path());

    void makeDir(const QString &name) { ASSERT_TRUE(QDir().mkpath(JoinPath(root, name))); }
    void makeSkin(const QString &name)
    {
        makeDir(name);
        // A definition with one key is enough to make the directory a skin.
        WriteBytes(SkinDefinitionPath(JoinPath(root, name)), "[Description]\r\nTITLE=x\r\n");
    }
};

TEST_F(SkinRootTest, RootIsSkinBesideTheProgram)
{
    EXPECT_EQ(root, dir.path() + "/SKIN");
    EXPECT_EQ(SkinDirectory(root, "Blue"), dir.path() + "/SKIN/Blue");
}

TEST_F(SkinRootTest, OnlyDirectoriesWithAReadableDefinitionAreSkins)
{
    // A root that does not exist lists no skins and raises no error.
    EXPECT_TRUE(ListSkins(root).isEmpty()); // no root at all
    makeSkin("blue");
    makeSkin("Aqua");
    makeSkin("Zebra");
    makeDir("NoDefinition");
    makeDir(".hidden");
    WriteBytes(JoinPath(root, "PlainFile"), "[Description]\r\nTITLE=x\r\n");
    WriteBytes(JoinPath(root, "TAWNSKIN.INI"), "");
    // The definition path is itself a directory here, so the definition cannot be read even though
    // something exists at that path.
    makeDir("DefinitionIsADirectory/TAWNSKIN.INI");

    // Plain files and the dot-directory are left out, and "blue" sorts between "Aqua" and the D
    // names because case is ignored.
    EXPECT_EQ(ListSkinDirectories(root),
              QStringList({"Aqua", "blue", "DefinitionIsADirectory", "NoDefinition", "Zebra"}));
    EXPECT_EQ(ListSkins(root), QStringList({"Aqua", "blue", "Zebra"}));
}

TEST(SkinListIndexTest, EmptyNameIsEntryZeroOthersMatchExactlyFromEntryOne)
{
    // Entry zero is the "no skin" entry; "Aqua" appears twice, and the first match wins.
    const QStringList entries{"(None)", "Aqua", "blue", "Aqua"};
    // "(None)" gives -1 because a name is searched for only from entry one; matching is exact, so
    // case and trailing blanks count.
    const struct { const char *name; int index; } cases[] = {
        {"", 0}, {"Aqua", 1}, {"blue", 2}, {"Blue", -1}, {"AQUA", -1}, {"Gone", -1},
        {"(None)", -1}, {"Aqua ", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkinListIndex(entries, QString::fromUtf8(c.name)), c.index) << c.name;
}

TEST(SkinSlotTest, PatternsMatchWithoutRegardToCase)
{
    // A bare ".ico" matches the arrow slots, while "bmp" with no dot and "j.bmp.txt" match
    // nothing: the extension must end the name.
    const struct { const char *file; bool background; bool arrow; } cases[] = {
        {"a.bmp", true, false}, {"A.BMP", true, false}, {"b.Jpg", true, false},
        {"c.jpe", true, false}, {"d.JPEG", true, false}, {"e.wmf", true, false},
        {"f.Emf", true, false}, {"g.ico", false, true}, {"H.CUR", false, true},
        {"i.txt", false, false}, {"bmp", false, false}, {"j.bmp.txt", false, false},
        {"k.icon", false, false}, {".ico", false, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MatchesPatterns(c.file, SlotPattern(SkinSlot::MainBack)), c.background) << c.file;
        EXPECT_EQ(MatchesPatterns(c.file, SlotPattern(SkinSlot::PrevBack)), c.background) << c.file;
        for (SkinSlot arrow : {SkinSlot::Left, SkinSlot::Back, SkinSlot::Front, SkinSlot::Right})
            EXPECT_EQ(MatchesPatterns(c.file, SlotPattern(arrow)), c.arrow) << c.file;
    }
}

TEST_F(SkinRootTest, SlotFileListHoldsMatchingFilesOnlyAsNamedOnDisk)
{
    // A directory named like a cursor file must not be listed as a picture.
    makeDir("S/sub.ico");
    for (const char *name : {"Left.ICO", "back.cur", "main.Bmp", "notes.txt", "z.jpe"})
        WriteBytes(JoinPath(JoinPath(root, "S"), name), "x");
    const QString dir = JoinPath(root, "S");
    // Names keep their case on disk, sort ignoring case, and .cur files count as arrows.
    EXPECT_EQ(ListMatchingFiles(dir, SlotPattern(SkinSlot::Left)),
              QStringList({"back.cur", "Left.ICO"}));
    EXPECT_EQ(ListMatchingFiles(dir, SlotPattern(SkinSlot::MainBack)),
              QStringList({"main.Bmp", "z.jpe"}));
    // A missing directory lists nothing, even under the catch-all pattern.
    EXPECT_TRUE(ListMatchingFiles(JoinPath(root, "Gone"), "*.*").isEmpty());
}

TEST(SkinSlotTest, StoredNamesAreFoundInOtherCaseAndArrowsDecideFinishing)
{
    const QStringList files{"a.ico", "Left.ICO", "left.ico"};
    // The first match ignoring case wins: index 1, though "left.ico" at 2 also matches.
    EXPECT_EQ(FindNameNoCase(files, "LEFT.ico"), 1);
    EXPECT_EQ(FindNameNoCase(files, "right.ico"), -1);
    EXPECT_EQ(FindNameNoCase(files, ""), -1);

    SkinDefinition d;
    d.MainBack = "m.bmp";
    d.TITLE = "t";
    // Any three arrows are not enough; background and title play no part.
    for (SkinSlot slot : {SkinSlot::Left, SkinSlot::Back, SkinSlot::Front}) {
        SlotPicture(d, slot) = "x.ico";
        EXPECT_FALSE(ArrowsComplete(d));
    }
    SlotPicture(d, SkinSlot::Right) = "r.ico";
    EXPECT_TRUE(ArrowsComplete(d));
    // SlotPicture returns a reference into the definition, so assigning through it changes RIGHT
    // itself.
    EXPECT_EQ(d.RIGHT, QStringLiteral("r.ico"));
    EXPECT_EQ(SlotPicture(d, SkinSlot::MainBack), QStringLiteral("m.bmp"));
}
