/*
 * Connects the Song, Step and Option menu items of the main window to their actions. Items that
 * change the chart run inside ChartHistory::record with a command type that names the change, so
 * undo can take it back. Whole-chart edits of the bar lines go through editLines, which wraps the
 * operation in the window's long-operation runner. Several items return at once while the window
 * is busy. The Option items open the dialogs for skins, imports and registered apps, and start
 * external programs through the window's launcher.
 */
#include "MenuCommands.h"

#include "ChartHistory.h"
#include "EditCommands.h"
#include "Questions.h"
#include "SkinPainter.h"
#include "frmAboutStep.h"
#include "frmBarPreview.h"
#include "frmCopyBars.h"
#include "frmINIFileInporter.h"
#include "frmMain.h"
#include "frmMusicInfo.h"
#include "frmRegisterApp.h"
#include "frmSelectSkin.h"
#include "frmSkinMaker.h"
#include "app/CommonModule.h"
#include "app/ExternalApps.h"
#include "app/SettingsKeys.h"
#include "chart/BarPreview.h"
#include "chart/CompressBars.h"
#include "chart/ConvertToCouple.h"
#include "chart/CopyBars.h"
#include "chart/SlideBars.h"
#include "chart/StepStatistics.h"

#include <QAction>
#include <QPushButton>

