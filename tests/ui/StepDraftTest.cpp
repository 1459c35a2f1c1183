/*
 * Tests the step draft dialog opened from the Step menu, on a main window fixture that can play a
 * song. giveSong writes a synthesised PCM song to a WAV file, sets it on the playback with an
 * offset and waits for it to decode. steppedRows reads back which rows of 1P bars hold steps. The
 * tests check the message shown when the song or the tempo is missing, and how previews, Apply and
 * Cancel act on the document's undo stack.
 */
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/MainWindowFixture.h"
#include "support/SynthSong.h"

#include "audio/WavFile.h"
#include "session/ChartPlayback.h"
#include "ui/dialogs/StepDraftDialog.h"
#include "ui/mainwindow/MainWindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class StepDraftTest : public PlayingMainWindowFixture
{
protected:
    void giveSong(const std::shared_ptr<const Pcm> &pcm, qint32 offsetMs)
    {
        const QString file = path(QStringLiteral("song.wav"));
        // The whole song, from frame 0 to pcm->frames(), is written before being set as the
        // playback's song.
        ASSERT_TRUE(WriteWavFile(file, Mixer(pcm, {}, {}), 0, pcm->frames()));
        ASSERT_TRUE(playback().setSong({file, offsetMs}).isOk());
        // The helper polls for up to 30 seconds until a decoded song is present.
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback().decodedSong() != nullptr; }, 30000));
    }

    template<typename T>
    static T *control(StepDraftDialog &d, const char *name)
    {
        return FindNamed<T>(d, QLatin1String(name));
    }

    // The stepped rows of 1P's bars, as "bar:row" texts.
    QStringList steppedRows() const
    {
        QStringList rows;
        // Only 1P lines count, so 2P steps never appear in the result.
        for (const BarLine &line : window->document().lines())
            for (int r = 0; r < RowCount; ++r)
                if (line.side() == Side1P && line.rowPanels(r))
                    rows << QStringLiteral("%1:%2").arg(line.bar()).arg(r);
        return rows;
    }
};

} // namespace

TEST_F(StepDraftTest, WithoutASongOrATempoTheItemSaysWhyAndShowsNoWindow)
{
    open();
    // The Step menu, and the item with it, needs a bar line.
    setChart(QStringLiteral("120"), {QStringLiteral("#001:1000")});
    // Ok dismisses the message; no dialog should follow.
    prompt.answers = {Answer::Ok};
    item("mnuStepDraft")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].text.contains(QStringLiteral("曲が設定されていません")));

    // Now there is a song but an empty tempo, so the second message must mention the tempo.
    setChart(QString(), {QStringLiteral("#001:1000")});
    giveSong(MakeSilence(12), 0);
    prompt.answers = {Answer::Ok};
    item("mnuStepDraft")->trigger();
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_TRUE(prompt.messages[1].text.contains(QStringLiteral("テンポ")))
        << prompt.messages[1].text.toStdString();
}

// Preview writes the draft into the chart; another preview takes its place;
// Apply keeps it as one step "下書き", and Cancel leaves the chart as it was.
TEST_F(StepDraftTest, PreviewsThroughTheChartAndAppliesOneUndoStep)
{
    open();
    setChart(QStringLiteral("120"), {QStringLiteral("#001:1000")});
    giveSong(MakeSong({120, 0.5, 14, {{Drum::Kick, {0, 8}}, {Drum::Snare, {4, 12}}}}), 500);
    QUndoStack *history = window->document().undoStack();
    // History size before any preview, used to count the steps the dialog adds.
    const int before = history->count();

    whenShown<StepDraftDialog>([&](StepDraftDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmStepDraft"));
        // The chart has no selection, so the selection range is disabled and the from-bar range is
        // the default.
        EXPECT_FALSE(control<QRadioButton>(d, "optSelection")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(d, "optFromBar")->isChecked());
        control<QSpinBox>(d, "txtFromBar")->setValue(2);
        control<QDoubleSpinBox>(d, "txtPerBar")->setValue(2);
        control<QPushButton>(d, "cmdPreview")->click();
        // Bar 1 keeps its one step; from bar 2, the snares, the loudest hits.
        EXPECT_EQ(steppedRows().mid(0, 5), QStringList({"1:0", "2:4", "2:12", "3:4", "3:12"}))
            << steppedRows().join(' ').toStdString();
        // The preview is one undo step on the stack while the dialog is still open.
        EXPECT_EQ(history->count(), before + 1);
        control<QDoubleSpinBox>(d, "txtPerBar")->setValue(4);
        control<QPushButton>(d, "cmdPreview")->click();
        EXPECT_EQ(steppedRows().mid(0, 5), QStringList({"1:0", "2:0", "2:4", "2:8", "2:12"}))
            << steppedRows().join(' ').toStdString();
        // Still one step: the second preview replaced the first rather than adding to it.
        EXPECT_EQ(history->count(), before + 1);
        EXPECT_TRUE(control<QLabel>(d, "lblStatus")->text().contains(QStringLiteral("下書きしました")));
        control<QPushButton>(d, "cmdApply")->click();
    });
    item("mnuStepDraft")->trigger();
    EXPECT_EQ(history->undoText(), QStringLiteral("下書き"));
    const QStringList drafted = steppedRows();
    EXPECT_GT(drafted.size(), 20);
    history->undo();
    EXPECT_EQ(steppedRows(), QStringList{"1:0"});
    history->redo();
    EXPECT_EQ(steppedRows(), drafted);

    // Cancelled after two previews: the chart and its history are as they
    // were, with nothing left to redo.
    const int applied = history->count();
    whenShown<StepDraftDialog>([&](StepDraftDialog &d) {
        // Replace mode changes the preview, so it differs from the draft applied before.
        control<QCheckBox>(d, "chkReplace")->setChecked(true);
        control<QPushButton>(d, "cmdPreview")->click();
        EXPECT_NE(steppedRows(), drafted);
        control<QDoubleSpinBox>(d, "txtPerBar")->setValue(3);
        control<QPushButton>(d, "cmdPreview")->click();
        EXPECT_EQ(history->count(), applied + 1);
        control<QPushButton>(d, "cmdCancel")->click();
    });
    item("mnuStepDraft")->trigger();
    EXPECT_EQ(steppedRows(), drafted);
    EXPECT_EQ(history->undoText(), QStringLiteral("下書き"));
    EXPECT_EQ(history->count(), applied);
    // Cancel removes the preview step itself, so unlike an undo it leaves nothing to redo.
    EXPECT_FALSE(history->canRedo()) << history->redoText().toStdString();
    // The draft applied before is still one step back.
    history->undo();
    EXPECT_EQ(steppedRows(), QStringList{"1:0"});
}
