/*
 * Tests the music-info dialog by loading a chart document with a header and bar lines, building
 * the dialog over it, and driving its widgets by object name. The dialog also gets a settings file
 * in a temporary directory, a scripted prompt and the last player kind. Each test then checks four
 * things: what reaches the document's header and lines, whether the chart counts as changed, which
 * prompts came up, and what the artist and tempo memory in the settings file holds.
 */
#include "settings/SettingsFile.h"
#include "chart/model/ChartDocument.h"
#include "settings/ArtistTempoMemory.h"
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/Files.h"
#include "ui/dialogs/MusicInfoDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Lines starting with '$' are the ones a confirmed switch to Single removes, and onlyFirstSide is
// exactly bothSides without them.
const QStringList bothSides = {"#001:1000", "#002:2000", "$001:4000", "$003:8000"};
const QStringList onlyFirstSide = {"#001:1000", "#002:2000"};

// The dialog shows difficulty 8 as "Exorbitant" in cboDifficulity, mode 3 as "Another" in
// cboLevel, and player 1 as "Couple", which is index 1 of cboPlayers.
ChartHeader sampleHeader(int player)
{
    ChartHeader h;
    h.songTitle = "Night Rain";
    h.artist = "Someone";
    h.comment = "first try";
    h.mode = 3;
    h.playerKind = PlayerKind(player);
    h.difficulty = 8;
    h.firstVersion = true;
    h.tempo = "140";
    return h;
}

class MusicInfoDialogTest : public ::testing::Test
{
protected:
    // The document is filled before the dialog is built, and the signal is connected before
    // load(), so the kind that load() applies lands in applied. A second call replaces the dialog;
    // the unique_ptr destroys the previous one.
    void open(const ChartHeader &header, const QStringList &lines, bool dirty)
    {
        document.setHeader(header);
        document.setLines(lines);
        dirtyAtOpen = dirty;
        dialog = std::make_unique<MusicInfoDialog>(document, settings, prompt, lastKind);
        QObject::connect(dialog.get(), &MusicInfoDialog::playerKindApplied,
                         [this](int kind) { applied << kind; });
        dialog->load();
    }

