/*
 * Checks how a skin's definition file is read, written and turned into a colour. The twelve keys
 * across four sections are found whatever their letter case, a missing directory reads as
 * all-empty, and writing lays the sections and keys out in a fixed order. A batch write must match
 * writing key by key while keeping unknown keys and comments, and colour parts take the leading
 * number clamped to 0 to 255.
 */
#include "settings/SettingsFile.h"
#include "skin/SkinDefinition.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(SkinColorTest, PartsFollowTheLeadingNumberRuleClampedTo0To255)
{
    // Halves go to the even neighbour (254.5 gives 254, 253.5 gives 254), spaces inside are
    // skipped (" 1 2" gives 12), &H reads hex, and overflowing exponents clamp to 255 or 0.
    const struct { const char *value; int part; } cases[] = {
        {"0", 0}, {"128", 128}, {"255", 255}, {"300", 255}, {"40000", 255},
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"-5", 0}, {"-0.4", 0},
        {" 1 2", 12}, {"254.5", 254}, {"253.5", 254}, {"255.5", 255},
        {"&HFF", 255}, {"1E400", 255}, {"-1E400", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkinColorPart(QString::fromUtf8(c.value)), c.part) << c.value;
}

class SkinFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // skin is built from dir, which is declared first and so already exists when this initialiser
    // runs.
    QString skin = dir.filePath("Blue");
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(skin)); }
};

TEST_F(SkinFileTest, ReadsEveryKeyWhateverTheLetterCaseOfSectionsAndKeys)
{
    // Sections and keys come in mixed case with CRLF line ends, to show that matching ignores
    // case.
    WriteBytes(SkinDefinitionPath(skin),
               "[window]\r\nmainback=m.bmp\r\nPREVBACK=p.jpg\r\n"
               "[Arrow]\r\nleft=l.ico\r\nback=b.ico\r\nfront=f.cur\r\nright=r.ico\r\n"
               "[style]\r\nforer=300\r\nforeg=12abc\r\nforeb=\r\n"
               "[DESCRIPTION]\r\ntitle=T\r\nauthor=A\r\ndescription=D\r\n");
    const SkinDefinition d = ReadSkinDefinition(skin);
    const SkinDefinition expected{"m.bmp", "p.jpg", "l.ico", "b.ico", "f.cur", "r.ico",
                                  "300", "12abc", "", "T", "A", "D"};
    EXPECT_EQ(d, expected);
    // ForeR "300" clamps to 255, "12abc" keeps its leading 12, and the empty ForeB gives 0.
    EXPECT_EQ(SkinColor(d), (RgbColor{255, 12, 0}));
}

TEST_F(SkinFileTest, MissingDirectoryReadsAsEmptyKeysAndBlack)
{
    const SkinDefinition d = ReadSkinDefinition(dir.filePath("Gone"));
    EXPECT_EQ(d, SkinDefinition{});
    EXPECT_EQ(SkinColor(d), (RgbColor{0, 0, 0}));
    // An empty picture name points at the directory, never a readable file.
    EXPECT_FALSE(FileExists(SkinPicturePath(skin, "")));
}

TEST_F(SkinFileTest, WritesTheTwelveKeysInOrderSectionBySection)
{
    SkinDefinition d;
    d.LEFT = "l.ico"; d.RIGHT = "r.ico"; d.BACK = "b.ico"; d.FRONT = "f.ico";
    d.TITLE = "青"; d.AUTHOR = "me"; d.ForeR = "1"; d.ForeG = "2"; d.ForeB = "3";
    ASSERT_TRUE(WriteSkinDefinition(skin, d));
    // Sections come out as ARROW, WINDOW, Description, Style with these exact spellings, and the
    // arrows as LEFT, RIGHT, BACK, FRONT rather than in the struct's order; empty fields are still
    // written as "Key=".
    EXPECT_EQ(ReadBytes(SkinDefinitionPath(skin)),
              QByteArray("[ARROW]\r\nLEFT=l.ico\r\nRIGHT=r.ico\r\nBACK=b.ico\r\nFRONT=f.ico\r\n"
                         "[WINDOW]\r\nMainBack=\r\nPrevBack=\r\n"
                         "[Description]\r\nTITLE=\x90\xc2\r\nAUTHOR=me\r\nDESCRIPTION=\r\n"
                         "[Style]\r\nForeR=1\r\nForeG=2\r\nForeB=3\r\n"));
    EXPECT_EQ(ReadSkinDefinition(skin), d);
}

TEST_F(SkinFileTest, OneBatchGivesTheSameFileAsKeyByKeyWrites)
{
    // An existing file with the keys in another order, other keys and a comment.
    const QByteArray existing = "; made by hand\r\n[Style]\r\nForeB=9\r\nExtra=keep\r\n"
                                "[Other]\r\nX=1\r\n[arrow]\r\nright=old.ico\r\n";
    // A second skin gets the same starting file, so the key-by-key writes start from the same
    // bytes.
    const QString other = dir.filePath("Other");
    ASSERT_TRUE(QDir().mkpath(other));
    WriteBytes(SkinDefinitionPath(skin), existing);
    WriteBytes(SkinDefinitionPath(other), existing);

    SkinDefinition d{"m.bmp", "", "l.ico", "b.ico", "f.ico", "r.ico",
                     "10", "20", "30", "Title", "", "Text"};
    ASSERT_TRUE(WriteSkinDefinition(skin, d));
    // Each SkinKeys entry pairs a section and a key with a member pointer, and d.*k.field reads
    // that member of d.
    for (const SkinKey &k : SkinKeys)
        ASSERT_TRUE(WriteSetting(SkinDefinitionPath(other), k.section, k.key, d.*k.field));
    // Byte equality covers the comment, the [Other] section, the lowercase [arrow] section and the
    // order in which new keys are placed.
    EXPECT_EQ(ReadBytes(SkinDefinitionPath(skin)), ReadBytes(SkinDefinitionPath(other)));
    // A key that SkinDefinition does not know survives the batch write.
    EXPECT_EQ(ReadSetting(SkinDefinitionPath(skin), "Style", "Extra"), QStringLiteral("keep"));
    EXPECT_EQ(ReadSkinDefinition(skin), d);
}