namespace Voske {

namespace {

// Runs a whole-chart operation on the bar lines as a long operation and
// records it for undo. The chart is marked changed whenever the operation
// runs, also when nothing moved.
template<typename Command>
void editLines(frmMain &w, QAction *item,
               const std::function<QStringList(const QStringList &, ProgressSink &)> &operation)
{
    ChartDocument &document = w.document();
    // record compares the chart and the unsaved-changes flag before and after the edit, so the
    // setDirty below makes even an unchanged result into an undo entry.
    w.history().record<Command>([&] {
        w.runLongOperation(item, [&](ProgressSink &progress) {
            // The operation reads the current lines, and its result replaces all of them.
            document.setLines(operation(document.lines(), progress));
            document.setDirty(true);
        });
    });
}

} // namespace

void InstallSongMenu(frmMain &w)
{
    w.setCommand(w.mnuSongEditInfo, [&w] {
        if (w.isBusy())
            return;
        w.history().record<SongInfoCommand>([&w] {
            // The callback receives the chosen kind of chart, where 0 is Single.
            frmMusicInfo::run(w.document(), w.settingsFilePath(), w.prompt(), &w, [&w](int kind) {
                // Single hides 2P and offers the conversion again; the others the reverse.
                w.opt1PSide->setChecked(true);
                w.opt2PSide->setEnabled(kind != 0);
                w.setItemEnabled(w.mnuStepConvertToCouple, kind == 0);
            });
        });
    });
}

void InstallStepMenu(frmMain &w)
{
    w.setCommand(w.mnuStepSlide, [&w] {
        if (w.isBusy())
            return;
        // An empty result means the question was cancelled, and nothing is recorded.
        const std::optional<qint16> amount = AskSlideAmount(w.prompt());
        if (!amount)
            return;
        // The amount is captured by reference; it lives until editLines has returned.
        editLines<SlideBarsCommand>(w, w.mnuStepSlide, [&](const QStringList &lines, ProgressSink &p) {
            return SlideBars(lines, *amount, p).lines;
        });
    });

    w.setCommand(w.mnuStepBarCopy, [&w] {
        if (w.isBusy())
            return;
        // The dialog is given the player setting of the current header.
        const CopyBarsFields fields = frmCopyBars::ask(w.document().header().StepPlayer, &w);
        if (fields.CopyCanceled)
            return;
        editLines<CopyBarsCommand>(w, w.mnuStepBarCopy, [&](const QStringList &lines, ProgressSink &p) {
            return CopyBars(lines, fields, p).lines;
        });
    });

    w.setCommand(w.mnuStepCompress, [&w] {
        editLines<CompressCommand>(w, w.mnuStepCompress, [](const QStringList &lines, ProgressSink &p) {
            return CompressBars(lines, p).lines;
        });
    });

    w.setCommand(w.mnuStepConvertToCouple, [&w] {
        if (w.isBusy())
            return;
        // The item stays off afterwards until the song dialog chooses Single again.
        w.setItemEnabled(w.mnuStepConvertToCouple, false);
        ChartDocument &document = w.document();
        w.history().record<ConvertToCoupleCommand>([&] {
            w.runLongOperation(w.mnuStepConvertToCouple, [&](ProgressSink &progress) {
                document.setLines(ConvertSingleToCouple(document.lines(), progress).lines);
                ChartHeader header = document.header();
                // The player count is set to 1 in the same long operation as the conversion of the
                // lines.
                header.StepPlayer = 1;
                document.setHeader(header);
                document.setDirty(true);
            });
        });
    });

    w.setCommand(w.mnuStepAbout, [&w] {
        w.runLongOperation(w.mnuStepAbout, [&w](ProgressSink &progress) {
            // The counts depend on the header's StepPlayer as well as on the lines.
            const StepCounts counts =
                CountSteps(w.document().lines(), w.document().header().StepPlayer, progress);
            // The window shows while "計測完了" stands; its item stays off meanwhile.
            frmAboutStep::run(w.document().header(), counts, &w);
            // The status text is cleared only after frmAboutStep::run has returned.
            progress.setStatus(QString());
        });
    });

    w.setCommand(w.mnuStepBarPreview, [&w] {
        // The item is off while the preview runs; afterwards it follows the enabled state of
        // cmdInput, not simply true.
        w.mnuStepBarPreview->setEnabled(false);
        frmBarPreview::run(MakeBarPreviewCodes(w.gridState(), w.document().lines(), w.txtBar->text()),
                           LoadPreviewSkin(w.SkinDirPrefix, w.SkinSelected), &w);
        w.mnuStepBarPreview->setEnabled(w.cmdInput->isEnabled());
    });
}

void InstallOptionMenu(frmMain &w)
{
    w.setCommand(w.mnuOptionSkinsel, [&w] {
        // The dialog's result replaces the chosen skin, which is applied and then saved; when the
        // save fails, the failure is reported but the skin stays applied.
        w.SkinSelected = frmSelectSkin::run(w.programDirectory(), w.SkinSelected, &w);
        w.ApplySkinToMainWindow();
        if (const FileWriteResult written = Settings::Skin.write(w.settingsFilePath(), w.SkinSelected);
            !written)
            ReportWriteFailure(w.prompt(), written.error);
    });
    w.setCommand(w.mnuOptionSkinMaker, [&w] {
        frmSkinMaker::run(w.programDirectory(), w.prompt(), &w);
    });
    w.setCommand(w.mnuOptionImportINIFile, [&w] {
        frmINIFileInporter::run(w.settingsFilePath(), w.prompt(), &w);
    });
    w.setCommand(w.mnuOptionRegisterApp, [&w] {
        frmRegisterApp::run(w.settingsFilePath(), w.prompt(), &w);
        // The app menus are rebuilt because the dialog may have changed the registered apps.
        w.RefreshAppMenus();
    });

    // The launcher is looked up once, when the menu is installed, and each launch item captures
    // it.
    Launcher &launcher = *w.services().launcher;
    w.setCommand(w.mnuOptionQUIVBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootSimulator(launcher, w.registeredApps()));
    });
    w.setCommand(w.mnuOptionP3XUnlinkerBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootUnlinker(launcher, w.registeredApps()));
    });
    w.setCommand(w.mnuOptionP3XEditorBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootChartEditor(launcher, w.registeredApps()));
    });
    w.setCommand(w.mnuOptionQUIVView, [&w, &launcher] {
        // The file name comes through a callback, so it can be read after the save callback has
        // run.
        AskAndViewInSimulator(launcher, w.prompt(), w.registeredApps().SimulatorPath,
                              w.document().isDirty(), [&w] { w.fileSave(); },
                              [&w] { return w.document().fileName(); });
    });
}

} // namespace Voske