    // Shows the dialog as the active window, so focus moves as for a user.
    void showActive()
    {
        // Waiting until the window is active lets Tab and mouse clicks move focus for real, so the
        // title box's focus-out handling runs. A failed ASSERT here only returns from this helper.
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // dir is declared before settings, so it is built first and settings can take its path during
    // member initialization.
    QTemporaryDir dir;
    QString settings = SettingsFilePath(dir.path());
    // The unsaved-changes flag as the main window keeps it: set before the
    // dialog opened, or by what the user does in it.
    bool chartDirty() const { return dirtyAtOpen || dialog->changesChart(); }

    // The dialog is built over this document, and each open() resets its header and lines.
    ChartDocument document;
    int lastKind = PlayerSingle; // as the main window keeps it
    bool dirtyAtOpen = false;
    ScriptedPrompt prompt;
    std::unique_ptr<MusicInfoDialog> dialog;
    QList<int> applied;
};

TEST_F(MusicInfoDialogTest, OpeningKeepsDirtyFlagAndClosingWritesEverythingBack)
{
    // Both passes must leave the dirty state exactly as it was before opening. applied is cleared
    // so the {1} check sees only this opening's signal.
    for (bool dirty : {false, true}) {
        SCOPED_TRACE(dirty);
        applied.clear();
        open(sampleHeader(1), bothSides, dirty);
        EXPECT_EQ(chartDirty(), dirty);
        EXPECT_EQ(FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTitle"))->text(), QStringLiteral("Night Rain"));
        EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboDifficulity"))->currentText(), QStringLiteral("Exorbitant"));
        EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboLevel"))->currentText(), QStringLiteral("Another"));
        EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboPlayers"))->currentText(), QStringLiteral("Couple"));
        EXPECT_TRUE(FindNamed<QPushButton>(*dialog, QStringLiteral("chkFirstVer"))->isChecked());
        EXPECT_EQ(applied, QList<int>{1}); // the main window selects the 1P side
        EXPECT_EQ(dialog->lastPlayerKind(), 1);

        // Mode, difficulty and the 1.0 mark reach the chart without marking it.
        FindNamed<QComboBox>(*dialog, QStringLiteral("cboLevel"))->setCurrentIndex(0);
        FindNamed<QComboBox>(*dialog, QStringLiteral("cboDifficulity"))->setCurrentIndex(0);
        FindNamed<QPushButton>(*dialog, QStringLiteral("chkFirstVer"))->click();
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape); // Esc writes back like the button
        EXPECT_FALSE(dialog->isVisible());
        ChartHeader expected = sampleHeader(1);
        expected.mode = 0;
        expected.difficulty = 0;
        expected.firstVersion = false;
        EXPECT_EQ(document.header(), expected);
        EXPECT_EQ(chartDirty(), dirty);

        // A typed change marks the chart; the close box writes back too.
        open(sampleHeader(1), bothSides, false);
        dialog->show();
        FindNamed<QLineEdit>(*dialog, QStringLiteral("txtComment"))->setText("second try");
        EXPECT_TRUE(chartDirty());
        dialog->close();
        EXPECT_EQ(document.header().comment, QStringLiteral("second try"));
    }
    // Neither pass asks anything, because the header stays Couple and no switch to Single is made.
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(MusicInfoDialogTest, ValuesOutsideTheListsShowNothingAndComeBackUnchanged)
{
    // Difficulty 12, mode -1 and PlayerSolo all fall outside their combo lists. Each combo
    // therefore sits at index -1, and load() emits no kind.
    ChartHeader odd = sampleHeader(1);
    odd.difficulty = 12;
    odd.mode = -1;
    odd.playerKind = PlayerSolo;
    open(odd, onlyFirstSide, false);
    EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboDifficulity"))->currentIndex(), -1);
    EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboLevel"))->currentIndex(), -1);
    EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboPlayers"))->currentIndex(), -1);
    EXPECT_TRUE(applied.isEmpty());
    dialog->show();
    dialog->close();
    // Closing without touching anything writes back a header equal to the odd one, so values the
    // combos cannot show survive.
    EXPECT_EQ(document.header(), odd);

    // Picking an item replaces the odd value.
    open(odd, onlyFirstSide, false);
    // Index 9 replaces only the difficulty; the untouched mode keeps -1.
    FindNamed<QComboBox>(*dialog, QStringLiteral("cboDifficulity"))->setCurrentIndex(9);
    dialog->show();
    dialog->close();
    EXPECT_EQ(document.header().difficulty, 9);
    EXPECT_EQ(document.header().mode, -1);
}

TEST_F(MusicInfoDialogTest, SingleAsksBeforeDeletingThe2PLines)
{
    // shownKind is both the expected cboPlayers index and the last kind emitted. dirtyAfterOpening
    // holds only when the opening prompt itself removed lines.
    struct Case
    {
        const char *name;
        int playerAtOpen;
        int lastKind;      // from the previous opening
        bool userPicksSingle;
        Answer answer;
        QStringList lines;
        int shownKind;
        bool dirtyAfterOpening;
    };
    // In the third case the header says Single but 2P lines exist, so load() asks at once.
    // Answering No keeps the lines and shows lastKind 2; answering Yes removes them, shows 0 and
    // marks the chart.
    const Case cases[] = {
        {"couple, pick single, yes", 1, 0, true, Answer::Yes, onlyFirstSide, 0, false},
        {"couple, pick single, no", 1, 0, true, Answer::No, bothSides, 1, false},
        {"single with 2P lines asks while opening, no", 0, 2, false, Answer::No, bothSides, 2, false},
        {"single with 2P lines asks while opening, yes", 0, 2, false, Answer::Yes, onlyFirstSide, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the dialog receives it when it is built.
        lastKind = c.lastKind;
        prompt.messages.clear();
        // Each case expects exactly one prompt, answered with the case's single scripted answer.
        prompt.answers = {c.answer};
        applied.clear();
        open(sampleHeader(c.playerAtOpen), bothSides, false);
        EXPECT_EQ(chartDirty(), c.dirtyAfterOpening);
        // Up moves cboPlayers from Couple at index 1 to Single at index 0, which triggers the
        // prompt.
        if (c.userPicksSingle)
            QTest::keyClick(FindNamed<QComboBox>(*dialog, QStringLiteral("cboPlayers")), Qt::Key_Up); // Couple -> Single
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_EQ(prompt.messages[0].text,
                  QStringLiteral("2Pサイドのデータは削除されます。\r\nよろしいですか？"));
        EXPECT_EQ(prompt.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(prompt.messages[0].icon, Icon::Exclamation);
        EXPECT_EQ(document.lines(), c.lines);
        EXPECT_EQ(FindNamed<QComboBox>(*dialog, QStringLiteral("cboPlayers"))->currentIndex(), c.shownKind);
        // value(size - 1, -1) yields the last emitted kind, or -1 when nothing was emitted.
        EXPECT_EQ(applied.value(applied.size() - 1, -1), c.shownKind);
        dialog->show();
        dialog->close();
        EXPECT_EQ(document.header().playerKind, c.shownKind);
    }

    // Without 2P lines Single asks nothing.
    prompt.messages.clear();
    applied.clear();
    // With no '$' lines, Single is applied without asking. It emits 1 on load and then 0, and the
    // change marks the chart.
    open(sampleHeader(1), onlyFirstSide, false);
    QTest::keyClick(FindNamed<QComboBox>(*dialog, QStringLiteral("cboPlayers")), Qt::Key_Up);
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(applied, (QList<int>{1, 0}));
    EXPECT_TRUE(chartDirty());
}

TEST_F(MusicInfoDialogTest, LeavingTheTitleFillsArtistAndTempoFromTheMemory)
{
    // Entries are registered under upper-case titles, yet in these cases titles typed in other
    // letter case still found them.
    ASSERT_TRUE(RegisterArtistTempo(settings, "DAWN CHORUS", "Birds", "128"));
    ASSERT_TRUE(RegisterArtistTempo(settings, "NO TEMPO", "Quiet", ""));
    // An entry with an empty tempo fills only the artist, so the tempo box keeps 140. An empty
    // title changes nothing and does not mark the chart.
    struct Case { const char *title; const char *artist; const char *tempo; bool dirty; };
    const Case cases[] = {
        {"dawn chorus", "Birds", "128", true},
        {"No Tempo", "Quiet", "140", true},  // the tempo box keeps its text
        {"", "Someone", "140", false},       // an empty title looks nothing up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ChartHeader header = sampleHeader(1);
        header.songTitle = c.title;
        open(header, onlyFirstSide, false);
        showActive();
        // Tab from a focused title box triggers the lookup that runs on leaving it.
        FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTitle"))->setFocus();
        QTest::keyClick(FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTitle")), Qt::Key_Tab);
        EXPECT_EQ(FindNamed<QLineEdit>(*dialog, QStringLiteral("txtArtist"))->text(), QString::fromUtf8(c.artist));
        EXPECT_EQ(FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTempo"))->text(), QString::fromUtf8(c.tempo));
        EXPECT_EQ(chartDirty(), c.dirty);
        dialog->close();
    }

    // Pressing the close button with the mouse leaves the title box first.
    ChartHeader header = sampleHeader(1);
    header.songTitle = "Dawn Chorus";
    open(header, onlyFirstSide, false);
    showActive();
    FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTitle"))->setFocus();
    QTest::mouseClick(FindNamed<QPushButton>(*dialog, QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(document.header().artist, QStringLiteral("Birds"));
    EXPECT_EQ(document.header().tempo, QStringLiteral("128"));
}

// What the memory cannot keep is refused with the reason, and nothing written.
TEST_F(MusicInfoDialogTest, RegisterRefusesWhatTheMemoryCannotKeep)
{
    // The settings bytes are snapshotted after the existing entry, so any write by the refused
    // registrations would show as a difference at the end.
    ASSERT_TRUE(RegisterArtistTempo(settings, "NIGHT RAIN", "Old", "99"));
    const QByteArray before = ReadBytes(settings);
    open(sampleHeader(1), onlyFirstSide, false);
    const struct { const char *title; const char *artist; const char *message; } cases[] = {
        {"LOVE✓SONG", "A", "曲名の「✓」はファイルに保存できない文字のため、"
                           "アーティスト・テンポを記憶できません。"},
        {"A=B", "A", "この曲名ではアーティスト・テンポを記憶できません。"},
        {"LOVE SONG", "A😀", "「😀」はファイルに保存できない文字のため、"
                            "アーティスト・テンポを記憶できません。"},
    };
    for (const auto &c : cases) {
        FindNamed<QLineEdit>(*dialog, QStringLiteral("txtTitle"))->setText(QString::fromUtf8(c.title));
        FindNamed<QLineEdit>(*dialog, QStringLiteral("txtArtist"))->setText(QString::fromUtf8(c.artist));
        // Each refusal raises one message, answered Ok, and its text must give the specific
        // reason.
        prompt.answers = {Answer::Ok};
        FindNamed<QPushButton>(*dialog, QStringLiteral("cmdRegisterArtistInfo"))->click();
        ASSERT_FALSE(prompt.messages.isEmpty()) << c.title;
        EXPECT_EQ(prompt.messages.last().text, QString::fromUtf8(c.message)) << c.title;
        EXPECT_EQ(prompt.messages.last().icon, Icon::Exclamation);
    }
    EXPECT_EQ(ReadBytes(settings), before);
}

TEST_F(MusicInfoDialogTest, RegisterRemembersBothBoxesWithoutMarkingTheChart)
{
    // Registering with an empty tempo overwrites the stored "99" with an empty value. The artist
    // becomes Someone under the upper-case title, and the chart stays unmarked.
    ASSERT_TRUE(RegisterArtistTempo(settings, "NIGHT RAIN", "Old", "99"));
    ChartHeader noTempo = sampleHeader(1);
    noTempo.tempo.clear();
    open(noTempo, onlyFirstSide, false);
    FindNamed<QPushButton>(*dialog, QStringLiteral("cmdRegisterArtistInfo"))->click();
    EXPECT_FALSE(chartDirty());
    EXPECT_EQ(ReadSetting(settings, "Artist", "NIGHT RAIN"), QStringLiteral("Someone"));
    EXPECT_EQ(ReadSetting(settings, "Tempo", "NIGHT RAIN"), QString());
}

} // namespace
